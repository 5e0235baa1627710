#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quenwick {

// Save dates are wall-clock local time with no zone attached: the text form is
// the same on every device and locale.
using LocalDateTime = std::chrono::local_seconds;

LocalDateTime LocalNow();
// "yyyy-MM-dd HH:mm:ss"
std::string FormatLocalDateTime(LocalDateTime time);
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);

}  // namespace quenwick
