// The keys and a pad reach the hero panel from the cards on the shipped event
// screen: up from the cards selects the top row, the arrows walk the rows and
// strips, each selected control wears the gold frame and shows its note (on
// top, inside the screen), and down past the panel, Back or Submit hand the
// highlight to the card it came from without picking it or pausing.
#include <cmath>
#include <string>

#include "ShippedScreen.h"
#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/event/HelpNote.h"
#include "game/event/ItemScript.h"
#include "game/scene/Look.h"
#include "game/shell/UINavi.h"
#include "support/LayoutChecks.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

// The buttons of one driver for the four ways, Back and Submit.
struct Driver {
  const char* Name;
  bool Pad;
  const char* Up;
  const char* Down;
  const char* Left;
  const char* Right;
  const char* Back;
  const char* Submit;
};

const Driver KEYS{"Keys", false, "Up", "Down", "Left", "Right", "Escape", "Return"};
const Driver WASD{"Wasd", false, "W", "S", "A", "D", "Escape", "Space"};
const Driver PAD{"Pad", true, "dpup", "dpdown", "dpleft", "dpright", "b", "a"};

struct Case {
  Driver By;
  Shape At;
};

bool Gold(const engine::Color& c) {
  return std::abs(c.R - scene::GOLD.R) < 0.01f && std::abs(c.G - scene::GOLD.G) < 0.01f &&
         std::abs(c.B - scene::GOLD.B) < 0.01f && c.A > 0.99f;
}

// The gold bars of `thickness` (give or take a pixel) drawn along the edges of `box`.
int GoldEdgesAlong(const engine::DrawList& list, const engine::RectF& box, float thickness) {
  int edges = 0;
  for (const engine::DrawCommand& command : list.Commands) {
    if (command.Kind != engine::DrawKind::Fill || !Gold(command.Tint)) continue;
    const engine::Vec2 a = command.Transform.Apply({command.Rect.X, command.Rect.Y});
    const engine::Vec2 b = command.Transform.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
    const engine::RectF bar{std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
    if (std::abs(std::min(bar.W, bar.H) - thickness) > 1.0f || !Inside(bar, box)) continue;
    if (bar.W > box.W * 0.9f || bar.H > box.H * 0.9f) ++edges;
  }
  return edges;
}

class HeroPanelKeysTest : public ShippedScreenTest, public ::testing::WithParamInterface<Case> {
 protected:
  HeroPanelKeysTest() { Window = {static_cast<float>(GetParam().At.Width), static_cast<float>(GetParam().At.Height)}; }

  void SetUp() override {
    ShippedScreenTest::SetUp();
    SaveLoadScript::NodesData->Language = "en_US";
    // Something in each strip, as a hero carries along the road.
    Screen().AddItem(105);
    Screen().AddSkill(13);
    // The player leaves the mouse alone, away from the panel and the cards.
    MovePointer({Window.X / 2, Window.Y - 2});
    RunFor(0.2);
  }

  void Push(const char* button) {
    if (GetParam().By.Pad) {
      PressPad(button);
    } else {
      Press(button);
    }
    RunFor(0.1);
  }

  HelpNote& Help() { return *game->Event.Screen->Find("HelpLayer")->GetBehaviour<HelpNote>(); }
  engine::Node* Selected() { return events->Selected(); }
  CardScript* HoveredCard() {
    for (CardScript* card : game->Event.Cards) {
      if (Shown(card->GetNode()) && card->CardHovered()) return card;
    }
    return nullptr;
  }

  engine::Node* StripIcon(engine::Node* strip, int num) {
    for (std::size_t i = 0; strip != nullptr && i < strip->ChildCount(); ++i) {
      auto* icon = strip->Child(i)->GetBehaviour<ItemScript>();
      if (icon != nullptr && icon->GetNum() == num && Shown(strip->Child(i))) return strip->Child(i);
    }
    return nullptr;
  }

  // Drawn with the gold frame round its own box, the frame on top.
  int FrameEdges(const engine::Node& control) {
    const engine::RectF box = OnScreen(control);
    const float scale = box.W / control.Layout().Local.W;
    return GoldEdgesAlong(Drawn(), box, 4.0f * scale);
  }

  // The control is the selected one, framed, and the note names it beside it,
  // inside the screen, on top and uncut; no card keeps a highlight.
  void ExpectSelected(const engine::Node* control, const std::string& nameKey) {
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(Selected(), control) << "selected: " << NameOf(Selected());
    EXPECT_EQ(HoveredCard(), nullptr) << "the highlight left the cards";
    EXPECT_EQ(FrameEdges(*control), 4) << NameOf(control);
    const UINavi* navi = control->GetBehaviour<UINavi>();
    ASSERT_NE(navi, nullptr);
    ASSERT_NE(navi->Highlight, nullptr);
    const engine::RectF box = OnScreen(*control);
    // The middle of the frame's top edge shows the frame, not what lies over it.
    const std::string top = NameOf(TopmostDrawnAt(*scene, {box.X + box.W / 2, box.Y + 1.0f}));
    EXPECT_NE(top.find("SelectFrame"), std::string::npos) << top;

    ASSERT_TRUE(Shown(Help().Note)) << "no note for " << NameOf(control);
    EXPECT_EQ(Help().Name->Content, Localize::getLocalization(nameKey));
    const engine::RectF note = OnScreen(*Help().Note);
    EXPECT_TRUE(Inside(note, {0, 0, Window.X, Window.Y})) << note.X << "," << note.Y << " " << note.W << "x" << note.H;
    EXPECT_TRUE(Apart(note, box)) << "beside the control, not over it";
    EXPECT_EQ(CoveredAtCentre(*scene, nullptr, *Help().Note), "");
    EXPECT_FALSE(CutOff(*Help().Name));
    if (Shown(Help().Description->GetNode())) {
      EXPECT_FALSE(CutOff(*Help().Description));
    }
  }

  // Nothing of the panel selected or framed, no note, and `card` highlighted again.
  void ExpectBackOn(CardScript* card) {
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Selected(), nullptr) << NameOf(Selected());
    EXPECT_FALSE(Shown(Help().Note));
    EXPECT_EQ(FrameEdges(*Screen().LifePanel), 0);
    EXPECT_EQ(HoveredCard(), card);
    EXPECT_FALSE(card->GetIsResult()) << "coming back picks nothing";
    EXPECT_EQ(GameManager::GameState, States::Game);
  }
};

