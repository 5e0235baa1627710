// An item's name on a result face reads at every shape, in each language and
// font: a name of one long word, two to a face of three cards, is broken
// with a hyphen within its slot rather than shrunk below the smallest label
// the screen uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedScreen.h"
#include "core/save/SaveLoadScript.h"
#include "engine/ui/Text.h"
#include "game/event/CardScript.h"
#include "support/LayoutChecks.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

// ART's smallest interface label, at the 1920x1080 reference.
constexpr float SMALLEST_LABEL = 22.0f;

class ItemNamesTest : public ShippedScreenTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    // Event 1 deals three answers; the first gives two items of one long word each.
    story.Hero()
        .Table("items.txt", {"101", "102"})
        .Table("localization_items.txt",
               {"LocalizeString\ten_US\tru_RU", "ITEM_101\tStormlanternkeeperstone\tДостопримечательность",
                "ITEM_102\tMoonwellwatersilverflask\tВысокопревосходительство"})
        .Event(1);
    for (int a = 1; a <= 3; ++a) story.Answer(1, a).Result(1, a, 10 + a, 1, a == 1 ? "2;101$2;102" : "", "", true);
    ContentFolder = story.Write();
    Window = {static_cast<float>(GetParam().Width), static_cast<float>(GetParam().Height)};
    ShippedScreenTest::SetUp();
    ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
  }

  // The reference pixels one of the screen's pixels stands for.
  float ReferenceScale() {
    const engine::Node& screen = *game->Event.Screen;
    return OnScreen(screen).W / screen.Layout().Local.W;
  }

  StoryFolder story;
};

TEST_P(ItemNamesTest, ALongOneWordNameBreaksInItsSlotAndStaysReadable) {
  const std::string languages[] = {"en_US", "ru_RU"};
  for (const std::string& language : languages) {
    for (int font = 0; font < 3; ++font) {
      SCOPED_TRACE(language + " font " + std::to_string(font));
      SaveLoadScript::NodesData->Language = language;
      SaveLoadScript::NodesData->FontNum = font;
      int dealt = 0;
      for (CardScript* card : game->Event.Cards) dealt += Shown(card->GetNode()) ? 1 : 0;
      ASSERT_EQ(dealt, 3);
      CardScript* card = CardOf(1);
      Pick(card);
      ASSERT_TRUE(Shown(card->Result));
      MovePointer({2, Window.Y - 2});
      RunFor(0.5);
      Drawn();

      for (std::size_t slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(Shown(card->ItemImages[slot]->GetNode()));
        const engine::Text& name = *card->ItemNames[slot];
        const engine::Node& node = *name.GetNode();
        // The size it is drawn at, in reference pixels.
        const float drawn =
            static_cast<float>(name.ResolvedFontSize()) * OnScreen(node).H / node.Layout().Local.H / ReferenceScale();
        EXPECT_GE(drawn + 0.01f, SMALLEST_LABEL) << name.Content;
        EXPECT_FALSE(CutOff(name)) << name.Content;
        const engine::TextBlock& block = name.Block();
        EXPECT_LE(block.Width, node.Layout().Local.W + 0.5f);
        // The kind of change over the name, broken in two with a hyphen.
        EXPECT_GE(block.LineCount, 3) << name.Content;
        bool hyphen = false;
        for (const engine::PlacedRun& run : block.Runs) hyphen = hyphen || run.Text.ends_with("-");
        EXPECT_TRUE(hyphen) << name.Content;
        EXPECT_TRUE(Inside(OnScreen(node), OnScreen(*card->GetNode())));
      }
      EXPECT_TRUE(Apart(OnScreen(*card->ItemNames[0]->GetNode()), OnScreen(*card->ItemNames[1]->GetNode())));
      Close();
      Open(Setup());
      RunFor(0.1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ItemNamesTest,
                         ::testing::Values(Shape{"Wide", 1920, 1080}, Shape{"Small", 1280, 720},
                                           Shape{"FourByThree", 1440, 1080}, Shape{"UltraWide", 2560, 1080}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
