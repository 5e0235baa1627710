// The main menu in the game scene: its backgrounds and their cross-fade, the
// continue button, the menu's music, and where its buttons lead, by pointer,
// keys and pad.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bindings/GameControllerBehaviour.h"
#include "game/event/UIScript.h"
#include "game/menus/MenuSceneTest.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UINavi.h"
#include "support/LogCapture.h"
#include "support/ScriptedRandom.h"

namespace quenwick::testing {
namespace {

using engine::Color;

// Opens the built game scene on its main menu, acts on it through buttons, keys, pad or pointer,
// and checks what that leaves in GameManager, in the list of open interfaces and on the nodes. For
// the backgrounds, OpenWith scripts the random draws and names the pictures that exist, so a
// test's draw list settles which background opens and which one a change brings. Input and fades
// move only as frames are run, so checks made straight after a call see its immediate effect and
// those after RunFor see the settled one.
const Color INK_TEXT = Color::FromBytes(43, 29, 20);
const Color PALE_TEXT = Color::FromBytes(233, 216, 180);

// Compares channel by channel, so a failure shows which one is off. Colours read in mid-fade need
// the wider tolerance of 0.01, as their value hangs on the frames run so far.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.R, expected.R, tolerance);
  EXPECT_NEAR(actual.G, expected.G, tolerance);
  EXPECT_NEAR(actual.B, expected.B, tolerance);
  EXPECT_NEAR(actual.A, expected.A, tolerance);
}

class MainMenuTest : public MenuSceneTest {
 protected:
  // The menu over the given backgrounds and pictures, the draws scripted, no
  // timed changes unless a test asks for them.
  void OpenWith(std::vector<int> fons, std::vector<Color> colours, std::set<std::string> names,
                std::initializer_list<int32_t> draws, float changeEvery = 0.0f) {
    // Replaces the seeded source from SetUp, and must do so before the scene opens: opening the
    // menu already takes the first draw.
    random = std::make_shared<ScriptedRandom>(draws);
    RandomSource::Install(random);
    pictures = std::make_shared<FakePictures>();
    pictures->Names = std::move(names);
    // The lambda holds the parameters by reference and moves the lists out of them, so it must run
    // once and within this call.
    Open([&](GameScene& scene) {
      scene.Canvas->Resources = pictures;
      Main().Fons = std::move(fons);
      // Parallel to Fons: a draw is an index into both lists, so they need the same length. With
      // Fons {4, 5, 6} a draw of 1 shows Fon_5 in the second colour.
      Main().FonTextColor = std::move(colours);
      Main().ChangeFonSeconds = changeEvery;
    });
  }

  std::shared_ptr<ScriptedRandom> random;
  std::shared_ptr<FakePictures> pictures;
};

struct BackgroundCase {
  std::vector<int> Fons;
  // An index into Fons, not the number in the picture's name.
  int32_t Draw;
  const char* Picture;
};

class BackgroundChoiceTest : public MainMenuTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundChoiceTest, ShowsTheDrawnBackgroundInItsOwnColours) {
  const BackgroundCase& c = GetParam();
  std::vector<Color> colours;
  // The colours alternate so that neighbours differ: with three backgrounds, draw 1 expects the
  // ink colour, and a menu stuck on the first entry would fail there.
  for (std::size_t i = 0; i < c.Fons.size(); ++i) colours.push_back(i % 2 == 0 ? PALE_TEXT : INK_TEXT);
  std::set<std::string> names;
  for (int fon : c.Fons) names.insert("Fon_" + std::to_string(fon));
  OpenWith(c.Fons, colours, names, {c.Draw});

  EXPECT_EQ(GameManager::GameState, States::MainMenu);
  EXPECT_EQ(Main().CurrentFonNum(), c.Draw);
  EXPECT_EQ(PictureOf(Main().BG1), c.Picture);
  // The tint stays white because visibility is held by the fade group's alpha; the two are checked
  // apart.
  ExpectColor(Main().BG1->Tint, Color{1, 1, 1, 1});
  EXPECT_EQ(AlphaOf(Main().BG1), 1.0f);
  EXPECT_EQ(AlphaOf(Main().BG2), 0.0f);
  ExpectColor(Main().GameName->Tint, colours[static_cast<std::size_t>(c.Draw)]);
  ExpectColor(Main().VersionText->Tint, colours[static_cast<std::size_t>(c.Draw)]);
  // Opening takes exactly one draw. The scripted lists in the tests below count on that: their
  // first number is the opening background, the rest belong to changes.
  EXPECT_EQ(random->Draws, 1);
}

