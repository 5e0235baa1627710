#include "app/CommandLine.h"

#include <iostream>

#include "game/GameInfo.h"

namespace quenwick {

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Quenwick: a narrative card game and its story tools"};
  app.require_subcommand(0, 1);
  bool showVersion = false;
  app.add_flag("--version", showVersion, "Print the version and exit");

  int exitCode = 0;
  RegisterLintCommand(app, exitCode);
  RegisterShotCommand(app, exitCode);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  if (showVersion) {
    std::cout << VersionText() << "\n";
    return 0;
  }
  if (app.get_subcommands().empty()) {
    std::cout << app.help();
    return 0;
  }
  return exitCode;
}

}  // namespace quenwick
