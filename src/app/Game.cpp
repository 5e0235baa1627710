/*
 * Runs the game in a window from start-up to quit. The platform, its assets and the save store
 * come first; fonts, window, audio, scene and application are then built in an inner block, so
 * they are gone before the store and the platform are. A story folder, when given, goes both to
 * the asset mounting and to the scene. A missing story folder, or a platform or window that does
 * not open, ends in exit code 1.
 */
#include "app/Game.h"

#include <SDL.h>

#include <filesystem>

#include "app/Platform.h"
#include "app/SaveFolder.h"
#include "app/StoryWatch.h"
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
#include "game/menus/SettingsScript.h"
#include "game/scene/GameScene.h"

namespace quenwick {

namespace fs = std::filesystem;

namespace {

// The icon's picture is decoded once the menu shows, not before its first frame.
engine::Routine SetIconAfterFirstFrame(const engine::Application& app, SDL_Window* window) {
  while (app.FramesDrawn() == 0) co_await engine::NextFrame{};
  // The card back stands for the game in the task bar.
  if (engine::Sprite icon = engine::Resources::LoadPicture("UI_card_back")) SDL_SetWindowIcon(window, icon->Surface());
}

}  // namespace

int RunGame(const GameOptions& options, std::ostream& err) {
  std::error_code fsError;
  // With an error_code is_directory does not throw; a path that cannot be examined counts as no
  // folder.
  if (options.ContentFolder && !fs::is_directory(*options.ContentFolder, fsError)) {
    err << "error: no story folder at " << *options.ContentFolder << "\n";
    return 1;
  }
  Platform platform(Platform::Kind::Desktop);
  if (!platform.Started(err) || !platform.MountAssets(options.ContentFolder, err)) return 1;
  auto store = OpenSaveStore(options.DataFolder, err);

  int code = 0;
  {
    engine::TtfFonts fonts;
    // This hands out the address of a local, so it is set back to null before the block ends, also
    // when no window opened.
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
      engine::SteadyClock clock;
      std::unique_ptr<engine::AudioBackend> audio = engine::MixerAudioBackend::Create();
      // Without a mixer the game still plays: the null backend takes its time from the
      // application's clock, which is declared earlier and so outlives it.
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
      if (options.Watch && options.ContentFolder) WatchStory(*game, *options.ContentFolder);
      // The settings' full-screen switch acts on this window.
      GameManager::FullScreen = renderer->Fullscreen();
      if (game->SettingsScreen.Settings != nullptr) {
        game->SettingsScreen.Settings->ApplyFullScreen = [&renderer](bool on) { renderer->SetFullscreen(on); };
      }
      game->Start();
      scene.Routines().Start(SetIconAfterFirstFrame(app, renderer->Window()));
      app.Run();
      // The icon routine holds a reference to app and the window's pointer, so routines are
      // stopped while both still exist.
      scene.Routines().StopAll();
    }
    engine::TextMeasurer::SetCurrent(nullptr);
  }
  // Both handles to the store are let go here, before platform is destroyed on return.
  SaveLoadScript::Store.reset();
  store.reset();
  return code;
}

}  // namespace quenwick