INSTANTIATE_TEST_SUITE_P(OneAndSeveral, BackgroundChoiceTest,
                         ::testing::Values(BackgroundCase{{4}, 0, "Fon_4"}, BackgroundCase{{4, 5, 6}, 1, "Fon_5"},
                                           BackgroundCase{{4, 5, 6}, 2, "Fon_6"}));

// Names lists the pictures that exist; Base, Middle and Front are the names then expected on BG1,
// BG1_Layer_2 and BG1_Layer_1.
struct LayerCase {
  std::set<std::string> Names;
  const char* Base;
  const char* Middle;  // empty: hidden
  const char* Front;
};

class LayerTest : public MainMenuTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTest, ALayerShowsOnlyWithItsPicture) {
  const LayerCase& c = GetParam();
  OpenWith({4}, {PALE_TEXT}, c.Names, {0});
  EXPECT_EQ(PictureOf(Main().BG1), c.Base);
  // The layer numbers run from front to back: Layer_2 is the middle one and Layer_1 the front. An
  // empty expected name asks for both a hidden node and no picture left on it.
  for (auto [layer, expected] : {std::pair{Main().BG1_Layer_2, c.Middle}, std::pair{Main().BG1_Layer_1, c.Front}}) {
    EXPECT_EQ(layer->GetNode()->ActiveSelf(), *expected != '\0') << layer->GetNode()->Name;
    EXPECT_EQ(PictureOf(layer), expected);
  }
}

// The first case has both kinds of picture and the single Fon_4 wins, with its layers hidden.
// Without it the base falls back to Fon_4_3, and in the last case the missing middle is hidden
// alone while the front still shows.
INSTANTIATE_TEST_SUITE_P(SingleOrLayers, LayerTest,
                         ::testing::Values(LayerCase{{"Fon_4", "Fon_4_3", "Fon_4_2", "Fon_4_1"}, "Fon_4", "", ""},
                                           LayerCase{
                                               {"Fon_4_3", "Fon_4_2", "Fon_4_1"}, "Fon_4_3", "Fon_4_2", "Fon_4_1"},
                                           LayerCase{{"Fon_4_3", "Fon_4_1"}, "Fon_4_3", "", "Fon_4_1"}));

TEST_F(MainMenuTest, ChangeFonCrossFadesThePictureAndTheNameColourOverThreeSeconds) {
  // Draw 0 opens on Fon_1 with black text, draw 1 brings Fon_2 with white. Black to white makes
  // the halfway colour simply 0.5 in each of red, green and blue.
  OpenWith({1, 2}, {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}}, {"Fon_1", "Fon_2"}, {0, 1});
  Main().ChangeFon();
  EXPECT_TRUE(Main().FonChanging());
  // The new picture goes on BG2 at full alpha at once, and BG1 with the old one fades out, so the
  // screen never thins to nothing between the two.
  EXPECT_EQ(PictureOf(Main().BG2), "Fon_2");
  EXPECT_EQ(AlphaOf(Main().BG2), 1.0f);
  EXPECT_EQ(PictureOf(Main().BG1), "Fon_1");

  RunFor(1.5);
  EXPECT_NEAR(AlphaOf(Main().BG1), 0.5f, 0.01f);
  ExpectColor(Main().GameName->Tint, Color{0.5f, 0.5f, 0.5f, 1}, 0.01f);
  ExpectColor(Main().VersionText->Tint, Color{0.5f, 0.5f, 0.5f, 1}, 0.01f);
  EXPECT_EQ(PictureOf(Main().BG1), "Fon_1") << "the shown picture stays until the fade ends";

  RunFor(1.5);
  EXPECT_FALSE(Main().FonChanging());
  // At the end BG1 takes over the new picture at full alpha and BG2 goes back to 0, the same
  // arrangement as after opening, ready for the next change.
  EXPECT_EQ(PictureOf(Main().BG1), "Fon_2");
  EXPECT_EQ(AlphaOf(Main().BG1), 1.0f);
  EXPECT_EQ(AlphaOf(Main().BG2), 0.0f);
  ExpectColor(Main().GameName->Tint, Color{1, 1, 1, 1});
  ExpectColor(Main().VersionText->Tint, Color{1, 1, 1, 1});
  EXPECT_EQ(Main().CurrentFonNum(), 1);
}

