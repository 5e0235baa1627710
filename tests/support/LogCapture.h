/*
 * Swaps the sinks of spdlog's default logger for an in-memory one and puts them back on
 * destruction. Between the two, messages reach only the capture, so nothing shows on the console
 * or in a log file. The readers all work on the one message list that the sink fills.
 */
#pragma once

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quenwick::testing {

struct CapturedMessage {
  spdlog::level::level_enum Level;
  std::string Text;
};

// Collects every message of the default logger while alive, so a test can
// assert the exact text and level of what the game logged.
class LogCapture {
 public:
  LogCapture() : _sink(std::make_shared<Sink>()) {
    _logger = spdlog::default_logger();
    _oldSinks = _logger->sinks();
    _logger->sinks().clear();
    _logger->sinks().push_back(_sink);
    // The level is saved before it drops to trace; at a higher level the logger would discard
    // debug and trace messages before the sink saw them.
    _oldLevel = _logger->level();
    _logger->set_level(spdlog::level::trace);
  }
  ~LogCapture() {
    _logger->sinks() = _oldSinks;
    _logger->set_level(_oldLevel);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A live reference: later messages extend it and Clear empties it, so copy it to compare before
  // and after.
  const std::vector<CapturedMessage>& Messages() const { return _sink->Messages; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& message : _sink->Messages) texts.push_back(message.Text);
    return texts;
  }

  std::vector<std::string> Errors() const { return OfLevel(spdlog::level::err); }
  std::vector<std::string> Warnings() const { return OfLevel(spdlog::level::warn); }

  void Clear() { _sink->Messages.clear(); }

 private:
  class Sink : public spdlog::sinks::base_sink<std::mutex> {
   public:
    std::vector<CapturedMessage> Messages;

   protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
      // The payload is the bare message without the pattern's time or level prefix. It is only a
      // view for the length of this call, so the text is copied.
      Messages.push_back({message.level, std::string(message.payload.data(), message.payload.size())});
    }
    void flush_() override {}
  };

  std::vector<std::string> OfLevel(spdlog::level::level_enum level) const {
    std::vector<std::string> texts;
    for (const auto& message : _sink->Messages) {
      if (message.Level == level) texts.push_back(message.Text);
    }
    return texts;
  }

  std::shared_ptr<Sink> _sink;
  std::shared_ptr<spdlog::logger> _logger;
  std::vector<spdlog::sink_ptr> _oldSinks;
  spdlog::level::level_enum _oldLevel = spdlog::level::info;
};

}  // namespace quenwick::testing
