/*
 * Checks two halves of UIManager: the stack of open interfaces with its dimming backdrop, and the
 * routing of one frame of input to a screen's handler. The stack tests open and close three panels
 * under one canvas, then compare active flags, sibling order and the _allInterfaces list. The
 * routing tests set the game state in statics, build an InputFrame, pass it to RouteInput and
 * compare the handler names that a recording Routes object collected. UIManager, GameManager and
 * SelectOnInput keep their state in statics, so the fixtures reset them before and after each
 * test, and a test that skipped this could see what the last one left.
 */
#include "game/shell/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "engine/scene/Scene.h"
#include "game/shell/SelectOnInput.h"

namespace quenwick {
namespace {

// Builds a small canvas with a hidden backdrop and three hidden panels. Everything starts
// inactive, so a node found active later was switched on by the calls under test or by the test
// itself.
class UIManagerStackTest : public ::testing::Test {
 protected:
  // The reset comes first, because the backdrop and the list of interfaces are static and would
  // otherwise carry over from an earlier test.
  void SetUp() override {
    UIManager::ResetForTests();
    root = scene.CreateRoot("Canvas");
    // Drawing order as assembled: the backdrop first, then the panels.
    backdrop = root->AddChild("UIDarkness");
    backdrop->SetActive(false);
    // The panels are added after the backdrop, so the starting order reads "_ABC". Tests that
    // expect "A_BC" or "AB_C" therefore prove that the backdrop was moved.
    for (const char* name : {"A", "B", "C"}) {
      engine::Node* panel = root->AddChild(name);
      panel->SetActive(false);
      panels.push_back(panel);
    }
    // A static pointer to a node of this fixture's own scene. TearDown runs before the scene
    // member is destroyed, so the reset happens while the node still exists.
    UIManager::Backdrop = backdrop;
  }
  void TearDown() override { UIManager::ResetForTests(); }

  // The sibling order by name, to see where the backdrop sits.
  std::string Order() const {
    // The backdrop is written as "_" and a panel by its own name, and hidden children are
    // included. "A_BC" means the backdrop sits just below B, whether or not C is open.
    std::string order;
    for (const auto& child : root->Children()) order += child->Name == "UIDarkness" ? "_" : child->Name;
    return order;
  }

