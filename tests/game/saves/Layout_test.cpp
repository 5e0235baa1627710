// The dialogs composed at the screen shapes players have: each box stays on
// the screen, and its controls stay inside it and clear of one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "game/menus/SettingsScript.h"
#include "game/saves/PanelsTest.h"
#include "support/LayoutChecks.h"

namespace quenwick::testing {
namespace {

// Opens dialogs in the built game scene and measures where their parts land at one Shape for each
// test instance. A test calls Shaped() first, so the game comes up with that display size, then
// opens its dialog by a panel call or by button presses. It hands the dialog's screen node and a
// list of controls to Check, which lays the scene out again at the same size and does the
// comparing. Check finds the box by the node name "Box", so a screen passed to it must have one.
class DialogLayoutTest : public PanelsTest, public ::testing::WithParamInterface<Shape> {
 protected:
  // The dialog's box and its direct controls, laid out at the shape.
  void Check(engine::Node* screen, const std::vector<engine::Node*>& controls) {
    // Names the screen in failure messages, since one test may check two dialogs at the same
    // shape.
    SCOPED_TRACE(screen->Name);
    const Shape shape = GetParam();
    scene->Layout({static_cast<float>(shape.Width), static_cast<float>(shape.Height)});
    const engine::RectF window{0, 0, static_cast<float>(shape.Width), static_cast<float>(shape.Height)};
    engine::Node* box = screen->Find("Box");
    // A failed ASSERT returns from Check before the box is dereferenced, but the calling test goes
    // on to its next dialog.
    ASSERT_NE(box, nullptr);
    const engine::RectF boxRect = OnScreen(*box);
    EXPECT_TRUE(Inside(boxRect, window));
    // Centred, whatever the shape.
    EXPECT_NEAR(boxRect.X + boxRect.W / 2, window.W / 2, 1.0f);
    // One unit of slack allows for rounding: at 1080 high, a box centre from 539 to 541 passes.
    EXPECT_NEAR(boxRect.Y + boxRect.H / 2, window.H / 2, 1.0f);
    std::vector<engine::RectF> rects;
    for (engine::Node* control : controls) {
      rects.push_back(OnScreen(*control));
      EXPECT_TRUE(Inside(rects.back(), boxRect)) << control->Path();
    }
    // Starting j at i + 1 takes each pair once and keeps a control from being compared with
    // itself; three controls give three pairs. rects follows the order of controls, so one index
    // serves both.
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        EXPECT_TRUE(Apart(rects[i], rects[j])) << controls[i]->Path() << " and " << controls[j]->Path();
      }
    }
  }
  void Shaped() {
    const Shape shape = GetParam();
    Open([&shape](GameScene& scene) {
      // The size is captured by value because this function outlives Shaped(), whose local the
      // outer lambda only refers to.
      scene.Canvas->DisplaySize = [shape] { return std::pair{shape.Width, shape.Height}; };
    });
  }
};

TEST_P(DialogLayoutTest, TheSlotListAndItsQuestion) {
  Shaped();
  // The mode must stand before the panel opens, because the list takes its title from it.
  GameManager::SaveGameState = SaveStates::Load;
  game->Canvas->OpenPanel(game->SavePanels.SaveList, "SaveGamePanel");
  std::vector<engine::Node*> controls;
  for (engine::Button* slot : game->SavePanels.SlotButtons) controls.push_back(slot->GetNode());
  controls.push_back(game->SavePanels.ListCancel->GetNode());
  controls.push_back(game->SavePanels.SaveList->Find("Box/Title"));
  Check(game->SavePanels.SaveList, controls);

  // The question opens over the list, which is still up; only the question's own controls are
  // compared here.
  game->Canvas->OpenPanel(game->SavePanels.Confirm, "SaveConfirmPanel");
  Check(game->SavePanels.Confirm, {game->SavePanels.Confirm->Find("Box/Question"), game->SavePanels.Yes->GetNode(),
                                   game->SavePanels.No->GetNode()});
}

TEST_P(DialogLayoutTest, TheSettingsOnEachTab) {
  Shaped();
  game->Menus.Settings->Press();
  RunFor(0.1);
  SettingsParts& parts = game->SettingsScreen;
  // With display modes to show, so the display row is measured too.
  parts.Settings->SetResolutions({{1920, 1080, 60.0f}, {1280, 720, 59.94f}}, 0);
  // Pages stand in the same order as parts.Tabs, because one index picks both. For music and sound
  // the parent node is measured, not the control alone.
  const std::vector<std::vector<engine::Node*>> pages{
      {parts.Language->GetNode(), parts.Font->GetNode(), parts.ShowResults->GetNode(), parts.WeatherEffects->GetNode(),
       parts.FonAnimations->GetNode(), parts.ResetData->GetNode()},
      {parts.Music->GetNode()->Parent(), parts.Sound->GetNode()->Parent()},
      {parts.FullScreen->GetNode(), parts.Resolution->GetNode()},
  };
  for (std::size_t tab = 0; tab < pages.size(); ++tab) {
    SCOPED_TRACE(tab);
    parts.Tabs[tab]->SetIsOn(true);
    std::vector<engine::Node*> controls = pages[tab];
    // The tab headers and the Ok button are added to each page's controls, so a page that grows
    // into them fails on its own tab.
    for (engine::Toggle* header : parts.Tabs) controls.push_back(header->GetNode());
    controls.push_back(parts.Ok->GetNode());
    Check(parts.Screen, controls);
  }
}

TEST_P(DialogLayoutTest, TheReset) {
  Shaped();
  game->Menus.Settings->Press();
  RunFor(0.1);
  game->SettingsScreen.ResetData->Press();
  SavePanelParts& parts = game->SavePanels;
  Check(parts.Reset, {parts.Reset->Find("Box/Title"), parts.ResetTitles->GetNode(), parts.ResetMarks->GetNode(),
                      parts.ResetOk->GetNode(), parts.ResetCancel->GetNode()});
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, DialogLayoutTest,
                         ::testing::Values(Shape{"Wide16by9", 1920, 1080}, Shape{"Small16by9", 1280, 720},
                                           Shape{"Old4by3", 1440, 1080}, Shape{"Ultra21by9", 2520, 1080}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
