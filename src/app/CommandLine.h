#pragma once

#include <CLI/CLI.hpp>

namespace quenwick {

// Parses the command line, runs the chosen tool (or the game) and returns the exit code.
int RunCommandLine(int argc, char** argv);

// Each tool adds its own subcommand; the callback stores the tool's exit code.
void RegisterLintCommand(CLI::App& app, int& exitCode);
void RegisterShotCommand(CLI::App& app, int& exitCode);
void RegisterGraphCommand(CLI::App& app, int& exitCode);
void RegisterAutoplayCommand(CLI::App& app, int& exitCode);

}  // namespace quenwick
