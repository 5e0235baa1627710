#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

#include "SaveReaderCheck.h"

// Every damaged text is logged; at thousands of inputs a second the log would
// only slow the search and fill the disk.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem =
      quenwick::fuzzing::CheckSaveText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
