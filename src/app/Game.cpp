#include "app/Game.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Application.h"
#include "engine/app/Clock.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Picture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TtfFonts.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/menus/SettingsScript.h"
#include "game/scene/GameScene.h"

namespace quenwick {

namespace fs = std::filesystem;

namespace {

struct Platform {
  bool Started = false;
  Platform() {
    Started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
    if (Started) IMG_Init(IMG_INIT_PNG);
    // Sound is welcome but not required: the game plays silent without it.
    if (Started && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) SDL_Log("no sound: %s", SDL_GetError());
  }
  ~Platform() {
    engine::Resources::Shutdown();
    IMG_Quit();
    SDL_Quit();
  }
};

fs::path UserDataFolder() {
  if (char* path = SDL_GetPrefPath("Quenwick", "Quenwick")) {
    fs::path folder(path);
    SDL_free(path);
    return folder;
  }
  return fs::current_path() / "quenwick-data";
}

}  // namespace

int RunGame(const GameOptions& options, std::ostream& err) {
  std::error_code fsError;
  if (options.ContentFolder && !fs::is_directory(*options.ContentFolder, fsError)) {
    err << "error: no story folder at " << *options.ContentFolder << "\n";
    return 1;
  }
  Platform platform;
  if (!platform.Started) {
    err << "error: cannot start SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  if (options.ContentFolder) engine::Resources::MountFirst(*options.ContentFolder);
  if (!engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder())) {
    err << "error: the game's pictures and sounds are missing\n";
    return 1;
  }
  const fs::path data = options.DataFolder ? fs::path(*options.DataFolder) : UserDataFolder();
  fs::create_directories(data, fsError);
  if (!fs::is_directory(data, fsError)) {
    err << "error: cannot make the save folder " << data.string() << "\n";
    return 1;
  }
  auto store = GamePrefsStore::InstallForSaves(data);

  int code = 0;
  {
    engine::TtfFonts fonts;
    engine::TextMeasurer::SetCurrent(&fonts);
    engine::WindowOptions window;
    window.Width = options.Width;
    window.Height = options.Height;
    window.Fullscreen = options.Fullscreen;
    auto renderer = engine::SdlRenderer::Create(window, fonts);
    if (!renderer) {
      err << "error: cannot open the window: " << SDL_GetError() << "\n";
      code = 1;
    } else {
      // The card back stands for the game in the task bar.
      if (engine::Sprite icon = engine::Resources::LoadPicture("UI_card_back")) {
        SDL_SetWindowIcon(renderer->Window(), icon->Surface());
      }
      engine::SteadyClock clock;
      std::unique_ptr<engine::AudioBackend> audio = engine::MixerAudioBackend::Create();
      if (!audio) audio = std::make_unique<engine::NullAudioBackend>([&clock] { return clock.Now(); });
      engine::Scene scene;
      engine::Application app(scene, *renderer, clock);
      // Before the scene: the root canvas registers its actions as it wakes.
      engine::InputSystem input;
      input.Attach(app);
      GameSceneOptions sceneOptions;
      if (options.ContentFolder) sceneOptions.ContentFolder = *options.ContentFolder;
      sceneOptions.Audio = audio.get();
      sceneOptions.NewGame = options.NewGame;
      auto game = GameScene::Build(scene, sceneOptions);
      // The settings' full-screen switch acts on this window.
      GameManager::FullScreen = renderer->Fullscreen();
      if (game->SettingsScreen.Settings != nullptr) {
        game->SettingsScreen.Settings->ApplyFullScreen = [&renderer](bool on) { renderer->SetFullscreen(on); };
      }
      game->Start();
      app.Run();
      scene.Routines().StopAll();
    }
    engine::TextMeasurer::SetCurrent(nullptr);
  }
  SaveLoadScript::Store.reset();
  store.reset();
  return code;
}

}  // namespace quenwick
