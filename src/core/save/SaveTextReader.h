#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/save/NodesDataV1.h"
#include "core/save/NodesV2.h"

namespace quenwick {

// Where a stored text stopped making sense.
struct SaveTextError {
  // Position of the section among the non-empty pieces, counted from 0.
  int32_t Section = 0;
  // Offset of that section's first character in the whole text.
  size_t Offset = 0;
  std::string Part;
  std::string Reason;

  std::string Describe() const;
};

// Reads the delimited texts back, section by section. A section that holds "@"
// anywhere is skipped and its field keeps what it held; a text that stops early
// leaves the later fields alone. Every field the reader fills gets a new
// collection, so a map shared with another record is never emptied under it.
// On a fault the reader stops: the sections before it keep their new values,
// which is why the save manager reads into a scratch record first.
class SaveTextReader {
 public:
  static std::optional<SaveTextError> Run(NodesV2& record, std::string_view text);
  static std::optional<SaveTextError> Profile(NodesDataV1& profile, bool& reservedFlag, std::string_view text);
};

}  // namespace quenwick
