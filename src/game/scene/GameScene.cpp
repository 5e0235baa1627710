#include "game/scene/GameScene.h"

#include "core/l10n/Localize.h"
#include "core/log/Log.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bindings/ContentFolder.h"
#include "game/bindings/GameControllerBehaviour.h"
#include "game/bindings/LangSystemBehaviour.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/bindings/SaveLoadScriptBehaviour.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/map/MapChaptersPanel.h"
#include "game/scene/EndingsAssembly.h"
#include "game/scene/LoadingAssetBundleAssembly.h"
#include "game/scene/Look.h"
#include "game/scene/ShowcaseAssembly.h"
#include "game/scene/WeatherAssembly.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/PointerCursor.h"
#include "game/shell/ResourcePictures.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"
#include "game/shell/UINavi.h"

namespace quenwick {

using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr int CHARACTERISTIC_ICONS = 4;
const Color DIM = Color{0.0f, 0.0f, 0.0f, 0.55f};

// A box of the given size at the middle of its parent, whatever the screen's shape.
Node* Middle(Node* parent, const std::string& name, Vec2 size) {
  Node* node = parent->AddChild(name);
  node->Rect.Size = size;
  return node;
}

engine::Image* Flat(Node* node, Color tint) {
  auto* image = node->AddBehaviour<engine::Image>();
  image->Tint = tint;
  return image;
}

// A text that follows the profile's language from the key on.
engine::Text* LocalisedLabel(Node* node, const std::string& key, const std::string& font, int size) {
  auto* text = node->AddBehaviour<engine::Text>();
  text->Font = font;
  text->FontSize = text->MaxSize = size;
  text->MinSize = size * 2 / 3;
  text->BestFit = true;
  text->Tint = scene::PARCHMENT;
  text->Alignment = TextAnchor::MiddleCenter;
  text->RaycastTarget = false;
  if (!key.empty()) node->AddBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey = key;
  return text;
}

// The widgets every screen carries (localised texts, the first selection, the
// pad's navigation) are many and made by shared pieces: they get the canvas's
// services in one pass over the finished scene, templates and hidden screens
// included, so their clones have them too.
void HandServices(Node* node, ScreenServices& services) {
  if (auto* text = node->GetBehaviour<LocalizeBehaviour>()) text->Services = &services;
  if (auto* select = node->GetBehaviour<SelectOnInput>()) select->Services = &services;
  if (auto* navi = node->GetBehaviour<UINavi>()) navi->Services = &services;
  for (std::size_t i = 0; i < node->ChildCount(); ++i) HandServices(node->Child(i), services);
}

// The black every fade passes through, with the road-event line and the
// damaged-save message drawn on it.
void BuildDarkness(GameCanvas& canvas, Node* root, const SceneLook& look) {
  canvas.Fades.Darkness = scene::Filling(root, "Darkness");
  Flat(canvas.Fades.Darkness, Color{0, 0, 0, 1});
  canvas.Fades.Darkness->AddBehaviour<engine::FadeGroup>()->Alpha = 0.0f;
  canvas.Fades.DarknessRandomEventText = Middle(canvas.Fades.Darkness, "RoadEventText", {1400, 200});
  LocalisedLabel(canvas.Fades.DarknessRandomEventText, "ROAD_EVENT", look.StoryFont, 56);
  canvas.Fades.DarknessRandomEventText->SetActive(false);
  canvas.Fades.Darkness->SetActive(false);

  // The notices (a damaged save, a store that cannot be used) may come up
  // over the menu or a scene: they sit on a leather panel to stay readable.
  canvas.Fades.NoticePanel = Middle(root, "Notice", {1480, 280});
  Flat(canvas.Fades.NoticePanel, Color{0x4A / 255.0f, 0x34 / 255.0f, 0x26 / 255.0f, 0.94f});
  canvas.Fades.SaveDamagedText = Middle(canvas.Fades.NoticePanel, "SaveDamaged", {1400, 240});
  LocalisedLabel(canvas.Fades.SaveDamagedText, "", look.PlainFont, 40);
  canvas.Fades.NoticePanel->SetActive(false);
}

}  // namespace