TEST_F(MainMenuTest, WithOneBackgroundAChangeShowsTheSamePictureAgain) {
  // Draws 0 to open and 0 for the change. Drawing again until the number differs could never end
  // with one background, so the repeat has to be accepted.
  OpenWith({3}, {PALE_TEXT}, {"Fon_3"}, {0, 0});
  Main().ChangeFon();
  EXPECT_EQ(random->Draws, 2) << "one draw for the change, no redraw";
  RunFor(3.0);
  EXPECT_EQ(PictureOf(Main().BG1), "Fon_3");
  EXPECT_EQ(AlphaOf(Main().BG1), 1.0f);
  EXPECT_EQ(AlphaOf(Main().BG2), 0.0f);
}

TEST_F(MainMenuTest, WithSeveralBackgroundsAChangeDrawsAgainUntilItFindsAnother) {
  // The first 1 opens on Fon_2. The change then draws 1 and 1, both the shown background and so
  // passed over, and 2, which gives Fon_3: four draws in all.
  OpenWith({1, 2, 3}, {PALE_TEXT, INK_TEXT, PALE_TEXT}, {"Fon_1", "Fon_2", "Fon_3"}, {1, 1, 1, 2});
  Main().ChangeFon();
  EXPECT_EQ(random->Draws, 4);
  RunFor(3.0);
  EXPECT_EQ(PictureOf(Main().BG1), "Fon_3");
}

TEST_F(MainMenuTest, AChangeAskedForDuringAnotherLandsTheFirstBeforeItStarts) {
  // Opens on Fon_1, changes to Fon_2, then back to Fon_1. The second call comes 1 second into a 3
  // second fade, so the first is cut short, not run out.
  OpenWith({1, 2}, {PALE_TEXT, INK_TEXT}, {"Fon_1", "Fon_2"}, {0, 1, 0});
  Main().ChangeFon();
  RunFor(1.0);
  Main().ChangeFon();
  // The first change is done: the picture it brought is the shown one, whole.
  EXPECT_EQ(Main().CurrentFonNum(), 1);
  EXPECT_EQ(PictureOf(Main().BG1), "Fon_2");
  EXPECT_EQ(AlphaOf(Main().BG1), 1.0f);
  EXPECT_EQ(PictureOf(Main().BG2), "Fon_1");
  RunFor(3.0);
  EXPECT_EQ(PictureOf(Main().BG1), "Fon_1");
  EXPECT_EQ(AlphaOf(Main().BG1), 1.0f);
  ExpectColor(Main().GameName->Tint, PALE_TEXT);
}

TEST_F(MainMenuTest, TheMenuChangesItsBackgroundNowAndThen) {
  // A change every 5 seconds: none at 4.9, one running at 5.1. The 3 seconds after that reach 8.1,
  // just past the end of a fade begun at 5.
  OpenWith({1, 2}, {PALE_TEXT, INK_TEXT}, {"Fon_1", "Fon_2"}, {0, 1}, 5.0f);
  RunFor(4.9);
  EXPECT_FALSE(Main().FonChanging());
  RunFor(0.2);
  EXPECT_TRUE(Main().FonChanging());
  RunFor(3.0);
  EXPECT_EQ(PictureOf(Main().BG1), "Fon_2");
}

struct ContinueCase {
  // Slots count from 0, so 4 means slots 0 to 3.
  int SavesCount;
  std::vector<int> Saved;
  bool Shown;
};

class ContinueTest : public MenuSceneTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueTest, ContinueShowsExactlyWhenAGameSlotIsSaved) {
  const ContinueCase& c = GetParam();
  // The saves must be in the store before the scene opens, since the button is checked straight
  // after opening.
  for (int slot : c.Saved) ASSERT_TRUE(store->SetString(SaveLoadScript::SlotKey(slot), "saved"));
  Open([&](GameScene& scene) {
    scene.Root->GetBehaviour<GameControllerBehaviour>()->Settings.SavesCount = c.SavesCount;
  });
  EXPECT_EQ(game->Menus.Continue->GetNode()->ActiveSelf(), c.Shown);
}

