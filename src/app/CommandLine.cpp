/*
 * Turns the arguments into one of three outcomes: the version text, a tool's exit code, or the
 * game itself. A tool's callback runs inside the parse and leaves its result in a shared exit
 * code, so once the parse returns, the chosen tool has already finished.
 */
#include "app/CommandLine.h"

#include <iostream>

#include "app/Game.h"
#include "game/bindings/GameInfo.h"

namespace quenwick {

int RunCommandLine(int argc, char** argv) {
  // Named, so the help says "quenwick" wherever the program was started from.
  CLI::App app{"Quenwick: a narrative card game and its story tools", "quenwick"};
  app.require_subcommand(0, 1);
  bool showVersion = false;
  app.add_flag("--version", showVersion, "Print the version and exit");
  GameOptions game;
  std::string content, data;
  app.add_flag("--new-game", game.NewGame, "Start a fresh run straight on the event screen");
  app.add_flag("--fullscreen", game.Fullscreen, "Play full screen");
  app.add_option("--content", content, "A story folder to play instead of the built-in one");
  app.add_option("--data-dir", data, "Where saves and the profile are kept");
  app.add_flag("--watch", game.Watch, "Reload the story folder's tables and pictures when they change");

  int exitCode = 0;
  RegisterLintCommand(app, exitCode);
  RegisterShotCommand(app, exitCode);
  RegisterGraphCommand(app, exitCode);
  RegisterAutoplayCommand(app, exitCode);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help also arrives here as a ParseError: app.exit prints the text and gives 0
    // for it, nonzero for real mistakes.
    return app.exit(error);
  }
  if (showVersion) {
    std::cout << VersionText() << "\n";
    return 0;
  }
  if (app.get_subcommands().empty()) {
    // An empty folder counts as not given, so the optional stays unset and RunGame falls back to
    // its default.
    if (!content.empty()) game.ContentFolder = content;
    if (!data.empty()) game.DataFolder = data;
    if (game.Watch && !game.ContentFolder) {
      std::cerr << "error: --watch needs the story folder to watch: --content DIR\n";
      return 1;
    }
    return RunGame(game, std::cerr);
  }
  return exitCode;
}

}  // namespace quenwick
