// The settings screen: what it shows from the profile, each change taking
// effect at once, the rows that left and right step through, the tabs, OK and
// Cancel, a profile store that fails, and the options surviving a restart.
#include <gtest/gtest.h>

#include "core/content/LangSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "game/menus/SettingsScript.h"
#include "game/saves/PanelsTest.h"
#include "game/shell/UINavi.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

// Drives the settings screen of a running game scene through its buttons, keys and pad triggers,
// then compares the widgets with the profile they edit. Apart from the last test, which starts a
// run, each test calls Open and then OpenSettings; profile values the screen should show on
// opening are written between the two. The accessors look their objects up on every call and hand
// out the live ones, so a write through Profile changes the options in use. Some results are
// checked straight after a press, others only after RunFor has let frames pass.
class SettingsTest : public PanelsTest {
 protected:
  SettingsParts& Parts() { return game->SettingsScreen; }
  SettingsScript& Settings() { return *game->SettingsScreen.Settings; }
  NodesDataV1& Profile() { return *SaveLoadScript::NodesData; }
  // From the main menu, settled on its first tab.
  void OpenSettings() {
    game->Menus.Settings->Press();
    RunFor(0.1);
  }
  // Selects the row directly, so the next key acts on it. Without a selection the first push would
  // only frame OK.
  void Select(engine::Selectable* control) { events->SetSelected(control->GetNode()); }
  // Holds a key down over `frames` frames, then lets go for one.
  void Hold(SDL_Scancode key, int frames) {
    // Time advances one fixed step per frame while the key stays down. The release gets a step of
    // its own, so a second Hold counts as a new push and not as more of the first.
    input.Devices.FeedKey(key, true);
    for (int i = 0; i < frames; ++i) RunFor(engine::Time::FIXED_DELTA_TIME);
    input.Devices.FeedKey(key, false);
    RunFor(engine::Time::FIXED_DELTA_TIME);
  }
  // This label belongs to the main menu under the settings, so it shows whether a change reaches
  // texts outside the settings screen.
  std::string PlayLabel() { return game->Menus.Play->GetNode()->Child(0)->GetBehaviour<engine::Text>()->Content; }
};

TEST_F(SettingsTest, ShowsTheProfilesOptionsOnTheFirstTab) {
  Open();
  // Every option is set here by hand, so the checks below rest on no default and pass only if the
  // opening screen reads the profile.
  Profile().MusicVolume = 0.3f;
  Profile().SoundVolume = 0.8f;
  Profile().ShowResults = false;
  Profile().WeatherEffects = true;
  Profile().FonAnimations = false;
  Profile().FontNum = 2;
  OpenSettings();

  // The list runs from the bottom of the stack to the top: the settings lie over the main menu and
  // do not replace it.
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"MainMenu", "SettingsPanel"}));
  EXPECT_EQ(GameManager::GameState, States::Menu);
  // The state the screen was opened from; the game must be back in it once OK closes the screen.
  EXPECT_EQ(Settings().OldGameState(), States::MainMenu);
  EXPECT_FLOAT_EQ(Parts().Music->Value(), 0.3f);
  EXPECT_FLOAT_EQ(Parts().Sound->Value(), 0.8f);
  EXPECT_FALSE(Parts().ShowResults->IsOn());
  EXPECT_TRUE(Parts().WeatherEffects->IsOn());
  EXPECT_FALSE(Parts().FonAnimations->IsOn());
  EXPECT_EQ(Parts().FontName->Content, "Easy-reading font");
  EXPECT_EQ(Parts().LanguageName->Content, "English");
  EXPECT_EQ(Settings().CurrentTab(), 0);
  EXPECT_TRUE(Parts().Pages[0]->ActiveSelf());
  EXPECT_FALSE(Parts().Pages[1]->ActiveSelf());
  // The OK button leads down to the tab's first row and up to its last.
  auto* ok = Parts().Ok->GetNode()->GetBehaviour<UINavi>();
  // OK closes the loop of rows for the keys, so both of its links depend on which tab is shown.
  EXPECT_EQ(ok->Down, Parts().Language);
  EXPECT_EQ(ok->Up, Parts().ResetData);
  EXPECT_EQ(events->FirstSelected, Parts().Ok->GetNode());
  EXPECT_EQ(events->Selected(), nullptr) << "pointer users see no frame";
  EXPECT_FALSE(Parts().Resolution->GetNode()->ActiveSelf()) << "no display modes, no display row";

  Parts().Ok->Press();
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
}

