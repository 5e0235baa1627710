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
// Our own form, and the regional forms saves made by earlier builds carry:
// "12/23/2026 4:05:06 AM", "23.12.2026 04:05:06", with or without seconds.
// A slash means month first unless the first number cannot be a month.
std::optional<LocalDateTime> ParseSaveDateTime(std::string_view text);

}  // namespace quenwick