// Slot 3 is the last that counts with four slots; a save in slot 4 lies past the end and leaves
// the button hidden.
INSTANTIATE_TEST_SUITE_P(Slots, ContinueTest,
                         ::testing::Values(ContinueCase{4, {}, false}, ContinueCase{4, {3}, true},
                                           ContinueCase{4, {0, 2}, true}, ContinueCase{4, {4}, false},
                                           // One slot: the button stays as the scene built it.
                                           ContinueCase{1, {}, true}));

TEST_F(MenuSceneTest, ShowingTheMenuEmptiesThePlaylistAndLoopsItsTrack) {
  Open();
  UIManager::CloseInterface(game->Menus.MainMenu);
  GameManager::MusicTracks = {1, 2, 3};
  GameManager::NewMusicTracks = {2, 3};
  game->Canvas->NewMusicTrack(2, 1.0f, false);
  RunFor(2.5);
  // These two assertions prove the setup: another track plays, unlooped. Otherwise the checks on
  // the menu's own track could pass without the menu having done anything.
  ASSERT_EQ(game->Canvas->Music.CurrentTrack(), 2);
  ASSERT_FALSE(game->Canvas->MusicLooping());

  UIManager::OpenInterface(game->Menus.MainMenu);
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
  EXPECT_TRUE(GameManager::MusicTracks.empty());
  EXPECT_TRUE(GameManager::NewMusicTracks.empty());
  EXPECT_EQ(game->Canvas->Music.CurrentTrack(), Main().GetMainMenuTrackNum());
  // The track number changes as soon as the menu shows; playing and looping are checked only after
  // the music has had time to change over.
  RunFor(2.5);
  EXPECT_TRUE(game->Canvas->MusicPlaying());
  EXPECT_TRUE(game->Canvas->MusicLooping());
  EXPECT_EQ(game->Canvas->Music.CurrentTrack(), Main().GetMainMenuTrackNum());
}

TEST_F(MenuSceneTest, PlayStartsAFreshRunOnTheEventScreen) {
  Open();
  ASSERT_EQ(OpenInterfaces(), std::vector<std::string>{"MainMenu"});
  // A leftover checkpoint is planted so that its clearing can be seen; with the defaults, the
  // checks after the press would prove nothing.
  GameManager::IsCheckpoint = true;
  GameManager::CheckpointEventNum = 7;
  game->Menus.Play->Press();
  EXPECT_TRUE(GameManager::ControlBlocked) << "the load fade runs";
  EXPECT_FALSE(GameManager::IsCheckpoint);
  EXPECT_EQ(GameManager::CheckpointEventNum, 0);
  // Long enough for the load fade to end, which gives the controls back and puts the event screen
  // in the menu's place.
  RunFor(1.2);
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  EXPECT_FALSE(game->Menus.MainMenu->ActiveSelf());
  EXPECT_TRUE(game->Event.Screen->ActiveSelf());
  EXPECT_TRUE(GameManager::GameEventsText->contains(GameManager::CurrentEventNum));
}

// The fixture's Quit only counts, so the scene runs on and one test can end the program twice:
// once by the button, once by the key.
TEST_F(MenuSceneTest, QuitAndCancelEndTheProgram) {
  Open();
  game->Menus.Quit->Press();
  EXPECT_EQ(quits, 1);
  Press("Escape");
  EXPECT_EQ(quits, 2);
  // Not during a fade: the controls are deaf then.
  game->Menus.Play->Press();
  Press("Escape");
  EXPECT_EQ(quits, 2);
}

TEST_F(MenuSceneTest, MissingScreensLeaveTheMenuUp) {
  // A build whose scene lacks the slot list and the settings.
  Open([](GameScene& scene) {
    scene.Canvas->SaveGamePanel = nullptr;
    scene.Canvas->SettingsPanel = nullptr;
  });
  // Started after opening, so only the messages of the presses below are caught; the exact list
  // also fixes their order.
  LogCapture log;
  // With nothing saved the button is hidden, so it is shown by hand before the press.
  game->Menus.Continue->GetNode()->SetActive(true);
  game->Menus.Continue->Press();
  EXPECT_EQ(GameManager::SaveGameState, SaveStates::Load);
  game->Menus.Settings->Press();
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"Экран SaveGamePanel ещё не собран", "Экран SettingsPanel ещё не собран"}));
  EXPECT_TRUE(game->Menus.MainMenu->ActiveSelf());
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
}

