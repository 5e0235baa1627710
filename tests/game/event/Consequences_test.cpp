// The consequences of a seen result on the shipped event screen: the button
// on the card's answer face, the panel it holds open over the card, by the
// mouse, a finger and the pad, and what the panel lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/CardScript.h"
#include "game/event/ConsequencePrefab.h"
#include "game/event/UIScript.h"
#include "support/LayoutChecks.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

// Event 1 deals the toll road (answer 11, result 101 with the given effects
// and text) and the old road (answer 12, result 102, nothing the panel lists),
// and comes back to itself.
void WriteTwoRoads(StoryFolder& story, const std::string& tollEffects, const std::string& tollText) {
  story.Table("characteristics.txt", {"1\t1\t5\t0", "2\t0\t5\t0"})
      .Table("characters.txt", {"1\t1"})
      .Table("items.txt", {"17"})
      .Table("events.txt", {"1\t1\t\t0\t1\t0\t\t"})
      .Table("answers.txt", {"1\t11\tCard_key\t0\t\t", "1\t12\tCard_road\t0\t\t"})
      .Table("results.txt", {"1\t11\t101\t1\t\t" + tollEffects, "1\t12\t102\t1\t\t10;1"})
      .Table("paths.txt", {"1\t1\t\t"})
      .Text("EVENT_1", "Two roads.")
      .Text("EVENT_1_ANSWER_11", "The toll road")
      .Text("EVENT_1_ANSWER_12", "The old road")
      .Text("EVENT_1_RESULT_101", tollText)
      .Text("EVENT_1_RESULT_102", "Nothing happens.")
      .Text("ITEM_17", "Toll token");
}

// The toll road's result takes three points of characteristic 2 and gives
// item 17.
class ConsequencesPanelTest : public SceneTest {
 protected:
  void SetUp() override {
    WriteTwoRoads(story, "1;-2003$2;17", "The toll is steep.");
    OpenStory(story);
    ASSERT_EQ(GameManager::CurrentEventNum, 1);
    // The setting that lets a player see what a known answer does.
    SaveLoadScript::NodesData->ShowResults = true;
  }

  engine::Node* Panel() { return game->Event.UI->GetConsequencesPanel(); }
  std::vector<ConsequencePrefab*> ShownEntries() {
    std::vector<ConsequencePrefab*> shown;
    engine::Node* grid = game->Event.UI->ConsequencesParent;
    for (std::size_t i = 2; i < grid->ChildCount(); ++i) {
      if (grid->Child(i)->ActiveSelf()) shown.push_back(grid->Child(i)->GetBehaviour<ConsequencePrefab>());
    }
    return shown;
  }

  // Picks the toll road with the mouse and comes back to event 1, which now
  // deals a card whose result the player has seen.
  void SeeTheTollRoad() {
    CardScript* toll = CardOf(11);
    ASSERT_NE(toll, nullptr);
    Click(CentreOf(*toll->GetNode()));
    RunFor(1.5);
    ASSERT_TRUE(toll->GetIsResult());
    Click(CentreOf(*game->Event.UI->NextEventBtn));
    RunFor(3.0);
    ASSERT_EQ(GameManager::CurrentEventNum, 1);
    ASSERT_TRUE(Shown(game->Event.UI->CardButtonsGO)) << "the cards can be picked again";
    ASSERT_NE(CardOf(11), nullptr);
    ASSERT_FALSE(CardOf(11)->GetIsResult());
  }

