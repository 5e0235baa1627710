#include "app/Lint.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "core/content/LangSystem.h"
#include "game/bindings/ContentFolder.h"

namespace quenwick {

namespace {

// The loader logs every fault; the checker prints them itself with their
// place, so the log is silent meanwhile.
class QuietLog {
 public:
  QuietLog() : _level(spdlog::default_logger()->level()) { spdlog::default_logger()->set_level(spdlog::level::off); }
  ~QuietLog() { spdlog::default_logger()->set_level(_level); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  spdlog::level::level_enum _level;
};

}  // namespace

int RunLint(const std::optional<std::string>& contentFolder, std::ostream& out, std::ostream& err) {
  const std::filesystem::path folder = contentFolder ? std::filesystem::path(*contentFolder) : ShippedContentFolder();
  LangSystem loader;
  std::string error;
  if (!AssignContentFolder(folder, loader, error)) {
    err << "error: " << error << "\n";
    return 1;
  }
  if (!AssignInterfaceFolder(ShippedInterfaceFolder(), loader, error)) {
    err << "error: the game's interface texts: " << error << "\n";
    return 1;
  }
  {
    QuietLog quiet;
    loader.Load();
  }
  bool failed = false;
  for (const auto& fault : loader.Faults) {
    const char* kind = fault.Warning ? "warning: " : "error: ";
    failed = failed || !fault.Warning;
    if (fault.File.empty()) {
      out << kind << fault.Message << "\n";
    } else {
      out << (folder / fault.File).string() << ":" << fault.Line << ": " << kind << fault.Message << "\n";
    }
  }
  return failed ? 1 : 0;
}

void RegisterLintCommand(CLI::App& app, int& exitCode) {
  auto* lint = app.add_subcommand("lint", "Check a story folder's tables and report every fault");
  auto folder = std::make_shared<std::string>();
  auto* option =
      lint->add_option("--content", *folder, "Story folder to check (default: the built-in story)")->type_name("DIR");
  lint->callback([&exitCode, folder, option] {
    exitCode = RunLint(option->count() > 0 ? std::optional<std::string>(*folder) : std::nullopt, std::cout, std::cerr);
  });
}

}  // namespace quenwick