TEST_F(MenuSceneTest, ContinueAndSettingsOpenTheirScreensOverTheMenu) {
  Open();
  game->Menus.Continue->GetNode()->SetActive(true);
  game->Menus.Continue->Press();
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"MainMenu", "SaveGamePanel"}));
  EXPECT_EQ(GameManager::GameState, States::Menu);
  // Closes the topmost interface only. The slot list has to go before Settings is pressed, or the
  // list checked below would hold three names.
  UIManager::CloseHighInterface();
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
  game->Menus.Settings->Press();
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"MainMenu", "SettingsPanel"}));
  EXPECT_TRUE(game->Menus.MainMenu->ActiveSelf()) << "the menu stays beneath, dimmed";
}

// Unlike the slot list and the settings, which stack over the menu, the credits close it: its name
// leaves the list and its node is hidden.
TEST_F(MenuSceneTest, CreditsTakeThePlaceOfTheMenu) {
  Open();
  game->Menus.Credits->Press();
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"CreditsPanel"});
  EXPECT_EQ(GameManager::GameState, States::Credits);
  EXPECT_FALSE(game->Menus.MainMenu->ActiveSelf());
}

TEST_F(MenuSceneTest, PageButtonsOpenOnlyTheirOwnWebAddresses) {
  // The shipped build has no pages: no button shows.
  {
    Open();
    for (engine::Button* page : game->Menus.Pages) EXPECT_FALSE(page->GetNode()->ActiveSelf());
    Close();
  }
  nlohmann::json settings;
  {
    // Starts from the shipped settings and alters two entries, so the rest of the scene is built
    // as usual.
    std::ifstream shipped(GameSettings::ShippedPath());
    settings = nlohmann::json::parse(shipped);
  }
  settings["Pages"]["Vk"] = "https://example.org/quenwick";
  settings["Pages"]["Store"] = "file:///etc/passwd";
  const auto file = data / "game.json";
  // The stream is a temporary, closed at the end of this statement, so the file is whole on disk
  // before Open reads it.
  std::ofstream(file) << settings.dump();
  settingsFile = file;
  Open();
  const std::vector<bool> shown = {
      game->Menus.Pages[0]->GetNode()->ActiveSelf(), game->Menus.Pages[1]->GetNode()->ActiveSelf(),
      game->Menus.Pages[2]->GetNode()->ActiveSelf(), game->Menus.Pages[3]->GetNode()->ActiveSelf()};
  // Indices 0 and 3 are Vk and Store. Any address that is filled in shows its button, even the
  // file address; its kind is looked at only on the press.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));

  LogCapture log;
  game->Menus.Pages[0]->Press();
  // Called directly, as no button for it is shown. With no address it neither opens a page nor
  // logs, which the two lists below confirm.
  Main().ButtonTwitter();
  game->Menus.Pages[3]->Press();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/quenwick"});
  EXPECT_EQ(log.Texts(), std::vector<std::string>{
                             "Адрес страницы студии не открыт: это не адрес http или https: file:///etc/passwd"});
}

// The scheme alone is not enough: an https address with a space or a line break inside is refused
// too.
TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesPass) {
  EXPECT_TRUE(MainScreenScript::IsWebAddress("https://example.org/a?b=c"));
  EXPECT_TRUE(MainScreenScript::IsWebAddress("http://example.org"));
  for (const char* address :
       {"", "example.org", "ftp://example.org", "javascript:alert(1)", "https://a b", "https://a\nb", "--help"}) {
    EXPECT_FALSE(MainScreenScript::IsWebAddress(address)) << address;
  }
}