  // The panel is up over the upper half of the card, on top of everything
  // there, listing the result's three losses and its item.
  void ExpectThePanelOver(const CardScript& card) {
    ASSERT_TRUE(Shown(Panel()));
    Draw();
    const engine::RectF cardBox = OnScreen(*card.GetNode());
    const engine::Vec2 centre = ScreenCentre(*Panel());
    EXPECT_NEAR(centre.X, cardBox.X + cardBox.W / 2, 2.0f);
    EXPECT_GT(centre.Y, cardBox.Y);
    EXPECT_LT(centre.Y, cardBox.Y + cardBox.H / 2);
    EXPECT_TRUE(Inside(OnScreen(*Panel()), {cardBox.X - 20, cardBox.Y - 20, cardBox.W + 40, cardBox.H / 2 + 40}));
    EXPECT_EQ(CoveredAtCentre(*scene, nullptr, *Panel()), "");

    const std::vector<ConsequencePrefab*> entries = ShownEntries();
    ASSERT_EQ(entries.size(), 4u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(entries[i]->ConsequenceImage->Picture, game->Canvas->GetIconsCharacteristicsRemove(1));
      EXPECT_FALSE(DrawnBy(*entries[i]->ConsequenceImage->GetNode()).empty()) << "loss icon " << i;
    }
    EXPECT_EQ(entries[3]->ConsequenceText->Content, "Toll token");
    EXPECT_FALSE(Shown(entries[3]->RedCross));
    for (ConsequencePrefab* entry : entries) EXPECT_TRUE(Inside(OnScreen(*entry->GetNode()), OnScreen(*Panel())));
  }

  StoryFolder story;
};

TEST_F(ConsequencesPanelTest, AnUnseenResultShowsNoButtonAndASeenOneShowsItsButtonOnTopOfItsCard) {
  ASSERT_NE(CardOf(11), nullptr);
  EXPECT_FALSE(Shown(CardOf(11)->GetConsequencesButton()));
  EXPECT_FALSE(Shown(CardOf(12)->GetConsequencesButton()));

  SeeTheTollRoad();
  CardScript* toll = CardOf(11);
  engine::Node* button = toll->GetConsequencesButton();
  ASSERT_TRUE(Shown(button));
  Draw();
  EXPECT_FALSE(DrawnBy(*button).empty());
  EXPECT_EQ(CoveredAtCentre(*scene, events.get(), *button), "");
  EXPECT_TRUE(Inside(OnScreen(*button), OnScreen(*toll->AnswerImage->GetNode())));
  // A result whose effects the panel would not list keeps its card plain.
  EXPECT_FALSE(Shown(CardOf(12)->GetConsequencesButton()));
  EXPECT_FALSE(Shown(Panel()));
}

TEST_F(ConsequencesPanelTest, TheMouseHoldsThePanelOpenWithoutPickingTheCard) {
  SeeTheTollRoad();
  CardScript* toll = CardOf(11);
  const engine::Vec2 button = CentreOf(*toll->GetConsequencesButton());
  MovePointer(button);
  EXPECT_TRUE(toll->CardHovered()) << "over its button the card is still the one pointed at";
  PointerDown(button);
  RunFor(0.5);
  ExpectThePanelOver(*toll);
  EXPECT_TRUE(toll->CardHovered());
  PointerUp(button);
  RunFor(1.0);
  EXPECT_FALSE(Shown(Panel()));
  EXPECT_FALSE(toll->GetIsResult()) << "holding the button is no pick";
  EXPECT_FALSE(Shown(game->Event.UI->NextEventBtn));
  EXPECT_TRUE(Shown(game->Event.UI->CardButtonsGO));

  // A click elsewhere on the card still picks it.
  Click(CentreOf(*toll->AnswerText->GetNode()));
  RunFor(1.5);
  EXPECT_TRUE(toll->GetIsResult());
  EXPECT_FALSE(Shown(toll->GetConsequencesButton())) << "the result face has no button";
}

TEST_F(ConsequencesPanelTest, AFingerHoldsThePanelOpenAndLiftingItClosesIt) {
  SeeTheTollRoad();
  CardScript* toll = CardOf(11);
  const engine::Vec2 button = CentreOf(*toll->GetConsequencesButton());
  TouchDown(button);
  RunFor(0.3);
  ExpectThePanelOver(*toll);
  TouchUp(button);
  RunFor(0.5);
  EXPECT_FALSE(Shown(Panel()));
  EXPECT_FALSE(toll->GetIsResult());
}

