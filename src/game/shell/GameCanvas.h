#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/state/GameHost.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Picture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "game/shell/CanvasScreenServices.h"
#include "game/shell/MusicPlayer.h"
#include "game/shell/PictureLookup.h"
#include "game/shell/ScreenFades.h"
#include "game/shell/UIManager.h"

namespace quenwick {

class UIScript;
class FinalPanel;
class MapMovingPointsPanel;
class MapChaptersPanel;
class OpenedPathsPanel;
class SettingsScript;
class BookPanel;
class TitlePanel;
class QuenwickInputSystem;

namespace engine {
class CanvasScaler;
class InputAction;
}  // namespace engine

// An 8-bit-a-channel colour as the scene settings give it.
struct CardColor {
  std::uint8_t R = 0, G = 0, B = 0, A = 255;
  bool operator==(const CardColor&) const = default;
};

// The root component of the game's one scene. It registers itself as
// GameManager::CanvasGame, the rules' way to the screens; their calls on the
// event screen go to the event screen itself (EventScreen). It holds the
// screens for the interface stack's routing, owns the music player, the fades
// and the services the assembly hands to every screen. There is one for the
// life of the program, so it is never cloned.
class GameCanvas : public engine::Behaviour, public GameHost, public UIManager::Routes {
 public:
  GameCanvas();
  ~GameCanvas() override;

  // References filled by the scene assembly; a missing one is skipped, and a
  // screen that is asked to open while missing says so in the log.
  UIScript* UIPanel = nullptr;
  engine::Node* SettingsPanel = nullptr;
  engine::Node* MainMenuPanel = nullptr;
  engine::Node* MenuPanel = nullptr;
  engine::Node* MapChaptersPanel = nullptr;
  engine::Node* MapMovingPointsPanel = nullptr;
  engine::Node* TitlePanel = nullptr;
  engine::Node* BookPanel = nullptr;
  engine::Node* CreditsPanel = nullptr;
  engine::Node* FinalPanel = nullptr;
  engine::Node* SaveGamePanel = nullptr;
  engine::Node* SaveConfirmPanel = nullptr;
  engine::Node* ResetDataPanel = nullptr;
  engine::Node* OpenedPathsPanel = nullptr;
  engine::Node* StatusesPanel = nullptr;
  engine::Node* TopUIPanel = nullptr;
  engine::Node* BugPanel = nullptr;
  engine::Node* AddParameterPanel = nullptr;
  engine::Node* LoadingAssetBundlePanel = nullptr;
  engine::Node* UIDarkness = nullptr;
  std::vector<engine::Sprite> IconsCharacteristicsAdd;
  std::vector<engine::Sprite> IconsCharacteristicsRemove;
  std::vector<engine::Node*> WeatherEffects;
  std::vector<engine::Node*> KeyboardButtons;
  std::vector<engine::Node*> GamepadButtons;
  std::vector<engine::Node*> SwitchButtons;
  bool HasAssetBundle = false;
  std::vector<std::string> Fonts;
  std::vector<std::string> RichTextFonts;
  CardColor CardNormalColor{140, 116, 106, 255};
  CardColor CardOpenedColor{68, 126, 13, 255};
  CardColor CardDeathColor{140, 116, 106, 255};
  int MainMenuTrackNum = 0;
  // Before the first frame, start a fresh run instead of opening the main menu
  // (the command line's new game).
  bool NewGameOnStart = false;

  // The music and sound effects, and the black overlay between scenes.
  MusicPlayer Music{*this};
  ScreenFades Fades{*this};
  // What the screens use of the canvas and the stack, handed to each as the
  // scene assembly builds it.
  CanvasScreenServices Services{*this};

  // Where pictures come from: the built-in resources, and the downloaded
  // bundle once the download screen has set it.
  std::shared_ptr<PictureLookup> Resources;
  static inline std::shared_ptr<PictureLookup> Bundle;
  // The display's size when nothing is stored; by default SDL's desktop mode.
  std::function<std::pair<int, int>()> DisplaySize;
  // The input devices the pad and touch detection read; by default the
  // program's input system.
  engine::InputDevices* Devices = nullptr;

  // Accessors.
  // The ending screen's behaviour on FinalPanel, or null.
  quenwick::FinalPanel* GetFinalScreen() const;
  // The codex behaviour on BookPanel, or null.
  quenwick::BookPanel* GetBookScreen() const;
  // The moving-points map takes its own input again (the book closed over it).
  void MapSetButtonsEnabled();
  engine::Sprite GetIconsCharacteristicsAdd(int num) const;
  engine::Sprite GetIconsCharacteristicsRemove(int num) const;
  engine::Node* GetMapPanel() const;