TEST_F(SettingsTest, ChangesTakeEffectAtOnceAndReachTheProfile) {
  Open();
  OpenSettings();
  Parts().Tabs[1]->SetIsOn(true);
  Parts().Music->SetValue(0.2f);
  EXPECT_FLOAT_EQ(Profile().MusicVolume, 0.2f);
  ASSERT_NE(game->Canvas->Music.Background(), nullptr);
  // The audible volume is the option times the factor of the track, so the option alone would be
  // the wrong value to expect here.
  EXPECT_FLOAT_EQ(game->Canvas->Music.Background()->volume(), 0.2f * GameManager::TrackVolume);
  Parts().Sound->SetValue(0.9f);
  EXPECT_FLOAT_EQ(Profile().SoundVolume, 0.9f);

  Parts().Tabs[0]->SetIsOn(true);
  // Pairing each toggle with a pointer to its profile member lets one loop check all three, and a
  // toggle wired to another option fails. Comparing with the value before keeps the loop free of
  // defaults.
  for (auto [toggle, option] : {std::pair{Parts().ShowResults, &NodesDataV1::ShowResults},
                                std::pair{Parts().WeatherEffects, &NodesDataV1::WeatherEffects},
                                std::pair{Parts().FonAnimations, &NodesDataV1::FonAnimations}}) {
    const bool before = Profile().*option;
    toggle->OnSubmit();
    EXPECT_EQ(Profile().*option, !before);
    EXPECT_EQ(toggle->IsOn(), !before);
  }
  Parts().Tabs[2]->SetIsOn(true);
  bool applied = false;
  // The hook is replaced before the toggle is pressed, so the test records the value handed over,
  // which must be the new state.
  Settings().ApplyFullScreen = [&applied](bool on) { applied = on; };
  Parts().FullScreen->OnSubmit();
  EXPECT_TRUE(GameManager::FullScreen);
  EXPECT_TRUE(applied);
}

// One step through the fonts: the number it starts from, the direction and the number it must end
// on. Name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct FontCase {
  const char* Name;
  int From;
  bool Right;
  int To;
};