TEST_F(ConsequencesPanelTest, ThePadsShoulderHoldsThePanelOpenOverTheHighlightedCard) {
  SeeTheTollRoad();
  CardScript* toll = CardOf(11);
  // The player leaves the mouse for the pad.
  MovePointer({4, 4});
  // A first press highlights the first card, the toll road here; the d-pad walks the row.
  PressPad("a");
  for (int press = 0; press < 3 && GameManager::HoveredCardNum != toll->CardNum - 1; ++press) PressPad("dpleft");
  ASSERT_EQ(GameManager::HoveredCardNum, toll->CardNum - 1);
  ASSERT_TRUE(toll->CardHovered());
  HoldPad("rightshoulder");
  RunFor(0.3);
  ExpectThePanelOver(*toll);
  ReleasePad("rightshoulder");
  RunFor(0.3);
  EXPECT_FALSE(Shown(Panel()));
  EXPECT_FALSE(toll->GetIsResult());

  // Over the card whose result is unseen the shoulder opens nothing.
  CardScript* old = CardOf(12);
  for (int press = 0; press < 3 && GameManager::HoveredCardNum != old->CardNum - 1; ++press) PressPad("dpright");
  ASSERT_EQ(GameManager::HoveredCardNum, old->CardNum - 1);
  HoldPad("rightshoulder");
  EXPECT_FALSE(Shown(Panel()));
  ReleasePad("rightshoulder");
}

// The card picked by the mouse is no longer the one pointed at: on the next
// event the keys start from no highlight, as they would had the mouse never
// been used.
TEST_F(ConsequencesPanelTest, AfterAMousePickTheFirstKeyPressOnlyHighlights) {
  SeeTheTollRoad();
  for (CardScript* card : game->Event.Cards) EXPECT_FALSE(card->CardHovered()) << "card " << card->CardNum;
  Press("Return");
  EXPECT_EQ(GameManager::HoveredCardNum, 0);
  EXPECT_FALSE(CardOf(11)->GetIsResult());
  RunFor(1.0);
  EXPECT_FALSE(CardOf(11)->GetIsResult()) << "the first press picked the card";
}

// The toll's result is seen: its card's button opens the panel, drawn, and
// the entries it shows are handed back.
class SeenTollTest : public SceneTest {
 protected:
  void OpenTollPanel(std::vector<ConsequencePrefab*>& shown) {
    CardScript* toll = CardOf(11);
    ASSERT_NE(toll, nullptr);
    engine::Node* button = toll->GetConsequencesButton();
    ASSERT_TRUE(Shown(button));
    PointerDown(CentreOf(*button));
    RunFor(0.3);
    ASSERT_TRUE(Shown(game->Event.UI->GetConsequencesPanel()));
    Draw();
    engine::Node* grid = game->Event.UI->ConsequencesParent;
    for (std::size_t i = 2; i < grid->ChildCount(); ++i) {
      if (grid->Child(i)->ActiveSelf()) shown.push_back(grid->Child(i)->GetBehaviour<ConsequencePrefab>());
    }
  }
};

// A seen result that takes 999 points: the panel gives the change one row of
// icons, the last labelled with the points it stands for, whole in the panel.
class HugeConsequencesTest : public SeenTollTest {
 protected:
  void SetUp() override {
    WriteTwoRoads(story, "1;-2999$2;17", "The toll takes everything.");
    OpenStory(story);
    SaveLoadScript::NodesData->ShowResults = true;
    SaveLoadScript::NodesData->OpenedResults->push_back(101);
    game->Event.UI->RefreshSeenMarks();
    RunFor(0.2);
  }
  StoryFolder story;
};

