// The help note on the shipped event screen: what the hero panel shows is
// named on hover (after a moment), on a long press and on selection, beside
// the control, inside the screen at every shape, on top and uncut.
#include "game/event/HelpNote.h"

#include <gtest/gtest.h>

#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/event/CardScript.h"
#include "game/event/ItemScript.h"
#include "game/event/UIScript.h"
#include "support/LayoutChecks.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

// Each test here runs once for each shape listed at the end of the suite, and the checks measure
// in screen pixels taken from that shape, so no position is written down for one size.
class HelpNoteTest : public SceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    SceneSetup setup;
    setup.ScreenSize = {static_cast<float>(GetParam().Width), static_cast<float>(GetParam().Height)};
    setup.Settle = 3.0;
    Open(setup);
    // The expected names come from Localize at the moment of the check, so the language is set
    // before any note is shown and the screen gets a tenth of a second to take it in.
    SaveLoadScript::NodesData->Language = "en_US";
    RunFor(0.1);
  }

  // The note is looked up by name on every call. A stored reference would point into the old scene
  // once a test closes it and opens another story, as the three-card test does.
  HelpNote& Help() { return *game->Event.Screen->Find("HelpLayer")->GetBehaviour<HelpNote>(); }
  bool NoteShown() { return Shown(Help().Note); }

  // The note as the player sees it: inside the screen, beside the control,
  // drawn on top, its texts whole.
  void ExpectTheNoteBeside(const engine::Node& control, const std::string& name) {
    // A failed ASSERT here leaves this helper alone; the calling test goes on with its next line.
    ASSERT_TRUE(NoteShown());
    Draw();
    EXPECT_EQ(Help().Name->Content, name);
    const engine::RectF note = OnScreen(*Help().Note);
    const engine::RectF screen{0, 0, Setup().ScreenSize.X, Setup().ScreenSize.Y};
    EXPECT_TRUE(Inside(note, screen)) << note.X << "," << note.Y << " " << note.W << "x" << note.H;
    EXPECT_TRUE(Apart(note, OnScreen(control))) << "beside the control, not over it";
    // What the player reads meanwhile stays in view: the speaker, the
    // speaker's name, the event's text and the cards.
    engine::Node* portrait = game->Event.UI->ScrollHeroPanel->GetNode();
    // Find may come back empty for the ribbon, so the list is checked for null entry by entry
    // below. Cards that are not dealt on this event are in the list too and are skipped there as
    // not shown.
    std::vector<const engine::Node*> kept = {portrait, portrait->Find("NameRibbon"),
                                             game->Event.UI->ScrollPanel->GetNode()};
    for (CardScript* card : game->Event.Cards) kept.push_back(card->GetNode());
    for (const engine::Node* other : kept) {
      ASSERT_NE(other, nullptr);
      if (Shown(other)) {
        EXPECT_TRUE(Apart(note, OnScreen(*other))) << "over " << NameOf(other);
      }
    }
    EXPECT_EQ(CoveredAtCentre(*scene, nullptr, *Help().Note), "");
    EXPECT_FALSE(CutOff(*Help().Name));
    // A note may carry a name without a description, and then there is no second text to measure.
    if (Shown(Help().Description->GetNode())) {
      EXPECT_FALSE(CutOff(*Help().Description));
      // The description's lines end inside the parchment.
      const engine::RectF box = OnScreen(*Help().Description->GetNode());
      // The block height is in layout units and the note's rectangle in pixels, so the drawn width
      // over the laid-out width converts one to the other: a box 300 wide drawn 200 wide gives
      // 2/3, and a block 60 high takes 40 pixels. The comparison below grants one pixel for
      // rounding.
      const float scale = box.W / Help().Description->GetNode()->Layout().Local.W;
      EXPECT_LE(box.Y + Help().Description->Block().Height * scale, note.Y + note.H + 1);
    }
  }
};

TEST_P(HelpNoteTest, AHoveredCharacteristicIsNamedAfterAMomentAndTheNoteGoesWithThePointer) {
  engine::Node* life = game->Event.UI->LifePanel;
  ASSERT_TRUE(Shown(life));
  MovePointer(CentreOf(*life));
  // The two waits bracket the hover delay: nothing may show after 0.2 s, and the note must be
  // there after 0.6 s in all. A delay changed to lie outside that range fails this test.
  RunFor(0.2);
  EXPECT_FALSE(NoteShown()) << "not at once: a pointer passing over shows nothing";
  RunFor(0.4);
  ExpectTheNoteBeside(*life, Localize::getLocalization("CHARACTERISTIC_1"));
  EXPECT_EQ(Help().Description->Content, Localize::getLocalization("CHARACTERISTIC_1_DESCRIPTION"));
  // The pointer goes to the bottom middle, four pixels above the edge and away from the hero
  // panel. Hiding has no delay comparable to showing, so 0.1 s is enough.
  MovePointer({Setup().ScreenSize.X / 2, Setup().ScreenSize.Y - 4});
  RunFor(0.1);
  EXPECT_FALSE(NoteShown());
}