  engine::Scene scene;
  engine::Node* root = nullptr;
  engine::Node* backdrop = nullptr;
  // Indices 0, 1 and 2 are A, B and C, in sibling order. The order in which a test opens them can
  // differ from this.
  std::vector<engine::Node*> panels;
};

// The backdrop depends on how many interfaces are open: with one it stays off, with two it comes
// on directly beneath the newest.
TEST_F(UIManagerStackTest, OneInterfaceIsNeverDimmedTwoPutTheBackdropBeneathTheTop) {
  UIManager::OpenInterface(panels[0]);
  EXPECT_TRUE(panels[0]->ActiveSelf());
  EXPECT_FALSE(backdrop->ActiveSelf());
  UIManager::OpenInterface(panels[1]);
  EXPECT_TRUE(backdrop->ActiveSelf());
  // From "_ABC" the backdrop has moved past A to stand right before B. C keeps its place although
  // it was not opened.
  EXPECT_EQ(Order(), "A_BC");
  EXPECT_TRUE(UIManager::CheckIsHighInterface(panels[1]));
  // Closing B brings the count from two back to one, so the backdrop goes off and A becomes the
  // top again.
  UIManager::CloseInterface(panels[1]);
  EXPECT_FALSE(panels[1]->ActiveSelf());
  EXPECT_FALSE(backdrop->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(panels[0]));
}

// Tells apart the two ways an interface can leave a stack of three: from the middle, where the top
// stays the same, and from the top, where the backdrop has to follow the new one.
TEST_F(UIManagerStackTest, ClosingTheMiddleLeavesTheBackdropClosingTheTopMovesIt) {
  for (engine::Node* panel : panels) UIManager::OpenInterface(panel);
  EXPECT_EQ(Order(), "AB_C");
  // The list goes from A, B, C to A, C. Two are still open and C is still the top, so the backdrop
  // neither hides nor moves.
  UIManager::CloseInterface(panels[1]);
  EXPECT_EQ(Order(), "AB_C") << "the middle one closed: the backdrop stays";
  EXPECT_TRUE(backdrop->ActiveSelf());
  UIManager::OpenInterface(panels[1]);
  // The list follows the order of opening, so the reopened B goes to the end, after C. The panels
  // themselves are not reordered, and the backdrop takes its place from the last list entry rather
  // than from the last sibling.
  EXPECT_EQ(UIManager::_allInterfaces, (std::vector<engine::Node*>{panels[0], panels[2], panels[1]}));
  EXPECT_EQ(Order(), "A_BC") << "beneath B, which draws below C";

  // Closes A, B and C out of the list A, C, B, which empties it whatever the order. Opening them
  // again then gives the plain list A, B, C for the next step.
  for (engine::Node* panel : panels) UIManager::CloseInterface(panel);
  EXPECT_FALSE(backdrop->ActiveSelf());
  for (engine::Node* panel : panels) UIManager::OpenInterface(panel);
  // Removes C, the last entry of the list. The backdrop leaves its place under C and goes under B,
  // since two interfaces are still open.
  UIManager::CloseHighInterface();
  EXPECT_EQ(Order(), "A_BC") << "the top closed: beneath the new top";
  EXPECT_TRUE(backdrop->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(panels[1]));
}

// Covers calls that do not match the list: opening a panel already in it, closing one that is not
// in it, and asking about the top when it is empty.
TEST_F(UIManagerStackTest, ReopeningKeepsTheOrderAndClosingAStrangerOnlyHidesIt) {
  UIManager::OpenInterface(panels[0]);
  UIManager::OpenInterface(panels[1]);
  // Hidden directly on the node, so UIManager still has A in its list. Opening it must show it
  // again without a second entry and without taking the top from B.
  panels[0]->SetActive(false);
  UIManager::OpenInterface(panels[0]);
  EXPECT_TRUE(panels[0]->ActiveSelf());
  EXPECT_EQ(UIManager::_allInterfaces, (std::vector<engine::Node*>{panels[0], panels[1]}));
  EXPECT_TRUE(UIManager::CheckIsHighInterface(panels[1]));

  // C is made visible without UIManager, so it is not in the list. Closing it hides the node but
  // leaves the list, the sibling order and the backdrop as they were.
  panels[2]->SetActive(true);
  const std::string before = Order();
  UIManager::CloseInterface(panels[2]);
  EXPECT_FALSE(panels[2]->ActiveSelf());
  EXPECT_EQ(Order(), before);
  EXPECT_EQ(UIManager::_allInterfaces.size(), 2u);
  EXPECT_TRUE(backdrop->ActiveSelf());

  // B is still active here. The answer comes from the list, and an empty list gives false for a
  // panel that was the top a moment ago.
  UIManager::_allInterfaces.clear();
  EXPECT_FALSE(UIManager::CheckIsHighInterface(panels[1]));
}

// Records which handler the routing reached, and answers its questions.
class RecordingRoutes : public UIManager::Routes {
 public:
  // Only the commands write here. The yes-or-no questions leave no trace, so an expected list does
  // not depend on how often the routing asks them.
  std::vector<std::string> Calls;
  // Answers to the routing's questions, all false by default. A test raises just the ones it
  // needs, and the big table runs with every one of them off.
  bool Settings = false, FinalNext = false, EventMap = false, EventBook = false, EventTitle = false;
  bool Hovered = false, ConsequencesShown = false;