TEST_F(HugeConsequencesTest, AHugeChangeTakesOneRowEndingInItsCount) {
  std::vector<ConsequencePrefab*> shown;
  ASSERT_NO_FATAL_FAILURE(OpenTollPanel(shown));
  CardScript* toll = CardOf(11);
  engine::Node* button = toll->GetConsequencesButton();
  engine::Node* panel = game->Event.UI->GetConsequencesPanel();
  engine::Node* grid = game->Event.UI->ConsequencesParent;
  EXPECT_LE(grid->ChildCount(), 2u + UIScript::CONSEQUENCE_ICONS_MAX + 1) << "no entry a point";
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(UIScript::CONSEQUENCE_ICONS_MAX) + 1);
  const std::size_t last = UIScript::CONSEQUENCE_ICONS_MAX - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    EXPECT_EQ(shown[i]->ConsequenceImage->Picture, game->Canvas->GetIconsCharacteristicsRemove(1));
    EXPECT_FALSE(DrawnBy(*shown[i]->ConsequenceImage->GetNode()).empty()) << "icon " << i;
    EXPECT_FALSE(Shown(shown[i]->ConsequenceText->GetNode())) << "entry " << i;
    EXPECT_EQ(Shown(shown[i]->CountText->GetNode()), i == last) << "entry " << i;
  }
  engine::Text* count = shown[last]->CountText;
  EXPECT_TRUE(Shown(count->GetNode()));
  EXPECT_EQ(count->Content, "x " + std::to_string(999 - UIScript::CONSEQUENCE_ICONS_MAX + 1));
  EXPECT_FALSE(DrawnBy(*count->GetNode()).empty()) << "the count is drawn";
  EXPECT_FALSE(CutOff(*count));
  EXPECT_EQ(shown.back()->ConsequenceText->Content, "Toll token");
  // One row for the change, the item after it, all inside the panel and the panel on the screen.
  const engine::RectF first = OnScreen(*shown.front()->GetNode());
  EXPECT_NEAR(OnScreen(*shown[last]->GetNode()).Y, first.Y, 0.5f);
  for (ConsequencePrefab* entry : shown) {
    EXPECT_TRUE(Inside(OnScreen(*entry->GetNode()), OnScreen(*panel))) << entry->GetNode()->Name;
  }
  EXPECT_TRUE(Inside(OnScreen(*count->GetNode()), OnScreen(*panel)));
  EXPECT_TRUE(Inside(OnScreen(*panel), {0, 0, Setup().ScreenSize.X, Setup().ScreenSize.Y}));
  EXPECT_EQ(CoveredAtCentre(*scene, nullptr, *panel), "");
  PointerUp(CentreOf(*button));
  RunFor(0.3);
  EXPECT_FALSE(Shown(panel));
  EXPECT_FALSE(toll->GetIsResult());
}