class FontCycleTest : public SettingsTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontCycleTest, StepsRoundTheFonts) {
  const FontCase& c = GetParam();
  Open();
  // The wrapping cases, 2 to 0 and 0 to 2, are right only for exactly three fonts, so another
  // count stops the test here.
  ASSERT_EQ(game->Canvas->Fonts.size(), 3u);
  Profile().FontNum = c.From;
  OpenSettings();
  (c.Right ? Parts().FontRight : Parts().FontLeft)->Press();
  EXPECT_EQ(Profile().FontNum, c.To);
  // Checks the key and not the text, so the result does not hang on the language: font 2 gives
  // FONT_TYPE_2.
  EXPECT_EQ(Parts().FontName->GetNode()->GetBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey,
            "FONT_TYPE_" + std::to_string(c.To));
  RunFor(0.04);
  // Every shown text takes the font within a step.
  EXPECT_EQ(PlayLabel().empty(), false);
  EXPECT_EQ(game->Menus.Play->GetNode()->Child(0)->GetBehaviour<engine::Text>()->Font, game->Canvas->Fonts[c.To]);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontCycleTest,
                         ::testing::Values(FontCase{"RightFromTheLastGoesToTheFirst", 2, true, 0},
                                           FontCase{"LeftFromTheFirstGoesToTheLast", 0, false, 2},
                                           FontCase{"RightGoesOn", 0, true, 1}, FontCase{"LeftGoesBack", 2, false, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsTest, TheLanguageArrowsSwitchEveryShownText) {
  Open();
  ASSERT_EQ(PlayLabel(), "New game");
  OpenSettings();
  Parts().LanguageRight->Press();
  // The profile changes within the press itself; the shown texts are checked only after the short
  // run that follows.
  EXPECT_EQ(Profile().Language, "ru_RU");
  RunFor(0.04);
  EXPECT_EQ(PlayLabel(), "Новая игра");
  EXPECT_EQ(Parts().LanguageName->Content, "Русский");
  Parts().LanguageLeft->Press();
  RunFor(0.04);
  EXPECT_EQ(Profile().Language, "en_US");
  EXPECT_EQ(PlayLabel(), "New game");
}

TEST_F(SettingsTest, HoldingTheKeyOnARowChangesItOnce) {
  Open();
  OpenSettings();
  Select(Parts().Language);
  // There are two languages, so a change on each of the 20 frames would come round to English
  // again and fail the check.
  Hold(SDL_SCANCODE_RIGHT, 20);
  EXPECT_EQ(Profile().Language, "ru_RU") << "one change for the whole hold";
  Hold(SDL_SCANCODE_RIGHT, 3);
  EXPECT_EQ(Profile().Language, "en_US") << "a second push, a second change";
  EXPECT_EQ(events->Selected(), Parts().Language->GetNode()) << "left and right do not leave the row";

  Select(Parts().Font);
  const int font = Profile().FontNum;
  Hold(SDL_SCANCODE_LEFT, 10);
  // One step left written without a negative remainder: from 0 it gives (0 + 2) % 3 = 2, from 2 it
  // gives 4 % 3 = 1.
  EXPECT_EQ(Profile().FontNum, (font + 2) % 3);

  Parts().Tabs[1]->SetIsOn(true);
  Select(Parts().Music);
  const float music = Profile().MusicVolume;
  Hold(SDL_SCANCODE_RIGHT, 10);
  // Ten frames of holding move the slider by a single step of 0.1. The tolerance allows for
  // rounding in the float sum.
  EXPECT_NEAR(Profile().MusicVolume, music + 0.1f, 1e-5f);
}

TEST_F(SettingsTest, WithNothingSelectedTheKeysChangeNoRow) {
  Open();
  OpenSettings();
  ASSERT_EQ(events->Selected(), nullptr);
  // Kept as an optional, so a language that has not been set compares equal too.
  const std::optional<std::string> language = Profile().Language;
  const int font = Profile().FontNum;
  input.Devices.FeedKey(SDL_SCANCODE_RIGHT, true);
  RunFor(engine::Time::FIXED_DELTA_TIME);
  input.Devices.FeedKey(SDL_SCANCODE_RIGHT, false);
  RunFor(engine::Time::FIXED_DELTA_TIME);
  EXPECT_EQ(Profile().Language, language);
  EXPECT_EQ(Profile().FontNum, font);
}

TEST_F(SettingsTest, TheTriggersStepThroughTheShownTabsWithoutWrapping) {
  Open();
  OpenSettings();
  PressPad("lefttrigger");
  EXPECT_EQ(Settings().CurrentTab(), 0) << "nothing before the first tab";
  PressPad("righttrigger");
  EXPECT_EQ(Settings().CurrentTab(), 1);
  EXPECT_TRUE(Parts().Pages[1]->ActiveSelf());
  EXPECT_FALSE(Parts().Pages[0]->ActiveSelf());
  // The links of OK are set anew with the tab: down now leads to the first row of the second tab,
  // up to its last.
  EXPECT_EQ(Parts().Ok->GetNode()->GetBehaviour<UINavi>()->Down, Parts().Music);
  EXPECT_EQ(Parts().Ok->GetNode()->GetBehaviour<UINavi>()->Up, Parts().Sound);
  PressPad("righttrigger");
  EXPECT_EQ(Settings().CurrentTab(), 2);
  PressPad("righttrigger");
  EXPECT_EQ(Settings().CurrentTab(), 2) << "nothing after the last tab";
  // A hidden tab is passed over.
  Parts().Tabs[1]->GetNode()->SetActive(false);
  // With the middle tab hidden, one push goes from 2 straight to 0, and the next from 0 back to 2.
  PressPad("lefttrigger");
  EXPECT_EQ(Settings().CurrentTab(), 0);
  PressPad("righttrigger");
  EXPECT_EQ(Settings().CurrentTab(), 2);
}

TEST_F(SettingsTest, TheDisplayRowStepsRoundTheModesItIsGiven) {
  Open();
  // The modes are given before the screen opens, since the row stays hidden without them. The last
  // argument is the index of the current mode, here 1, the 1280x720 one.
  Settings().SetResolutions({{1920, 1080, 60.0f}, {1280, 720, 59.94f}, {1024, 768, 75.0f}}, 1);
  OpenSettings();
  Parts().Tabs[2]->SetIsOn(true);
  ASSERT_TRUE(Parts().Resolution->GetNode()->ActiveInHierarchy());
  engine::Text* mode = Settings().ResolutionText;
  // 59.94 is cut to 59; rounding would show 60.
  EXPECT_EQ(mode->Content, "1280x720x59") << "the refresh rate without its fraction";
  Select(Parts().Resolution);
  Hold(SDL_SCANCODE_RIGHT, 2);
  EXPECT_EQ(mode->Content, "1024x768x75");
  Hold(SDL_SCANCODE_RIGHT, 2);
  EXPECT_EQ(mode->Content, "1920x1080x60") << "round from the last to the first";
  Hold(SDL_SCANCODE_LEFT, 2);
  EXPECT_EQ(mode->Content, "1024x768x75") << "and back round from the first to the last";
  // The three pushes took the index from 1 to 2, round to 0 and back to 2.
  EXPECT_EQ(Settings().CurrentResolution(), 2);
}

TEST_F(SettingsTest, CancelStoresTheOptionsAndKeepsTheScreenOkStoresAndCloses) {
  Open();
  OpenSettings();
  Profile().MusicVolume = 0.25f;
  // Counted from here, so writes made while the scene was opening do not matter.
  const int before = writes->Writes["Data"];
  Press("Escape");
  EXPECT_EQ(writes->Writes["Data"], before + 1);
  EXPECT_TRUE(Parts().Screen->ActiveSelf());
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"MainMenu", "SettingsPanel"}));
  Parts().Ok->Press();
  EXPECT_EQ(writes->Writes["Data"], before + 2);
  EXPECT_FALSE(Parts().Screen->ActiveSelf());
  const std::optional<std::string> text = store->GetString("Data");
  ASSERT_TRUE(text.has_value());
  // Overwritten first, so the 0.25 checked below can only come from the stored text.
  Profile().MusicVolume = 0.9f;
  ASSERT_TRUE(SaveLoadScript::LoadMob(nullptr, *text, false));
  EXPECT_FLOAT_EQ(Profile().MusicVolume, 0.25f);
}