TEST_P(HeroPanelKeysTest, TheArrowsWalkFromTheCardsThroughThePanelAndBack) {
  const Driver& by = GetParam().By;
  engine::Node* item = StripIcon(Screen().ItemsPanel, 105);
  engine::Node* skill = StripIcon(Screen().SkillsPanel, 13);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(skill, nullptr);

  Push(by.Right);  // the first push highlights a card
  CardScript* card = HoveredCard();
  ASSERT_NE(card, nullptr);

  Push(by.Up);
  ExpectSelected(Screen().LifePanel, "CHARACTERISTIC_1");
  Push(by.Right);
  ExpectSelected(item, "ITEM_105");
  EXPECT_EQ(FrameEdges(*Screen().LifePanel), 0) << "one control framed at a time";
  Push(by.Down);
  ExpectSelected(skill, "SKILL_13");
  EXPECT_EQ(FrameEdges(*item), 0);
  Push(by.Up);
  ExpectSelected(item, "ITEM_105");
  Push(by.Left);
  ExpectSelected(Screen().LifePanel, "CHARACTERISTIC_1");
  // Nothing above the top row: the selection stays.
  Push(by.Up);
  ExpectSelected(Screen().LifePanel, "CHARACTERISTIC_1");

  // Down past the panel's bottom: back on the card it came from.
  Push(by.Down);
  ExpectBackOn(card);
  EXPECT_EQ(FrameEdges(*card->GetNode()), 4);
}