// Where a drawn command lands on the screen.
engine::RectF DrawnBox(const engine::DrawCommand& command) {
  const engine::Vec2 a = command.Transform.Apply({command.Rect.X, command.Rect.Y});
  const engine::Vec2 b = command.Transform.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

// The pixel size a text command is rasterised at on the screen.
float DrawnTextSize(const engine::DrawCommand& command) {
  return static_cast<float>(command.Size) * std::sqrt(std::abs(command.Transform.Determinant()));
}

// Everything a node and what it holds draw this frame.
void CollectDrawn(const engine::Node& node, std::vector<std::pair<const engine::Node*, engine::DrawCommand>>& out) {
  if (!node.ActiveInHierarchy()) return;
  for (const engine::DrawCommand& command : DrawnBy(node)) out.emplace_back(&node, command);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectDrawn(*node.Child(i), out);
}

// A seen result listing up to and more than the panel's two rows of five, on
// three dealt cards (the smaller three-card scale) at the smallest screen.
struct CrowdedCase {
  const char* Name;
  std::string Effects;
  // What the panel then shows: entries, rows, "x N" counts in order, and
  // the "+N" of the last entry (0 without one).
  std::size_t Entries;
  int Rows;
  std::vector<std::string> Counts;
  int More;
};

void PrintTo(const CrowdedCase& c, std::ostream* os) { *os << c.Name; }

std::string Items(int first, int count) {
  std::string effects;
  for (int item = first; item < first + count; ++item) effects += "$2;" + std::to_string(item);
  return effects;
}

class CrowdedConsequencesTest : public SeenTollTest, public ::testing::WithParamInterface<CrowdedCase> {
 protected:
  // 1280x720 against the 1920x1080 the layout is drawn for.
  static constexpr float SCALE = 720.0f / 1080.0f;
  // ART's smallest interface text, 22 px at 1920x1080, as drawn here.
  static constexpr float SMALLEST_TEXT = 22 * SCALE;
  // A name at that size on the three-card scale, shrunk no further.
  static constexpr float NAME_TEXT = 22 * 0.9f * SCALE - 0.01f;

  void SetUp() override {
    std::vector<std::string> items;
    for (int item = 20; item < 60; ++item) {
      items.push_back(std::to_string(item));
      story.Text("ITEM_" + std::to_string(item), "Sealed letter " + std::to_string(item));
    }
    // A name of one word too long for its two cells even at the smallest size.
    items.push_back("60");
    story.Text("ITEM_60", "Stormlanternkeeperstonebearer");
    story.Table("characteristics.txt", {"1\t1\t9\t0", "2\t0\t9\t0", "3\t0\t9\t0", "4\t0\t9\t0"})
        .Table("characters.txt", {"1\t1"})
        .Table("items.txt", items)
        .Table("events.txt", {"1\t1\t\t0\t1\t0\t\t"})
        .Table("answers.txt", {"1\t11\tCard_key\t0\t\t", "1\t12\tCard_road\t0\t\t", "1\t13\tCard_road\t0\t\t"})
        .Table("results.txt",
               {"1\t11\t101\t1\t\t" + GetParam().Effects, "1\t12\t102\t1\t\t10;1", "1\t13\t103\t1\t\t10;1"})
        .Table("paths.txt", {"1\t1\t\t"})
        .Text("EVENT_1", "Three roads.")
        .Text("EVENT_1_ANSWER_11", "The toll road")
        .Text("EVENT_1_ANSWER_12", "The old road")
        .Text("EVENT_1_ANSWER_13", "The river road")
        .Text("EVENT_1_RESULT_101", "The toll is everything.")
        .Text("EVENT_1_RESULT_102", "Nothing happens.")
        .Text("EVENT_1_RESULT_103", "Nothing happens.");
    SceneSetup setup;
    setup.ScreenSize = {1280, 720};
    OpenStory(story, setup);
    SaveLoadScript::NodesData->ShowResults = true;
    SaveLoadScript::NodesData->OpenedResults->push_back(101);
    game->Event.UI->RefreshSeenMarks();
    RunFor(0.2);
  }
  StoryFolder story;
};

TEST_P(CrowdedConsequencesTest, ThePanelHoldsEveryEntryInsideItsBoxOnTheCard) {
  const CrowdedCase& want = GetParam();
  std::vector<ConsequencePrefab*> shown;
  ASSERT_NO_FATAL_FAILURE(OpenTollPanel(shown));
  CardScript* toll = CardOf(11);
  engine::Node* button = toll->GetConsequencesButton();
  engine::Node* panel = game->Event.UI->GetConsequencesPanel();
  ASSERT_EQ(shown.size(), want.Entries);
  EXPECT_EQ(game->Event.UI->ConsequenceRows(), want.Rows);

  // The panel stands on its own card and on the screen, on top at its middle.
  const engine::RectF box = OnScreen(*panel);
  const engine::RectF card = OnScreen(*toll->GetNode());
  ASSERT_NEAR(box.W, 500 * 0.9f * SCALE, 1.0f) << "three cards are dealt at 0.9";
  EXPECT_NEAR(box.H, (48.0f + 136.0f * static_cast<float>(want.Rows)) * 0.9f * SCALE, 1.0f) << "as tall as its rows";
  EXPECT_TRUE(Inside(box, card)) << "panel " << box.Y << ".." << box.Y + box.H << " card " << card.Y << ".."
                                 << card.Y + card.H;
  EXPECT_TRUE(Inside(box, {0, 0, 1280, 720}));
  EXPECT_EQ(CoveredAtCentre(*scene, nullptr, *panel), "");

  // Nothing the panel draws lies outside its box.
  std::vector<std::pair<const engine::Node*, engine::DrawCommand>> drawn;
  CollectDrawn(*panel, drawn);
  ASSERT_FALSE(drawn.empty());
  for (const auto& [node, command] : drawn) {
    if (command.Kind == engine::DrawKind::Text) continue;  // a text's own box is checked below
    EXPECT_TRUE(Inside(DrawnBox(command), box)) << NameOf(node);
  }

  // Every entry is drawn whole, in the panel and on top: its icon, or its "+N".
  std::vector<std::string> counts;
  int more = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    ConsequencePrefab* entry = shown[i];
    EXPECT_TRUE(Inside(OnScreen(*entry->GetNode()), box)) << "entry " << i;
    if (Shown(entry->MoreText->GetNode())) {
      EXPECT_EQ(i + 1, shown.size()) << "only the last entry counts the rest";
      more = std::stoi(entry->MoreText->Content.substr(1));
      const std::vector<engine::DrawCommand> text = DrawnBy(*entry->MoreText->GetNode());
      ASSERT_FALSE(text.empty());
      for (const engine::DrawCommand& command : text) EXPECT_GE(DrawnTextSize(command), SMALLEST_TEXT);
      EXPECT_FALSE(CutOff(*entry->MoreText));
      EXPECT_EQ(CoveredAtCentre(*scene, nullptr, *entry->MoreText->GetNode()), "") << "entry " << i;
      continue;
    }
    engine::Node* icon = entry->ConsequenceImage->GetNode();
    ASSERT_TRUE(Shown(icon)) << "entry " << i;
    EXPECT_FALSE(DrawnBy(*icon).empty()) << "entry " << i;
    EXPECT_EQ(CoveredAtCentre(*scene, nullptr, *icon), "") << "entry " << i;
    for (engine::Text* text : {entry->ConsequenceText, entry->CountText}) {
      if (!Shown(text->GetNode())) continue;
      EXPECT_FALSE(CutOff(*text)) << "entry " << i << " " << text->Content;
      EXPECT_TRUE(Inside(OnScreen(*text->GetNode()), box)) << "entry " << i;
    }
    if (Shown(entry->ConsequenceText->GetNode())) {
      const std::vector<engine::DrawCommand> text = DrawnBy(*entry->ConsequenceText->GetNode());
      ASSERT_FALSE(text.empty()) << "the name is drawn";
      for (const engine::DrawCommand& command : text) {
        EXPECT_GE(DrawnTextSize(command), NAME_TEXT) << entry->ConsequenceText->Content << " is readable";
      }
    }
    if (Shown(entry->CountText->GetNode())) {
      counts.push_back(entry->CountText->Content);
      const std::vector<engine::DrawCommand> text = DrawnBy(*entry->CountText->GetNode());
      ASSERT_FALSE(text.empty()) << "the count is drawn";
      for (const engine::DrawCommand& command : text) {
        EXPECT_GE(DrawnTextSize(command), SMALLEST_TEXT) << entry->CountText->Content << " is readable";
      }
    }
  }
  EXPECT_EQ(counts, want.Counts);
  EXPECT_EQ(more, want.More);
  PointerUp(CentreOf(*button));
}

