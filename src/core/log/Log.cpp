/*
 * Hands messages to spdlog as arguments, not as format strings, so braces in them print literally;
 * missing-content messages first pass a set that stops repeats until it is cleared.
 */
#include "core/log/Log.h"

#include <spdlog/spdlog.h>

#include <set>
#include <string>

namespace quenwick::Log {

void Error(std::string_view message) { spdlog::error("{}", message); }

void Warning(std::string_view message) { spdlog::warn("{}", message); }

namespace {

std::set<std::string, std::less<>>& Logged() {
  static std::set<std::string, std::less<>> logged;
  return logged;
}

}  // namespace

void MissingContent(std::string_view message) {
  if (Logged().contains(message)) return;
  Logged().emplace(message);
  Warning(message);
}

void ForgetMissingContent() { Logged().clear(); }

}  // namespace quenwick::Log
