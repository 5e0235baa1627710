#include "core/log/Log.h"

#include <spdlog/spdlog.h>

namespace quenwick::Log {

void Error(std::string_view message) { spdlog::error("{}", message); }

void Warning(std::string_view message) { spdlog::warn("{}", message); }

}  // namespace quenwick::Log
