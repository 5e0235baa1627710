#include <iostream>

#include "app/CommandLine.h"

namespace quenwick {

void RegisterLintCommand(CLI::App& app, int& exitCode) {
  auto* lint = app.add_subcommand("lint", "Check a story folder's tables and report every fault");
  lint->callback([&exitCode] {
    std::cerr << "error: the story checker is not built yet\n";
    exitCode = 2;
  });
}

}  // namespace quenwick