TEST_P(HeroPanelKeysTest, BackAndSubmitReturnToTheCardsWithoutPausingOrPicking) {
  const Driver& by = GetParam().By;
  Push(by.Left);
  CardScript* card = HoveredCard();
  ASSERT_NE(card, nullptr);
  const std::vector<std::string> open = OpenInterfaces();

  Push(by.Up);
  ExpectSelected(Screen().LifePanel, "CHARACTERISTIC_1");
  Push(by.Back);
  ExpectBackOn(card);
  EXPECT_EQ(OpenInterfaces(), open) << "Back in the panel does not pause";

  Push(by.Up);
  Push(by.Right);
  ExpectSelected(StripIcon(Screen().ItemsPanel, 105), "ITEM_105");
  Push(by.Submit);
  RunFor(1.0);
  ExpectBackOn(card);

  // The cards answer as before: Submit now picks the highlighted one.
  Push(by.Submit);
  RunFor(1.5);
  EXPECT_TRUE(card->GetIsResult());
}

TEST_P(HeroPanelKeysTest, AResultFaceLeavesThePanelReachableAndPicksNothingOnTheWayBack) {
  const Driver& by = GetParam().By;
  Push(by.Left);
  CardScript* card = HoveredCard();
  ASSERT_NE(card, nullptr);
  Push(by.Submit);
  RunFor(1.5);
  ASSERT_TRUE(card->GetIsResult());
  ASSERT_TRUE(Shown(Screen().NextEventBtn));
  const int event = GameManager::CurrentEventNum;

  // With the changes on the face, up shows what they did to the hero.
  Push(by.Up);
  ExpectSelected(Screen().LifePanel, "CHARACTERISTIC_1");
  Push(by.Back);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_FALSE(Shown(Help().Note));
  EXPECT_TRUE(Shown(Screen().NextEventBtn)) << "leaving the panel does not move the story on";
  EXPECT_EQ(GameManager::CurrentEventNum, event);
}

// A hero showing characteristics 1 and 3: the rows follow one another with
// no gap for the hidden one, and the keys walk them with the frame on each.
TEST_P(HeroPanelKeysTest, TheShownRowsFollowOneAnotherAndTheKeysWalkThem) {
  const Driver& by = GetParam().By;
  SaveLoadScript::Nodes->VisibleParameters = NewIntList();
  SaveLoadScript::Nodes->VisibleParameters->assign({1, 3});
  Screen().UpdateParameters();
  RunFor(0.05);
  engine::Node* first = Screen().Parameters[0];
  engine::Node* third = Screen().Parameters[2];
  ASSERT_TRUE(Shown(first));
  ASSERT_FALSE(Shown(Screen().Parameters[1]));
  ASSERT_TRUE(Shown(third));
  scene->Layout(Window);
  const engine::RectF top = OnScreen(*first), next = OnScreen(*third);
  const float scale = top.W / first->Layout().Local.W;
  EXPECT_NEAR(next.Y - top.Y, UIScript::PARAMETER_ROW_PITCH * scale, 0.5f) << "no gap for the hidden row";

  Push(by.Left);
  CardScript* card = HoveredCard();
  ASSERT_NE(card, nullptr);
  Push(by.Up);
  ExpectSelected(first, "CHARACTERISTIC_1");
  Push(by.Down);
  ExpectSelected(third, "CHARACTERISTIC_3");
  EXPECT_EQ(FrameEdges(*first), 0);
  Push(by.Down);
  ExpectBackOn(card);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.By.Name) + info.param.At.Name;
}

INSTANTIATE_TEST_SUITE_P(Drivers, HeroPanelKeysTest,
                         ::testing::Values(Case{KEYS, {"Wide", 1920, 1080}}, Case{WASD, {"Small", 1280, 720}},
                                           Case{PAD, {"FourByThree", 1440, 1080}},
                                           Case{PAD, {"UltraWide", 2560, 1080}}),
                         CaseName);

}  // namespace
}  // namespace quenwick::testing
