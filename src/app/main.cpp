/*
 * Passes the program's arguments on unchanged; RunCommandLine's result becomes the exit status.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return quenwick::RunCommandLine(argc, argv); }
