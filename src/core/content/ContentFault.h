#pragma once

#include <cstdint>
#include <string>

namespace quenwick {

// A content problem the loader logged, with where it was found, so the story
// tools can point the writer at the row.
struct ContentFault {
  std::string File;  // empty when the fault has no place (no localisation files)
  int32_t Line = 0;  // 1-based line in File; 0 when there is no place
  std::string Message;
  // A warning points at what is read but likely not meant (a byte-order mark,
  // a pause no player would sit through); the story still loads as written.
  bool Warning = false;

  friend bool operator==(const ContentFault&, const ContentFault&) = default;
};

}  // namespace quenwick
