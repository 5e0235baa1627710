#include <spdlog/spdlog.h>

#include <cstdint>

#include "GameSettingsCheck.h"

// Every fault in the settings is logged; the log would only slow the search.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quenwick::fuzzing::BuildFromSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