TEST_F(SettingsTest, AProfileTheStoreRefusesIsReportedAndTheOptionsStayForTheSession) {
  Open();
  OpenSettings();
  // Refusal starts only after the scene is open, so just the writes made from here on fail.
  writes->FailWrites = true;
  LogCapture log;
  Parts().LanguageRight->Press();
  Parts().Ok->Press();
  EXPECT_FALSE(Parts().Screen->ActiveSelf());
  EXPECT_EQ(Notice(), "Не удалось сохранить ваш выбор. Он действует до выхода из игры.");
  EXPECT_EQ(Profile().Language, "ru_RU");
  // The whole log is compared, so the failure must be reported exactly once, with no other message
  // beside it.
  EXPECT_EQ(log.Texts(),
            std::vector<std::string>{"Не удалось сохранить настройки в профиль; они действуют до выхода из игры"});
}

TEST_F(SettingsTest, TheOptionsSurviveARestart) {
  Open();
  OpenSettings();
  Parts().LanguageRight->Press();
  Parts().FontRight->Press();
  Parts().ShowResults->OnSubmit();
  Parts().WeatherEffects->OnSubmit();
  Parts().Tabs[1]->SetIsOn(true);
  Parts().Music->SetValue(0.1f);
  Parts().Sound->SetValue(0.7f);
  Parts().Ok->Press();

  Restart();
  EXPECT_EQ(Profile().Language, "ru_RU");
  EXPECT_EQ(Profile().FontNum, 1);
  EXPECT_FALSE(Profile().ShowResults);
  EXPECT_FALSE(Profile().WeatherEffects);
  // The one toggle left alone: it must come back on, which shows that storing the others does not
  // disturb it.
  EXPECT_TRUE(Profile().FonAnimations);
  EXPECT_FLOAT_EQ(Profile().MusicVolume, 0.1f);
  EXPECT_FLOAT_EQ(Profile().SoundVolume, 0.7f);
  EXPECT_EQ(PlayLabel(), "Новая игра");
  OpenSettings();
  EXPECT_FLOAT_EQ(Parts().Music->Value(), 0.1f);
  EXPECT_FALSE(Parts().ShowResults->IsOn());
  // The name of font 1 in Russian, so this single text needs both the font and the language
  // restored.
  EXPECT_EQ(Parts().FontName->Content, "Простой шрифт");
}

