#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/scene/Scene.h"
#include "game/bindings/GameSettings.h"
#include "game/scene/BookAssembly.h"
#include "game/scene/ChapterMapAssembly.h"
#include "game/scene/EndingsAssembly.h"
#include "game/scene/EventScreenAssembly.h"
#include "game/scene/MapAssembly.h"
#include "game/scene/MenuAssembly.h"
#include "game/scene/SavePanelsAssembly.h"
#include "game/scene/SettingsAssembly.h"

namespace quenwick {

class GameCanvas;

struct GameSceneOptions {
  // The story's tables; the shipped story when empty.
  std::filesystem::path ContentFolder;
  // Scene settings; when empty, the story folder's game.json, else the shipped file.
  std::filesystem::path SettingsFile;
  // Where sound plays; it must outlive the scene.
  engine::AudioBackend* Audio = nullptr;
  // Start a fresh run on the event screen instead of opening the main menu.
  bool NewGame = false;
};

// The game's one scene: the root canvas with the content loader, the save
// manager and the rule engine beside it, the event screen, the fade overlay,
// the saved-game icon and the dim backdrop of the interface stack. Everything
// is built inactive and wakes in one go when Start() shows the root, so the
// loader has read the tables before the rule engine and the screens need them.
class GameScene {
 public:
  static std::unique_ptr<GameScene> Build(engine::Scene& scene, const GameSceneOptions& options);
  ~GameScene();

  // Wakes the scene: content, profile, canvas, in that order.
  void Start();

  // The game keeps its state in process-wide stores (the state store, the
  // records, the interface stack, the clock): a scene built after another
  // starts from none of the earlier one's. The save store is let go too:
  // install one again before the next scene.
  static void ForgetState();

  engine::Node* Root = nullptr;
  GameCanvas* Canvas = nullptr;
  EventScreenParts Event;
  BookParts Book;
  EndingsParts Endings;
  MapParts Map;
  ChapterMapParts ChapterMap;
  MenuParts Menus;
  SavePanelParts SavePanels;
  SettingsParts SettingsScreen;
  GameSettings Settings;
  // Why the story could not be read, when it could not (the game still runs,
  // on whatever tables did load, and the loader has logged each fault).
  std::string ContentError;

 private:
  GameScene() = default;
  engine::ResourceClipReader _clipReader;
  std::unique_ptr<engine::ClipLibrary> _clips;
  engine::AnimatorControllerLibrary _controllers;
  engine::Node* _backdrop = nullptr;
};

}  // namespace quenwick
