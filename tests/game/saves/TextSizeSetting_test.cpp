// The text size row of the settings: its three steps stepped through by the
// keys and the arrows, every text of the program growing at once as far as its
// box holds it, nothing cut at the largest step, and the step kept in the
// profile across a restart.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/menus/SettingsScript.h"
#include "game/saves/PanelsTest.h"
#include "game/shell/TextSize.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

class TextSizeSettingTest : public PanelsTest {
 protected:
  SettingsParts& Parts() { return game->SettingsScreen; }
  NodesDataV1& Profile() { return *SaveLoadScript::NodesData; }
  void OpenScreenTab() {
    game->Menus.Settings->Press();
    RunFor(0.1);
    Parts().Tabs[2]->SetIsOn(true);
    RunFor(0.1);
  }
  engine::Text* Value() { return Parts().TextSize->GetNode()->Find("Value")->GetBehaviour<engine::Text>(); }
  engine::Text* Label() { return Parts().TextSize->GetNode()->Find("Label")->GetBehaviour<engine::Text>(); }
  void Hold(SDL_Scancode key) {
    input.Devices.FeedKey(key, true);
    RunFor(0.04);
    input.Devices.FeedKey(key, false);
    RunFor(0.04);
  }
  // Every shown text under a node that does not fit its box.
  std::vector<std::string> CutTexts(engine::Node* root) {
    std::vector<std::string> cut;
    auto walk = [&](auto&& self, engine::Node* node) -> void {
      if (!node->ActiveSelf()) return;
      auto* text = node->GetBehaviour<engine::TextGraphic>();
      if (text != nullptr && !text->Content.empty() && CutOff(*text))
        cut.push_back(NameOf(node) + ": " + text->Content);
      for (std::size_t i = 0; i < node->ChildCount(); ++i) self(self, node->Child(i));
    };
    walk(walk, root);
    return cut;
  }
};

TEST_F(TextSizeSettingTest, TheRowStepsRoundTheThreeSizesAndEveryTextFollowsAtOnce) {
  Open();
  OpenScreenTab();
  ASSERT_TRUE(Shown(Parts().TextSize->GetNode()));
  Draw();
  EXPECT_EQ(Value()->Content, "As written");
  const int written = Label()->ResolvedFontSize();
  EXPECT_FLOAT_EQ(engine::TextGraphic::TextScale, 1.0f);

  events->SetSelected(Parts().TextSize->GetNode());
  Hold(SDL_SCANCODE_RIGHT);
  Draw();
  EXPECT_EQ(Profile().TextSize, 1);
  EXPECT_EQ(Value()->Content, "Large");
  EXPECT_FLOAT_EQ(engine::TextGraphic::TextScale, TextSize::SCALES[1]);
  EXPECT_GT(Label()->ResolvedFontSize(), written) << "the row's own label grows";

  Parts().TextSize->Press();  // the row itself steps forward
  RunFor(0.04);
  EXPECT_EQ(Profile().TextSize, 2);
  EXPECT_EQ(Value()->Content, "Largest");
  Draw();
  EXPECT_EQ(CutTexts(Parts().Screen), std::vector<std::string>{}) << "nothing cut at the largest size";

  Hold(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Profile().TextSize, 0) << "round from the largest to the written size";
  Hold(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Profile().TextSize, 2) << "and back round";
}

TEST_F(TextSizeSettingTest, TheSizeIsKeptInTheProfileAcrossARestart) {
  Open();
  OpenScreenTab();
  events->SetSelected(Parts().TextSize->GetNode());
  Hold(SDL_SCANCODE_RIGHT);
  Parts().Ok->Press();
  RunFor(0.1);

  Restart();
  RunFor(0.1);
  EXPECT_EQ(Profile().TextSize, 1);
  EXPECT_FLOAT_EQ(engine::TextGraphic::TextScale, TextSize::SCALES[1]);
  OpenScreenTab();
  EXPECT_EQ(Value()->Content, "Large");
}

TEST(TextSizeStepsTest, AStepOutOfRangeIsTheWrittenSize) {
  EXPECT_FLOAT_EQ(TextSize::ScaleOf(0), 1.0f);
  EXPECT_FLOAT_EQ(TextSize::ScaleOf(2), TextSize::SCALES[2]);
  EXPECT_FLOAT_EQ(TextSize::ScaleOf(3), 1.0f);
  EXPECT_FLOAT_EQ(TextSize::ScaleOf(-1), 1.0f);
}

}  // namespace
}  // namespace quenwick::testing
