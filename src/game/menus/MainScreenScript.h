#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// The main menu: a background that now and then cross-fades to another of its
// pictures, the game's name and version tinted to suit the picture, and the
// buttons to continue, play, change the settings, see the credits, quit and
// visit the studio's pages.
class MainScreenScript : public engine::Cloneable<MainScreenScript> {
 public:
  // The shown background (base picture carrying its two layers, its fade
  // group on the base) and the incoming one, drawn behind it.
  engine::Image* BG1 = nullptr;
  engine::Image* BG1_Layer_2 = nullptr;
  engine::Image* BG1_Layer_1 = nullptr;
  engine::Image* BG2 = nullptr;
  engine::Image* BG2_Layer_2 = nullptr;
  engine::Image* BG2_Layer_1 = nullptr;
  engine::TextGraphic* GameName = nullptr;
  engine::TextGraphic* VersionText = nullptr;
  engine::Button* LoadBtn = nullptr;
  engine::Button* ExitBtn = nullptr;
  // Background numbers to choose from, and per entry the colour of the name
  // and version over it.
  std::vector<int> Fons;
  std::vector<engine::Color> FonTextColor;
  int MainMenuTrackNum = 0;
  // Seconds between background changes while the menu is up; 0 keeps one.
  float ChangeFonSeconds = 0.0f;
  // What the version line says.
  std::string Version;
  // The studio's pages; an empty address is a page the build does not have.
  std::string PageVk, PageFacebook, PageTwitter, PageStore;

  explicit MainScreenScript(ScreenServices& services) : _services(services) {}

  // The system's browser and the program's end; tests put their own here.
  std::function<bool(const std::string&)> OpenUrl;
  std::function<void()> Quit;

  static constexpr float CHANGE_FON_SECONDS = 3.0f;

  void LoadButton();
  void PlayButton();
  void SettingsButton();
  void CreditsButton();
  void ExitButton();
  void ButtonVk();
  void ButtonFacebook();
  void ButtonTwitter();
  void ButtonSteam();
  // Starts a change to another background.
  void ChangeFon();
  int GetMainMenuTrackNum() const { return MainMenuTrackNum; }
  int CurrentFonNum() const { return _currentfonNum; }
  bool FonChanging() const { return _change.Running(); }

  // Only http and https addresses go to the browser.
  static bool IsWebAddress(const std::string& address);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void PlayClick() const;
  void ChooseFon();
  void PutFon(int index, engine::Image* back, engine::Image* middle, engine::Image* front);
  engine::Color TextColorOf(int index) const;
  void SetTextColor(engine::Color color);
  void EndChange(int index);
  void OpenPage(const std::string& address) const;
  engine::Routine CrossFade(int index, engine::Color from, engine::Color to);
  engine::Routine ChangeNowAndThen();

  int _currentfonNum = 0;
  int _incoming = -1;
  engine::RoutineHandle _change;
  ScreenServices& _services;
};

}  // namespace quenwick