// Three losses and an item (two cells, for its name) fill one row; 3 + 8
// losses and gains (one icon a point) with two items make 13 entries on three
// rows; 5 + 5 losses with ten items would take six, so each change takes one
// icon with its count, and the items that do not fit end in how many more;
// four changes of nine points with four items take an icon a change; 30
// items after two changes are mostly counted; an item's name of one long
// word is broken over its two lines rather than cut.
INSTANTIATE_TEST_SUITE_P(
    Results, CrowdedConsequencesTest,
    ::testing::Values(
        CrowdedCase{"FourEntriesTakeOneRow", "1;-1003" + Items(20, 1), 4, 1, {}, 0},
        CrowdedCase{"ThirteenEntriesGrowTwoRows", "1;-1003$1;2008" + Items(20, 2), 13, 3, {}, 0},
        CrowdedCase{
            "TenItemsAfterTwoChangesEndInHowManyMore", "1;-1005$1;-2005" + Items(20, 10), 10, 4, {"x 5", "x 5"}, 3},
        CrowdedCase{"BigChangesTakeAnIconEachWithTheirCount",
                    "1;-1009$1;-2009$1;3009$1;-4009" + Items(20, 4),
                    8,
                    3,
                    {"x 9", "x 9", "x 9", "x 9"},
                    0},
        CrowdedCase{"ThirtyItemsEndInHowManyMore", "1;-1999$1;2002" + Items(20, 30), 10, 4, {"x 999", "x 2"}, 23},
        CrowdedCase{"ALongOneWordNameBreaksOnItsTwoLines", "46;0" + Items(60, 1), 1, 1, {}, 0}),
    [](const ::testing::TestParamInfo<CrowdedCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