TEST_F(SettingsTest, TheResetButtonOpensTheResetOverTheSettings) {
  Open();
  OpenSettings();
  Parts().ResetData->Press();
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"MainMenu", "SettingsPanel", "ResetDataPanel"}));
  EXPECT_EQ(GameManager::GameState, States::ResetData);
  // Escape closes only the panel on top, and the state returns to that of the settings beneath.
  Press("Escape");
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"MainMenu", "SettingsPanel"}));
  EXPECT_EQ(GameManager::GameState, States::Menu);
}

TEST_F(SettingsTest, TheKeysWalkTheRowsAndToggleWithEnter) {
  Open();
  OpenSettings();
  Press("Down");  // the first push frames OK
  EXPECT_EQ(events->Selected(), Parts().Ok->GetNode());
  Press("Down");
  EXPECT_EQ(events->Selected(), Parts().Language->GetNode());
  Press("Down");
  Press("Down");
  EXPECT_EQ(events->Selected(), Parts().ShowResults->GetNode());
  const bool before = Profile().ShowResults;
  Press("Return");
  EXPECT_EQ(Profile().ShowResults, !before);
  // Three pushes undo the way down: two back to the language row and one more to OK.
  Press("Up");
  Press("Up");
  Press("Up");
  EXPECT_EQ(events->Selected(), Parts().Ok->GetNode()) << "up from the first row is OK";
  Press("Up");
  EXPECT_EQ(events->Selected(), Parts().ResetData->GetNode()) << "and up from OK the last row";
}

TEST_F(SettingsTest, OverARunTheEventScreenFollowsAtOnce) {
  StartRun();
  Press("Escape");
  game->Menus.PauseSettings->Press();
  RunFor(0.1);
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu", "SettingsPanel"}));
  // A copy is needed, because the text itself is rewritten by the language change.
  const std::string english = game->Event.UI->GetScrollPanel()->EventText->Content;
  Parts().LanguageRight->Press();
  // No frame runs between the press and this check, so the scroll must be rewritten within the
  // press itself.
  EXPECT_NE(game->Event.UI->GetScrollPanel()->EventText->Content, english) << "the scroll is written again";
  Parts().Ok->Press();
  // The settings and the pause menu share this state, so the Escape below, which returns to the
  // game, completes the check.
  EXPECT_EQ(GameManager::GameState, States::Menu) << "back on the pause menu";
  Press("Escape");
  EXPECT_EQ(GameManager::GameState, States::Game);
}

}  // namespace
}  // namespace quenwick::testing
