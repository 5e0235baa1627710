#include <iostream>

#include "ContentGenerator.h"

// Writes the synthetic content set into a folder, to look at or to lint.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: content_load_generate DIR\n";
    return 2;
  }
  uint64_t bytes = quenwick::bench::GenerateContent(argv[1]);
  std::cout << "wrote " << bytes << " bytes to " << argv[1] << "\n";
  return 0;
}