TEST_P(HelpNoteTest, AnItemIsNamedOnALongPressAndWhileSelected) {
  game->Event.UI->AddItem(105);
  RunFor(0.1);
  engine::Node* strip = game->Event.UI->ItemsPanel;
  ASSERT_TRUE(Shown(strip));
  engine::Node* icon = nullptr;
  // The icon is found by its item number and not by its place, so other items in the strip do not
  // matter.
  for (std::size_t i = 0; i < strip->ChildCount(); ++i) {
    auto* item = strip->Child(i)->GetBehaviour<ItemScript>();
    if (item != nullptr && item->GetNum() == 105) icon = strip->Child(i);
  }
  ASSERT_NE(icon, nullptr);
  // The touch must land on the icon itself. If something lay over its centre, the long press would
  // go elsewhere and the failure below would mislead.
  ASSERT_EQ(events->HitTest(CentreOf(*icon)), icon) << "the icon takes the finger";
  TouchDown(CentreOf(*icon));
  RunFor(0.7);
  ExpectTheNoteBeside(*icon, Localize::getLocalization("ITEM_105"));
  EXPECT_EQ(Help().Description->Content, Localize::getLocalization("ITEM_105_DESCRIPTION"));
  TouchUp(CentreOf(*icon));
  RunFor(0.1);
  EXPECT_FALSE(NoteShown()) << "letting go puts it away";

  // Selection shows the note without the wait that hovering needs, hence the short run of 0.05 s.
  events->SetSelected(icon);
  RunFor(0.05);
  ExpectTheNoteBeside(*icon, Localize::getLocalization("ITEM_105"));
  events->SetSelected(nullptr);
  RunFor(0.05);
  EXPECT_FALSE(NoteShown());
}

// Three cards leave the least room round the hero panel; the notes of a
// characteristic row and of an item still find it, in every font, the
// longest text taking a narrower shape beside the control.
TEST_P(HelpNoteTest, WithThreeCardsTheNotesKeepOffTheSpeakerTheTextAndTheCards) {
  StoryFolder story;
  story.Hero("37;1$37;2")
      .Table("items.txt", {"101"})
      .Text("CHARACTERISTIC_1", "Health")
      .Text("CHARACTERISTIC_1_DESCRIPTION",
            "How many more blows the road can deal you before the journey ends, and the hero with it.")
      .Text("CHARACTERISTIC_2", "Coins")
      .Text("CHARACTERISTIC_2_DESCRIPTION", "What the hero can pay with.")
      .Text("ITEM_101", "Sealed Letter")
      .Text("ITEM_101_DESCRIPTION", "The charter of the village, to be handed to the archivist before the snow.")
      .Event(1, "2;101");
  for (int a = 1; a <= 3; ++a) story.Answer(1, a).Result(1, a, 10 + a, 1);
  // The scene opened by SetUp has to go before another story opens; the copied setup keeps the
  // screen size of the current shape.
  Close();
  SceneSetup setup = Setup();
  setup.Settle = 3.0;
  OpenStory(story, setup);
  RunFor(0.5);
  // The list can hold cards that are not shown, so the shown ones are counted. With fewer than
  // three the room would not be tight and the test would prove little.
  int dealt = 0;
  for (CardScript* card : game->Event.Cards) dealt += Shown(card->GetNode()) ? 1 : 0;
  ASSERT_EQ(dealt, 3);
  ASSERT_GE(game->Event.UI->Parameters.size(), 2u);
  engine::Node* row = game->Event.UI->Parameters[0];
  ASSERT_TRUE(Shown(row)) << "two characteristics show a row each";
  engine::Node* strip = game->Event.UI->ItemsPanel;
  ASSERT_TRUE(Shown(strip));
  ASSERT_GE(strip->ChildCount(), 1u);
  engine::Node* icon = strip->Child(0);
  for (int font = 0; font < 3; ++font) {
    SCOPED_TRACE(font);
    SaveLoadScript::NodesData->FontNum = font;
    MovePointer(CentreOf(*row));
    RunFor(0.6);
    ExpectTheNoteBeside(*row, "Health");
    MovePointer(CentreOf(*icon));
    RunFor(0.6);
    ExpectTheNoteBeside(*icon, "Sealed Letter");
    // Parking the pointer puts the note away, so the next font starts from a hidden note.
    MovePointer({Setup().ScreenSize.X / 2, Setup().ScreenSize.Y - 4});
    RunFor(0.1);
  }
}

TEST_P(HelpNoteTest, ANameTheStoryLacksShowsNoNote) {
  engine::Node* life = game->Event.UI->LifePanel;
  // Show is called directly, without pointer or delay, so a missing note can come from the unknown
  // keys alone.
  Help().Show(*life, "CHARACTERISTIC_77", "CHARACTERISTIC_77_DESCRIPTION");
  RunFor(0.05);
  EXPECT_FALSE(NoteShown());
}

// Two shapes share 16:9 at different scales, 1280x720 being two thirds of 1920x1080; the others
// are narrower (4:3) and wider (about 2.37:1). The name of the shape becomes the ending of the
// test's name.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, HelpNoteTest,
                         ::testing::Values(Shape{"Wide", 1920, 1080}, Shape{"Small", 1280, 720},
                                           Shape{"FourByThree", 1440, 1080}, Shape{"UltraWide", 2560, 1080}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