  // Pictures by name, language version first; a miss is remembered too.
  engine::Sprite GetSprite(const std::string& spriteName);
  // A bundle mounted after start may hold pictures looked for before it came:
  // their misses are forgotten, their finds kept.
  void ForgetMissingSprites();
  // Pictures changed on disk (a story reloaded while it plays): all are looked up anew.
  void ForgetSprites() { _allSprites.clear(); }

  // Screen metrics into GameManager; the scaler matches width below 1.44.
  void ComputeScreenMetrics();
  void SetCanvasScaler();
  void SetGame();
  // A fresh run from the first path, through the load fade: what the main
  // menu's play button does.
  void PlayNewGame();

  QuenwickInputSystem* GetNewInput() const { return _controls.get(); }
  engine::InputVector GetUINavigationValue() const;
  static bool GetCursorVisible();
  static void SetCursorVisible(bool visible);

  // Says in the log that a screen is not in the scene.
  static void MissingScreen(const char* name);
  // Screens through the interface stack; a missing one is logged by name.
  void OpenPanel(engine::Node* panel, const char* name);
  void ClosePanel(engine::Node* panel);
  // The event screen goes and the map opens in its place.
  void SwapEventScreenForMap();

  // GameHost: the music player's part and the save indicator.
  void NewMusicTrack(int num, float volume, bool loop) override { Music.NewMusicTrack(num, volume, loop); }
  void RemoveMusic(float time) override { Music.RemoveMusic(time); }
  void ReplayMusicTrack() override { Music.ReplayMusicTrack(); }
  void PlaySound(int num, float volume) override { Music.PlaySound(num, volume); }
  int CurrentMusicTrack() override { return Music.CurrentTrack(); }
  bool MusicPlaying() override { return Music.Playing(); }
  bool MusicLooping() override { return Music.Looping(); }
  void SetMusicLooping(bool loop) override { Music.SetMusicLooping(loop); }
  bool MusicFadeOutPending() override { return Music.FadeOutPending(); }
  void SetBackgroundMusicVolume(float volume) override { Music.SetBackgroundMusicVolume(volume); }
  void ShowSaveIndicator() override { Fades.SaveGame(); }
  void ShowSaveDamaged(int /*slot*/, const std::string& text) override { Fades.ShowNotice(text); }

  // GameHost: the event screen takes the rules' calls itself.
  EventScreenHost* EventScreen() override;
  void OpenInterface(Screen screen) override;
  void CloseInterface(Screen screen) override;
  void SetRoadRandomEvent(bool pending) override;
  void SetReturnBtn(bool active) override;

  // UIManager::Routes.
  void MainMenuExit() override;
  bool SettingsShown() override;
  void SettingsOkButton(bool close) override;
  void SettingsGamepadLT() override;
  void SettingsGamepadRT() override;
  void OpenPauseMenu() override;
  void MapChaptersReturnButton() override;
  void MapPointButton(int num) override;
  void MapApplyButton() override;
  void TitlePanelReturnButton() override;
  void BookReturnButton() override;
  void BookSetTitle() override;
  void BookGamepadLB() override;
  void BookGamepadRB() override;
  void BookGamepadLT() override;
  void BookGamepadRT() override;
  void OpenedPathsCloseButton() override;
  void OpenedPathsSetAllOpenedPaths() override;
  // The moving-points map has news of opened and closed paths to announce.
  void OpenedPathsSetNewOpenedPaths();
  bool FinalNextButtonShown() override;
  void FinalNextButton() override;
  bool EventMapButtonUsable() override;
  void EventMapButton() override;
  bool EventBookButtonUsable() override;
  void EventBookButton(int tab) override;
  bool EventTitleShown() override;
  void EventTitleButton() override;
  bool HoveredCardConsequencesReady() override;
  void ShowHoveredCardConsequences() override;
  bool ConsequencesPanelShown() override;
  void HideConsequencesPanel() override;
  bool EventHeroPanelSelected() override;
  void EventLeaveHeroPanel() override;
  bool EventBugPanelShown() override;
  void EventCloseBugPanel() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The screens' behaviours on their panels, or null.
  SettingsScript* GetSettingsScreen() const;
  quenwick::TitlePanel* GetTitleScreen() const;
  quenwick::MapMovingPointsPanel* GetMapScreen() const;
  quenwick::MapChaptersPanel* GetChapterMapScreen() const;
  quenwick::OpenedPathsPanel* GetOpenedPathsScreen() const;
  void CreateControls();
  engine::Node* EventPanel() const;
  void HideAtStart();
  void DetectInputFamily();
  static bool PointerUsed(const engine::InputDevices& devices);
  engine::InputVector _lastPointer{};
  bool _pointerSeen = false;
  static void ShowAll(const std::vector<engine::Node*>& nodes, bool shown);

  std::unique_ptr<QuenwickInputSystem> _controls;
  std::unordered_map<std::string, engine::Sprite> _allSprites;
  engine::CanvasScaler* _canvasScaler = nullptr;
};

}  // namespace quenwick