GameScene::~GameScene() {
  // The stack must not keep a backdrop that leaves with this scene.
  if (UIManager::Backdrop == _backdrop) UIManager::Backdrop = nullptr;
  // Nor may texts look their pictures up through a canvas that is gone.
  engine::RichText::DefaultSpriteLookup = nullptr;
}

std::unique_ptr<GameScene> GameScene::Build(engine::Scene& scene, const GameSceneOptions& options) {
  // A new story's gaps are logged anew.
  Log::ForgetMissingContent();
  std::unique_ptr<GameScene> built(new GameScene());
  GameScene& game = *built;
  game.Settings = GameSettings::Load(options.SettingsFile.empty() ? StorySettingsPath(options.ContentFolder)
                                                                  : options.SettingsFile);

  Node* root = scene.CreateRoot("Canvas");
  root->SetActive(false);
  root->Rect.Fill();
  game.Root = root;
  auto* scaler = root->AddBehaviour<engine::CanvasScaler>();
  scaler->ReferenceResolution = {1920, 1080};

  // The loader, the save manager and the rule engine come before the canvas:
  // behaviours wake in the order they were added, and the canvas and the
  // screens read the tables and the profile.
  auto* loader = root->AddBehaviour<LangSystemBehaviour>();
  const std::filesystem::path folder = options.ContentFolder.empty() ? ShippedContentFolder() : options.ContentFolder;
  if (!AssignContentFolder(folder, loader->Loader, game.ContentError)) {
    Log::Error("Сюжет не прочитан: " + game.ContentError);
  }
  // Every story shares the game's own interface texts.
  std::string interfaceError;
  if (!AssignInterfaceFolder(ShippedInterfaceFolder(), loader->Loader, interfaceError)) {
    Log::Error("Тексты интерфейса не прочитаны: " + interfaceError);
  }
  root->AddBehaviour<SaveLoadScriptBehaviour>();
  root->AddBehaviour<GameControllerBehaviour>()->Settings = game.Settings.Controller;

  auto* canvas = root->AddBehaviour<GameCanvas>();
  game.Canvas = canvas;
  game.Settings.ApplyTo(*canvas);
  canvas->Resources = std::make_shared<ResourcePictures>("", false);
  for (const auto& font : game.Settings.Fonts) canvas->Fonts.push_back(font.Name);
  canvas->RichTextFonts = canvas->Fonts;
  // Inline pictures in texts (the consequence icons) are found as every other
  // picture of the game is, the player's language first.
  engine::RichText::DefaultSpriteLookup = [canvas](const std::string& name) { return canvas->GetSprite(name); };
  for (int num = 1; num <= CHARACTERISTIC_ICONS; ++num) {
    canvas->IconsCharacteristicsAdd.push_back(engine::Resources::LoadPicture("AddParameter_" + std::to_string(num)));
    canvas->IconsCharacteristicsRemove.push_back(
        engine::Resources::LoadPicture("RemoveParameter_" + std::to_string(num)));
  }
  canvas->Music.Audio = options.Audio;
  if (options.Audio != nullptr) {
    game._clips = std::make_unique<engine::ClipLibrary>(*options.Audio, game._clipReader);
    for (const auto& name : game.Settings.Music) canvas->Music.Tracks.push_back(game._clips->Get(name));
    for (const auto& name : game.Settings.Sounds) canvas->Music.Sounds.push_back(game._clips->Get(name));
  }

  SceneLook look;
  look.Picture = [](const std::string& name) { return engine::Resources::LoadPicture(name); };
  look.Controller = [&controllers = game._controllers](const std::string& name) { return controllers.Get(name); };
  look.Interface = game.Settings.Interface;
  PointerCursor::SetPicture(look.RolePicture("Cursor"));
  if (!canvas->Fonts.empty()) look.StoryFont = canvas->Fonts.front();
  if (canvas->Fonts.size() > 1) look.PlainFont = canvas->Fonts[1];

  // The dim backdrop first, so the stack slides it under the top interface.
  canvas->UIDarkness = scene::Filling(root, "UIDarkness");
  Flat(canvas->UIDarkness, DIM);
  canvas->UIDarkness->SetActive(false);
  UIManager::Backdrop = game._backdrop = canvas->UIDarkness;

  game.Event = BuildEventScreen(root, look, canvas->Services);
  canvas->WeatherEffects = BuildWeatherEffects(game.Event.Screen, look, game.Settings.WeatherEffects);
  canvas->UIPanel = game.Event.UI;
  canvas->TopUIPanel = game.Event.TopBar;
  canvas->StatusesPanel = game.Event.StatusesNode;
  canvas->BugPanel = game.Event.BugNode;
  if (game.Event.StatusesButton != nullptr) {
    if (auto* button = game.Event.StatusesButton->GetBehaviour<engine::Button>()) {
      Node* statuses = game.Event.StatusesNode;
      button->AddListener([statuses] { statuses->SetActive(!statuses->ActiveSelf()); });
    }
  }

  // The map takes the event screen's place, under the top bar it shares.
  game.Map = BuildMap(root, look, game.Settings.Maps, *canvas);
  if (game.Event.TopBar != nullptr) game.Map.Screen->SetSiblingIndex(game.Event.TopBar->SiblingIndex());
  // The chapter map fills the screen over the bar; the opened-paths panel
  // comes over the moving-points map.
  game.ChapterMap = BuildChapterMap(root, look, game.Settings.ChapterMap, game.Settings.Maps, *canvas, *game.Map.Panel);

  // Over the event screen and its bar; under the ending screen, which plays
  // the book's replays over it.
  game.Book = BuildBook(root, look, *canvas);

  // Over the event screen it ends; under the save icon and the fades.
  game.Endings = BuildEndings(root, look, canvas->Services);
  canvas->FinalPanel = game.Endings.Final;
  canvas->CreditsPanel = game.Endings.Credits;

  // Above the event screen and its bar, so the pause menu covers them.
  game.Menus = BuildMenus(root, look, game.Settings, *canvas);
  game.ChapterMap.Panel->MainMenuPanel = canvas->MainMenuPanel;
  // The credits open from the main menu and draw over it: taking the menu's
  // place in the list puts them just above it.
  game.Endings.Credits->SetSiblingIndex(game.Menus.MainMenu->SiblingIndex());
  // Over the menus that open them, in the order they stack.
  game.SavePanels = BuildSavePanels(root, look, game.Settings.Controller.SavesCount, *canvas);
  game.SettingsScreen = BuildSettings(root, look, *canvas);
  BuildResetDataPanel(game.SavePanels, root, look, *canvas);
  // Over everything but the fades: it stands alone before the main menu.
  BuildLoadingAssetBundlePanel(root, look, game.Settings, *canvas);

  canvas->Fades.SaveGameIcon = root->AddChild("SaveGameIcon");
  // In the bottom-right corner, clear of the next-event button's row.
  canvas->Fades.SaveGameIcon->Rect.AnchorMin = canvas->Fades.SaveGameIcon->Rect.AnchorMax = {1, 1};
  canvas->Fades.SaveGameIcon->Rect.AnchoredPosition = {-80, -220};
  canvas->Fades.SaveGameIcon->Rect.Size = {96, 96};
  auto* icon = canvas->Fades.SaveGameIcon->AddBehaviour<engine::Image>();
  icon->Picture = look.RolePicture("SaveIcon");
  icon->RaycastTarget = false;
  icon->PreserveAspect = true;
  // Unseen until its animation shows it for a moment after each save.
  canvas->Fades.SaveGameIcon->AddBehaviour<engine::FadeGroup>()->Alpha = 0.0f;
  canvas->Fades.SaveGameIcon->AddBehaviour<engine::Animator>(game._controllers.Get("SaveIcon"));

  BuildDarkness(*canvas, root, look);
  // Over everything, the fades included: it takes the whole game off the screen.
  BuildShowcase(root, game.Settings, canvas->Services);
  HandServices(root, canvas->Services);
  // Without a main menu in the scene there is nothing to start from but a new run.
  canvas->NewGameOnStart = options.NewGame || canvas->MainMenuPanel == nullptr;
  return built;
}

void GameScene::Start() { Root->SetActive(true); }

void GameScene::ForgetState() {
  GameManager::ResetForTests();
  SaveLoadScript::ResetForTests();
  UIManager::ResetForTests();
  SelectOnInput::ResetForTests();
  engine::Time::ResetForTests();
  // The card a press went to is the screens' one piece of state of their own.
  CardScript::PressedCardNum = 0;
}

}  // namespace quenwick