  void MainMenuExit() override { Calls.push_back("MainMenuExit"); }
  bool SettingsShown() override { return Settings; }
  // The argument goes into the recorded name, so a test can tell saving with closing from saving
  // alone.
  void SettingsOkButton(bool close) override { Calls.push_back(close ? "SettingsOk close" : "SettingsOk"); }
  void SettingsGamepadLT() override { Calls.push_back("SettingsLT"); }
  void SettingsGamepadRT() override { Calls.push_back("SettingsRT"); }
  void OpenPauseMenu() override { Calls.push_back("PauseMenu"); }
  void MapChaptersReturnButton() override { Calls.push_back("ChaptersReturn"); }
  void MapPointButton(int num) override { Calls.push_back("MapPoint " + std::to_string(num)); }
  void MapApplyButton() override { Calls.push_back("MapApply"); }
  void TitlePanelReturnButton() override { Calls.push_back("TitlesReturn"); }
  void BookReturnButton() override { Calls.push_back("BookReturn"); }
  void BookSetTitle() override { Calls.push_back("BookSetTitle"); }
  void BookGamepadLB() override { Calls.push_back("BookLB"); }
  void BookGamepadRB() override { Calls.push_back("BookRB"); }
  void BookGamepadLT() override { Calls.push_back("BookLT"); }
  void BookGamepadRT() override { Calls.push_back("BookRT"); }
  void OpenedPathsCloseButton() override { Calls.push_back("PathsClose"); }
  void OpenedPathsSetAllOpenedPaths() override { Calls.push_back("PathsAll"); }
  bool FinalNextButtonShown() override { return FinalNext; }
  void FinalNextButton() override { Calls.push_back("FinalNext"); }
  bool EventMapButtonUsable() override { return EventMap; }
  void EventMapButton() override { Calls.push_back("EventMap"); }
  bool EventBookButtonUsable() override { return EventBook; }
  void EventBookButton(int tab) override { Calls.push_back("EventBook " + std::to_string(tab)); }
  bool EventTitleShown() override { return EventTitle; }
  void EventTitleButton() override { Calls.push_back("EventTitle"); }
  bool HoveredCardConsequencesReady() override { return Hovered; }
  void ShowHoveredCardConsequences() override { Calls.push_back("ShowConsequences"); }
  bool ConsequencesPanelShown() override { return ConsequencesShown; }
  void HideConsequencesPanel() override { Calls.push_back("HideConsequences"); }
};

// The right shoulder has three entries, since pressed, held and released are separate flags of the
// frame and are routed by different rules.
enum class Act { Cancel, Submit, Map, Title, LB, RB, RBHeld, RBReleased, LT, RT };

// Returns a frame with one flag raised and the others at their defaults. An Act without a case
// here would give a frame with nothing raised, and a row expecting no calls would then pass for
// the wrong reason.
UIManager::InputFrame Frame(Act act) {
  UIManager::InputFrame frame;
  switch (act) {
    case Act::Cancel:
      frame.Cancel = true;
      break;
    case Act::Submit:
      frame.Submit = true;
      break;
    case Act::Map:
      frame.MapButton = true;
      break;
    case Act::Title:
      frame.TitleButton = true;
      break;
    case Act::LB:
      frame.GamepadLB = true;
      break;
    case Act::RB:
      frame.GamepadRB = true;
      break;
    case Act::RBHeld:
      frame.GamepadRBHeld = true;
      break;
    case Act::RBReleased:
      frame.GamepadRBReleased = true;
      break;
    case Act::LT:
      frame.GamepadLT = true;
      break;
    case Act::RT:
      frame.GamepadRT = true;
      break;
  }
  return frame;
}

// Adds the statics that routing reads to the stack fixture. The base set-up runs first and the
// base tear-down last, so the panels and the backdrop exist throughout a routing test.
class UIManagerRoutingTest : public UIManagerStackTest {
 protected:
  void SetUp() override {
    UIManagerStackTest::SetUp();
    GameManager::ResetForTests();
    SelectOnInput::ResetForTests();
  }
  void TearDown() override {
    GameManager::ResetForTests();
    SelectOnInput::ResetForTests();
    UIManagerStackTest::TearDown();
  }
};

// Each row is one state, action, map type and pad flag with the calls expected while all screen
// answers are false. In the Map state the map type matters: Cancel opens the pause menu on
// MovingPointsMap but returns from the chapters on ChapterMap.
TEST_F(UIManagerRoutingTest, EveryStateAndActionOfTheTable) {
  using M = MapTypes;
  const struct Row {
    States State;
    Act Action;
    M Map;
    // Some actions depend on this flag: Title on MovingPointsMap applies the map with a pad and
    // shows all paths without one, and Submit there does something only with a pad.
    bool Pad;
    // An empty list is a requirement too: the action must reach no command in that state.
    std::vector<std::string> Expected;
  } rows[] = {
      {States::MainMenu, Act::Cancel, M::ChapterMap, false, {"MainMenuExit"}},
      {States::Game, Act::Cancel, M::ChapterMap, false, {"PauseMenu"}},
      {States::Map, Act::Cancel, M::MovingPointsMap, false, {"PauseMenu"}},
      {States::Map, Act::Cancel, M::ChapterMap, false, {"ChaptersReturn"}},
      {States::Titles, Act::Cancel, M::ChapterMap, false, {"TitlesReturn"}},
      {States::Book, Act::Cancel, M::ChapterMap, false, {"BookReturn"}},
      {States::OpenedPaths, Act::Cancel, M::ChapterMap, false, {"PathsClose"}},
      {States::Final, Act::Cancel, M::ChapterMap, false, {}},
      {States::Credits, Act::Cancel, M::ChapterMap, false, {}},
      {States::Final, Act::Submit, M::ChapterMap, false, {}},
      {States::Map, Act::Submit, M::MovingPointsMap, false, {}},
      {States::Map, Act::Submit, M::MovingPointsMap, true, {"MapPoint -1"}},
      {States::Map, Act::Submit, M::ChapterMap, true, {}},
      {States::Game, Act::Submit, M::ChapterMap, true, {}},
      {States::Book, Act::Map, M::ChapterMap, false, {"BookReturn"}},
      {States::Map, Act::Map, M::ChapterMap, false, {"ChaptersReturn"}},
      {States::Map, Act::Map, M::MovingPointsMap, false, {}},
      {States::Game, Act::Map, M::ChapterMap, false, {}},
      {States::Game, Act::Title, M::ChapterMap, false, {}},
      {States::Map, Act::Title, M::MovingPointsMap, true, {"MapApply"}},
      {States::Map, Act::Title, M::MovingPointsMap, false, {"PathsAll"}},
      {States::Map, Act::Title, M::ChapterMap, false, {}},
      {States::Titles, Act::Title, M::ChapterMap, false, {"TitlesReturn"}},
      {States::Book, Act::Title, M::ChapterMap, false, {"BookSetTitle"}},
      {States::OpenedPaths, Act::Title, M::ChapterMap, false, {"PathsClose"}},
      {States::OpenedPaths, Act::Title, M::ChapterMap, true, {}},
      {States::Book, Act::LB, M::ChapterMap, false, {"BookLB"}},
      {States::Game, Act::LB, M::ChapterMap, false, {}},
      {States::Game, Act::RB, M::ChapterMap, false, {}},
      {States::Map, Act::RB, M::MovingPointsMap, false, {"PathsAll"}},
      {States::Map, Act::RB, M::ChapterMap, false, {}},
      {States::Book, Act::RB, M::ChapterMap, false, {"BookRB"}},
      {States::OpenedPaths, Act::RB, M::ChapterMap, false, {"PathsClose"}},
      {States::Game, Act::RBHeld, M::ChapterMap, false, {"HideConsequences"}},
      {States::Map, Act::RBHeld, M::MovingPointsMap, false, {}},
      {States::Game, Act::RBReleased, M::ChapterMap, false, {}},
      {States::Menu, Act::LT, M::ChapterMap, false, {}},
      {States::Book, Act::LT, M::ChapterMap, false, {"BookLT"}},
      {States::Book, Act::RT, M::ChapterMap, false, {"BookRT"}},
      {States::Game, Act::RT, M::ChapterMap, false, {}},
  };
  for (const Row& row : rows) {
    GameManager::GameState = row.State;
    GameManager::MapType = row.Map;
    SelectOnInput::IsGamepadInterface = row.Pad;
    // A new recorder for each row, so calls from one row cannot show up in the next. The three
    // statics are overwritten for each row as well.
    RecordingRoutes routes;
    UIManager::RouteInput(Frame(row.Action), routes);
    EXPECT_EQ(routes.Calls, row.Expected)
        << "state " << static_cast<int>(row.State) << " action " << static_cast<int>(row.Action) << " pad " << row.Pad;
  }
}

// Repeats actions from the table with certain answers turned on, where the result changes from
// nothing, or from another handler, to the one named here.
TEST_F(UIManagerRoutingTest, ScreenAnswersDecideTheHandling) {
  // Returns a copy of the calls, but the recorder keeps adding to its own list, so a second route
  // through the same recorder needs Calls cleared first. The map type is not a parameter and has
  // to be set separately.
  const auto route = [](States state, Act action, RecordingRoutes& routes) {
    GameManager::GameState = state;
    UIManager::RouteInput(Frame(action), routes);
    return routes.Calls;
  };
  using Calls = std::vector<std::string>;
  {
    RecordingRoutes routes;
    routes.FinalNext = true;
    EXPECT_EQ(route(States::Final, Act::Submit, routes), Calls{"FinalNext"});
  }
  {
    RecordingRoutes routes;
    // Both buttons are usable, and the map one wins: a single call, with no book opened as well.
    routes.EventMap = true;
    routes.EventBook = true;
    EXPECT_EQ(route(States::Game, Act::Map, routes), Calls{"EventMap"});
  }
  {
    // No usable map button: the book rule opens the book on its first tab.
    RecordingRoutes routes;
    routes.EventBook = true;
    EXPECT_EQ(route(States::Game, Act::Map, routes), Calls{"EventBook 0"});
    GameManager::MapType = MapTypes::MovingPointsMap;
    routes.Calls.clear();
    EXPECT_EQ(route(States::Map, Act::Map, routes), Calls{"EventBook 0"});
  }
  {
    RecordingRoutes routes;
    routes.EventTitle = true;
    EXPECT_EQ(route(States::Game, Act::Title, routes), Calls{"EventTitle"});
  }
  {
    RecordingRoutes routes;
    routes.Hovered = true;
    EXPECT_EQ(route(States::Game, Act::RB, routes), Calls{"ShowConsequences"});
    routes.Calls.clear();
    // With a hovered card ready, holding the button shows the consequences. The table's row for
    // the same action has none ready and hides the panel instead.
    EXPECT_EQ(route(States::Game, Act::RBHeld, routes), Calls{"ShowConsequences"});
  }
  {
    RecordingRoutes routes;
    // Releasing the button hides the panel when it is shown and HoveredCardNum is 1. With the
    // number at -1 the same release calls nothing, even though the panel is still reported as
    // shown.
    routes.ConsequencesShown = true;
    GameManager::HoveredCardNum = 1;
    EXPECT_EQ(route(States::Game, Act::RBReleased, routes), Calls{"HideConsequences"});
    GameManager::HoveredCardNum = -1;
    routes.Calls.clear();
    EXPECT_EQ(route(States::Game, Act::RBReleased, routes), Calls{});
  }
  {
    RecordingRoutes routes;
    routes.Settings = true;
    EXPECT_EQ(route(States::Menu, Act::LT, routes), Calls{"SettingsLT"});
    routes.Calls.clear();
    EXPECT_EQ(route(States::Menu, Act::RT, routes), Calls{"SettingsRT"});
  }
}

// Cancel in a menu has two outcomes, chosen by whether the settings are shown. Two panels are
// opened first, so that a wrongly closed one would show in the list.
TEST_F(UIManagerRoutingTest, CancelInMenuSavesSettingsOrPopsTheStack) {
  UIManager::OpenInterface(panels[0]);
  UIManager::OpenInterface(panels[1]);
  GameManager::GameState = States::Menu;
  RecordingRoutes routes;
  routes.Settings = true;
  UIManager::RouteInput(Frame(Act::Cancel), routes);
  // The recorded name has no "close" in it, which means the routing passed false to the OK
  // handler.
  EXPECT_EQ(routes.Calls, std::vector<std::string>{"SettingsOk"});
  EXPECT_EQ(UIManager::_allInterfaces.size(), 2u) << "the settings stay open";

  routes.Settings = false;
  UIManager::RouteInput(Frame(Act::Cancel), routes);
  EXPECT_EQ(UIManager::_allInterfaces, std::vector<engine::Node*>{panels[0]});
  EXPECT_FALSE(panels[1]->ActiveSelf());

  // ResetData closes the top interface on Cancel just as Menu does. C is opened on top of the
  // remaining A, so it is the one to go.
  GameManager::GameState = States::ResetData;
  UIManager::OpenInterface(panels[2]);
  UIManager::RouteInput(Frame(Act::Cancel), routes);
  EXPECT_FALSE(panels[2]->ActiveSelf());
}

TEST_F(UIManagerRoutingTest, OnlyTheFirstActionIsHandledAndBlockedControlsHearNothing) {
  GameManager::GameState = States::Book;
  UIManager::InputFrame all;
  // In the Book state each of these four has a handler of its own: BookReturn, BookSetTitle,
  // BookLB and BookRT. Just the map button's call may appear.
  all.MapButton = all.TitleButton = all.GamepadLB = all.GamepadRT = true;
  RecordingRoutes routes;
  UIManager::RouteInput(all, routes);
  EXPECT_EQ(routes.Calls, std::vector<std::string>{"BookReturn"});

  // Cancel comes first even where it does nothing.
  GameManager::GameState = States::Final;
  routes.Calls.clear();
  // Submit alone would now reach FinalNext. Cancel has no handler in the Final state, yet it still
  // ends the routing, so neither Submit nor the flags left from before are looked at.
  routes.FinalNext = true;
  all.Cancel = all.Submit = true;
  UIManager::RouteInput(all, routes);
  EXPECT_TRUE(routes.Calls.empty());

  GameManager::GameState = States::Game;
  // The same Cancel in the Game state opens the pause menu in the table, so an empty list here is
  // the work of the block alone.
  GameManager::ControlBlocked = true;
  UIManager::RouteInput(Frame(Act::Cancel), routes);
  EXPECT_TRUE(routes.Calls.empty()) << "no pause menu during a fade";
}

}  // namespace
}  // namespace quenwick
