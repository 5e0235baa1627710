/*
 * Runs the root canvas: it loads the controls, works out the screen's proportions, opens the first
 * panel, and then each frame follows the input device in use and routes input to the interface
 * stack. Awake prepares the shared state in GameManager and hides the panels; Start then opens a
 * menu or begins a new game. Panels are opened through a null check that logs an absent screen,
 * and pictures come from a cache filled on demand. GameManager::CanvasGame points at the canvas
 * from Awake until it is destroyed or another canvas takes its place.
 */
#include "game/shell/GameCanvas.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "core/log/Log.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "game/event/UIScript.h"
#include "game/shell/PointerCursor.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/TextSize.h"

namespace quenwick {

namespace {
constexpr float REFERENCE_RATIO = 16.0f / 9.0f;
// At and above this width-to-height ratio the screens fit by height.
constexpr float MATCH_HEIGHT_FROM = 1.44f;

// SDL can report a display mode only once its video subsystem is up, so without it, or when the
// query fails, the size is 1920x1080.
std::pair<int, int> DesktopSize() {
  SDL_DisplayMode mode;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
  return {1920, 1080};
}

// The pointer's wanted visibility, kept here too so it reads back the same
// without a video subsystem (tests, tools).
}  // namespace

GameCanvas::GameCanvas() = default;

GameCanvas::~GameCanvas() {
  // Cleared only if it still points here, so the end of an old canvas does not unset a newer one.
  if (GameManager::CanvasGame == this) GameManager::CanvasGame = nullptr;
  TextSize::Reset();
}

void GameCanvas::Awake() {
  CreateControls();
  GameManager::CanvasGame = this;
  _allSprites.clear();
  if (GetNode() != nullptr) _canvasScaler = GetNode()->GetBehaviour<engine::CanvasScaler>();

  const auto [displayWidth, displayHeight] = DisplaySize ? DisplaySize() : DesktopSize();
  const auto& store = SaveLoadScript::Store;
  // Width and height fall back separately: a stored width with no stored height is paired with the
  // display's height.
  const std::optional<int32_t> storedWidth = store ? store->GetInt("ScreenWidth") : std::nullopt;
  const std::optional<int32_t> storedHeight = store ? store->GetInt("ScreenHeight") : std::nullopt;
  GameManager::ScreenWidth = storedWidth.value_or(displayWidth);
  GameManager::ScreenHeight = storedHeight.value_or(displayHeight);

  // The game opens in the pointer interface: the pointer shows until a pad is used.
  SetCursorVisible(true);
  // Needs the screen size set above, and SetCanvasScaler needs the ratio computed here, so the
  // order of these steps matters.
  ComputeScreenMetrics();
  SetCanvasScaler();
  SelectOnInput::IsGamepadInterface = false;
  // A card game is read more than it is played: the display must not sleep.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_DisableScreenSaver();
  ShowAll(KeyboardButtons, false);
  ShowAll(GamepadButtons, false);
  ShowAll(SwitchButtons, false);
  HideAtStart();
}

// A failed load is logged and the game goes on without controls, which is why the other methods
// test `_controls` before using it.
void GameCanvas::CreateControls() {
  try {
    _controls = QuenwickInputSystem::LoadShipped();
  } catch (const std::exception& error) {
    Log::Error(std::string("Действия ввода не загружены: ") + error.what());
    return;
  }
  auto ui = _controls->UI();
  // An action missing from this list is not enabled here, so a newly added one must be listed too.
  for (engine::InputAction* action :
       {&ui.Navigate(), &ui.Click(), &ui.Point(), &ui.Cancel(), &ui.Submit(), &ui.MapButton(), &ui.TitleButton(),
        &ui.GamepadLB(), &ui.GamepadRB(), &ui.GamepadLT(), &ui.GamepadRT()}) {
    action->Enable();
  }
  if (auto* input = engine::InputSystem::Current()) input->Register(&_controls->asset());
}

void GameCanvas::HideAtStart() {
  for (engine::Node* panel : {EventPanel(), SettingsPanel, SaveGamePanel, MenuPanel, GetMapPanel(), TitlePanel,
                              TopUIPanel, MainMenuPanel, LoadingAssetBundlePanel}) {
    if (panel != nullptr) panel->SetActive(false);
  }
}

void GameCanvas::Start() {
  if (NewGameOnStart) {
    PlayNewGame();
    return;
  }
  // The main menu starts its own track each time it is shown.
  if (HasAssetBundle) {
    OpenPanel(LoadingAssetBundlePanel, "LoadingAssetBundlePanel");
  } else {
    OpenPanel(MainMenuPanel, "MainMenuPanel");
  }
}

void GameCanvas::SetGame() {
  OpenPanel(MainMenuPanel, "MainMenuPanel");
  NewMusicTrack(MainMenuTrackNum, 1.0f, false);
}

void GameCanvas::PlayNewGame() {
  GameManager::IsCheckpoint = false;
  GameManager::CheckpointEventNum = 0;
  // The checkpoint fields are reset before the save is created, and the load behind the darkness
  // starts last.
  SaveLoadScript::SaveGameCreate(false);
  Fades.LoadGameWithDarkness(-1);
}

void GameCanvas::OnDestroy() {
  if (_controls) {
    // The input system was given the address of an asset owned by `_controls`, so it is taken back
    // while the controls still exist.
    if (auto* input = engine::InputSystem::Current()) input->Unregister(&_controls->asset());
  }
  if (GameManager::CanvasGame == this) GameManager::CanvasGame = nullptr;
}

void GameCanvas::Update() {
  DetectInputFamily();
  // Whatever changed the profile (the settings, a load, a reset), the texts follow its size.
  TextSize::Apply();
  if (_controls) {
    auto ui = _controls->UI();
    // MenuMoving is released once navigation is at rest: nothing performed this frame and a zero
    // vector. This comes before routing, so the interface stack sees the released flag in the same
    // frame.
    if (GameManager::MenuMoving && !ui.Navigate().WasPerformedThisFrame() &&
        ui.Navigate().ReadVector() == engine::InputVector{}) {
      GameManager::MenuMoving = false;
    }
    UIManager::RouteInput(UIManager::ReadInput(*_controls), *this);
  }
  Music.Upkeep();
}

void GameCanvas::DetectInputFamily() {
  // Devices set on the canvas take precedence over those of the current input system; with
  // neither, the interface stays as it is.
  engine::InputDevices* devices = Devices;
  if (devices == nullptr && engine::InputSystem::Current() != nullptr)
    devices = &engine::InputSystem::Current()->Devices;
  if (devices == nullptr) return;
  // A mouse that moved since the last frame counts, whether or not the
  // devices keep a per-frame movement.
  const engine::InputVector mouseAt = devices->Mouse.Position;
  // The first call only records the position, so where the mouse happens to be at the start is not
  // taken for a movement. After that, going from (100, 100) to (101, 100) is enough.
  const bool moved = _pointerSeen && (mouseAt.X != _lastPointer.X || mouseAt.Y != _lastPointer.Y);
  _lastPointer = mouseAt;
  _pointerSeen = true;
  // At most one switch happens per call. If pad and mouse are both used in the pointer interface,
  // the pad wins this frame, and the mouse can take over in the next.
  if (!SelectOnInput::IsGamepadInterface) {
    const engine::GamepadState* pad = devices->CurrentGamepad();
    if (pad != nullptr &&
        (pad->AnyButtonPressed() || pad->LeftStick().Magnitude() > 0.0f || pad->RightStick().Magnitude() > 0.0f)) {
      SelectOnInput::IsGamepadInterface = true;
      ShowAll(GamepadButtons, true);
    }
  } else if (moved || PointerUsed(*devices)) {
    SelectOnInput::IsGamepadInterface = false;
    ShowAll(GamepadButtons, false);
  }
  // The pointer must be visible exactly when the interface is not the gamepad's, so equal values
  // mean a mismatch. Testing first avoids setting the cursor each frame.
  if (GetCursorVisible() == SelectOnInput::IsGamepadInterface) SetCursorVisible(!SelectOnInput::IsGamepadInterface);
}

// A touch, a mouse movement or a mouse button hands the interface back to the pointer.
bool GameCanvas::PointerUsed(const engine::InputDevices& devices) {
  if (devices.Touchscreen.Connected && devices.Touchscreen.Touches[0].InProgress) return true;
  const engine::MouseState& mouse = devices.Mouse;
  if (!mouse.Connected) return false;
  if (mouse.Delta.X != 0.0f || mouse.Delta.Y != 0.0f) return true;
  for (const engine::ButtonState& button : mouse.Buttons) {
    if (button.Reads()) return true;
  }
  return false;
}

void GameCanvas::ShowAll(const std::vector<engine::Node*>& nodes, bool shown) {
  for (engine::Node* node : nodes) {
    if (node != nullptr) node->SetActive(shown);
  }
}

void GameCanvas::ComputeScreenMetrics() {
  // A height of zero or less becomes 1, which keeps the division below defined.
  const float height = GameManager::ScreenHeight > 0 ? static_cast<float>(GameManager::ScreenHeight) : 1.0f;
  GameManager::ScreenSize = static_cast<float>(GameManager::ScreenWidth) / height;
  // Measured against 16:9. For 1920x1200 the size is 1.6, the ratio 0.9 and its inverse about
  // 1.11.
  GameManager::ScreenRatio = GameManager::ScreenSize / REFERENCE_RATIO;
  GameManager::ScreenRatioInverted = REFERENCE_RATIO / GameManager::ScreenSize;
  GameManager::ScreenRatioX = GameManager::ScreenRatio;
  // The vertical ratio is capped at 1 and its inverse is kept at 1 or more, so a wide screen
  // stretches just the horizontal values: 2560x1080 gives X about 1.33 and Y 1.
  GameManager::ScreenRatioY = GameManager::ScreenRatio < 1.0f ? GameManager::ScreenRatio : 1.0f;
  GameManager::ScreenRatioXInverted = GameManager::ScreenRatioInverted;
  GameManager::ScreenRatioYInverted = GameManager::ScreenRatioInverted > 1.0f ? GameManager::ScreenRatioInverted : 1.0f;
}

void GameCanvas::SetCanvasScaler() {
  if (_canvasScaler == nullptr) return;
  // A 4:3 screen, about 1.33, gets 0 and fits by width; 16:10, which is 1.6, gets 1.
  _canvasScaler->MatchWidthOrHeight = GameManager::ScreenSize < MATCH_HEIGHT_FROM ? 0.0f : 1.0f;
}

void GameCanvas::ForgetMissingSprites() {
  // Failed lookups are cached as null, so dropping them lets GetSprite search again, for example
  // after a new picture source is set.
  std::erase_if(_allSprites, [](const auto& entry) { return entry.second == nullptr; });
}

engine::Sprite GameCanvas::GetSprite(const std::string& spriteName) {
  if (auto cached = _allSprites.find(spriteName); cached != _allSprites.end()) return cached->second;
  const std::string language =
      SaveLoadScript::NodesData ? SaveLoadScript::NodesData->Language.value_or(std::string()) : std::string();
  const std::string localised = spriteName + "_" + language;
  engine::Sprite found;
  // Each source is tried with the localised name and then the plain one before the next source.
  // For "Logo" in language "en" the order is "Logo_en" and "Logo" in Resources, then the same in
  // Bundle, so a plain picture in Resources wins over a localised one in Bundle.
  for (PictureLookup* source : {Resources.get(), Bundle.get()}) {
    if (source == nullptr) continue;
    found = source->Find(localised);
    if (!found) found = source->Find(spriteName);
    if (found) break;
  }
  // Stored under the plain name even when nothing was found, so repeated requests do not search
  // again.
  _allSprites.emplace(spriteName, found);
  return found;
}

engine::Sprite GameCanvas::GetIconsCharacteristicsAdd(int num) const {
  // A number outside the list gives an empty sprite instead of reading past its end.
  return num >= 0 && num < static_cast<int>(IconsCharacteristicsAdd.size()) ? IconsCharacteristicsAdd[num] : nullptr;
}

engine::Sprite GameCanvas::GetIconsCharacteristicsRemove(int num) const {
  return num >= 0 && num < static_cast<int>(IconsCharacteristicsRemove.size()) ? IconsCharacteristicsRemove[num]
                                                                               : nullptr;
}

engine::Node* GameCanvas::GetMapPanel() const {
  switch (GameManager::MapType) {
    case MapTypes::MovingPointsMap:
      return MapMovingPointsPanel;
    case MapTypes::ChapterMap:
      return MapChaptersPanel;
  }
  return nullptr;
}

engine::InputVector GameCanvas::GetUINavigationValue() const {
  return _controls ? _controls->UI().Navigate().ReadVector() : engine::InputVector{};
}

bool GameCanvas::GetCursorVisible() { return PointerCursor::Visible(); }

void GameCanvas::SetCursorVisible(bool visible) { PointerCursor::Show(visible); }

void GameCanvas::MissingScreen(const char* name) { spdlog::error("Экран {} ещё не собран", name); }

void GameCanvas::OpenPanel(engine::Node* panel, const char* name) {
  if (panel == nullptr) {
    MissingScreen(name);
    return;
  }
  UIManager::OpenInterface(panel);
}

void GameCanvas::ClosePanel(engine::Node* panel) { UIManager::CloseInterface(panel); }

void GameCanvas::SwapEventScreenForMap() {
  CloseInterface(Screen::EventScreen);
  OpenInterface(Screen::MapPanel);
}

EventScreenHost* GameCanvas::EventScreen() { return UIPanel; }

engine::Node* GameCanvas::EventPanel() const { return UIPanel != nullptr ? UIPanel->GetNode() : nullptr; }

void GameCanvas::OpenInterface(Screen screen) {
  // Any other value means the map, and CloseInterface decides the same way. The name for the log
  // follows the choice made in GetMapPanel.
  if (screen == Screen::EventScreen) {
    OpenPanel(EventPanel(), "UIPanel");
  } else {
    OpenPanel(GetMapPanel(),
              GameManager::MapType == MapTypes::MovingPointsMap ? "MapMovingPointsPanel" : "MapChaptersPanel");
  }
}

void GameCanvas::CloseInterface(Screen screen) {
  ClosePanel(screen == Screen::EventScreen ? (EventPanel()) : GetMapPanel());
}

}  // namespace quenwick