TEST_F(MenuSceneTest, KeysMoveTheFrameAroundTheColumnAndReturnPresses) {
  Open();
  RunFor(0.1);
  // Nothing saved: the first button is Play, and nothing shows selected yet.
  EXPECT_EQ(events->FirstSelected, game->Menus.Play->GetNode());
  EXPECT_EQ(Selected(), nullptr);
  Press("Down");
  EXPECT_EQ(Selected(), game->Menus.Play->GetNode()) << "the first push frames the first button";
  auto* frame = game->Menus.Play->GetNode()->GetBehaviour<UINavi>()->Highlight;
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->ActiveSelf());
  Press("Down");
  EXPECT_EQ(Selected(), game->Menus.Settings->GetNode());
  EXPECT_FALSE(frame->ActiveSelf());
  // The first Up goes from Settings back to Play, the second on from Play.
  Press("Up");
  Press("Up");
  // Past the hidden Continue and the hidden page buttons, round to Quit.
  EXPECT_EQ(Selected(), game->Menus.Quit->GetNode());
  Press("Down");
  EXPECT_EQ(Selected(), game->Menus.Play->GetNode());
  Press("Return");
  EXPECT_TRUE(GameManager::ControlBlocked) << "Return pressed Play";
}

TEST_F(MenuSceneTest, APushWithNowhereToGoKeepsTheFrameAndSaysWhy) {
  Open();
  RunFor(0.1);
  Press("Down");
  ASSERT_EQ(Selected(), game->Menus.Play->GetNode());
  // Hiding Settings makes the walk from Play pass over it, and cutting its way down leaves the
  // walk nothing to reach. Both are needed: with the link kept, the push would go on to the next
  // control.
  game->Menus.Settings->GetNode()->SetActive(false);
  game->Menus.Settings->GetNode()->GetBehaviour<UINavi>()->SetDown(nullptr);
  LogCapture log;
  Press("Down");
  EXPECT_EQ(Selected(), game->Menus.Play->GetNode());
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_EQ(log.Messages()[0].Level, spdlog::level::warn);
  EXPECT_EQ(log.Messages()[0].Text,
            "Проверьте, что явная навигация настроена верно: за пропущенными элементами нет цели.");
}

TEST_F(MenuSceneTest, ReturnWithNothingFramedOnlyFramesTheFirstButton) {
  Open();
  RunFor(0.1);
  Press("Return");
  EXPECT_EQ(Selected(), game->Menus.Play->GetNode());
  // The first Return is spent on framing, so Play has not been pressed yet; the second one presses
  // it.
  EXPECT_FALSE(GameManager::ControlBlocked);
  Press("Return");
  EXPECT_TRUE(GameManager::ControlBlocked);
}

TEST_F(MenuSceneTest, APadPlaysFromTheMenu) {
  Open();
  RunFor(0.1);
  // As with the keys, the first push only frames Play and the second moves on. Up then returns to
  // Play, so the a button starts the run.
  PressPad("dpdown");
  EXPECT_TRUE(SelectOnInput::IsGamepadInterface);
  EXPECT_EQ(Selected(), game->Menus.Play->GetNode());
  PressPad("dpdown");
  EXPECT_EQ(Selected(), game->Menus.Settings->GetNode());
  PressPad("dpup");
  PressPad("a");
  RunFor(1.2);
  EXPECT_EQ(GameManager::GameState, States::Game);
}

// Where a node's middle is on the screen.
engine::Vec2 MiddleOf(const engine::Node& node) {
  // The rectangle is in the node's own coordinates: X 10 and W 100 give a middle of 60, which
  // ToScreen then carries to the screen.
  const engine::RectF local = node.Layout().Local;
  return node.Layout().ToScreen.Apply({local.X + local.W / 2, local.Y + local.H / 2});
}

TEST_F(MenuSceneTest, ThePointerFramesWhatItIsOverAndAClickPresses) {
  Open();
  RunFor(0.1);
  // The middles are read from the layout, so it must be worked out before MiddleOf is called.
  scene->Layout({1920, 1080});
  events->PointerMove(MiddleOf(*game->Menus.Settings->GetNode()));
  EXPECT_EQ(Selected(), game->Menus.Settings->GetNode());
  // The selection follows the pointer at once; the highlight is checked only after a few frames.
  RunFor(0.04);
  EXPECT_TRUE(game->Menus.Settings->GetNode()->GetBehaviour<UINavi>()->Highlight->ActiveSelf());
  // A point in the corner, over no button: leaving a button drops the selection.
  events->PointerMove({4, 4});
  EXPECT_EQ(Selected(), nullptr);

  const engine::Vec2 play = MiddleOf(*game->Menus.Play->GetNode());
  events->PointerMove(play);
  events->PointerDown(play);
  events->PointerUp(play);
  EXPECT_TRUE(GameManager::ControlBlocked) << "the click pressed Play";
}

}  // namespace
}  // namespace quenwick::testing
