/*
 * Builds small node trees in a Scene, sets up widgets on them and checks the values they hold, the
 * calls their listeners get, the places layout gives them and the commands they draw. Toggles and
 * the slider are driven through their own methods first, and the slider then through an
 * EventSystem as a player's pointer would. Corners, hit tests and drags work on laid-out
 * rectangles, so those tests call Layout before looking, and again after changing a size. Draw
 * checks go one step further and read the list that BuildDrawList fills.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace quenwick::engine {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  // The toggle is handed back with its checkmark and its group already set, so a test can switch
  // it at once. The checkmark sits on a child node, where its Enabled state can be read apart from
  // the toggle's own.
  Toggle* MakeToggle(Node* parent, const char* name, ToggleGroup* group) {
    Node* node = parent->AddChild(name);
    auto* toggle = node->AddBehaviour<Toggle>();
    Node* mark = node->AddChild("Checkmark");
    toggle->Checkmark = mark->AddBehaviour<Image>();
    toggle->SetGroup(group);
    return toggle;
  }
  void SetUp() override { root->Rect.Fill(); }
  Scene scene;
  // Initialised through scene, so it must stay declared after it.
  Node* root = scene.CreateRoot("Root");
};

TEST_F(WidgetsTest, ToggleGroupKeepsOneOnAndHonoursAllowSwitchOff) {
  auto* group = root->AddBehaviour<ToggleGroup>();
  Toggle* a = MakeToggle(root, "A", group);
  Toggle* b = MakeToggle(root, "B", group);
  std::vector<bool> changes;
  a->OnValueChanged.push_back([&](bool on) { changes.push_back(on); });
  scene.Update();  // before the first frame the checkmarks show each toggle's state
  EXPECT_FALSE(a->Checkmark->Enabled());
  a->SetIsOn(true);
  EXPECT_TRUE(a->Checkmark->Enabled());
  EXPECT_FALSE(b->Checkmark->Enabled());
  b->OnSubmit();
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(a->IsOn());
  // Submitting b switched a off through the group, and a's listener hears of that like any other
  // change: true from SetIsOn, then false.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // The one that is on stays on when the player clicks it again...
  b->OnPointerClick({});
  EXPECT_TRUE(b->IsOn());
  // ...unless the group allows switching everything off.
  group->AllowSwitchOff = true;
  b->OnPointerClick({});
  EXPECT_FALSE(b->IsOn());
  EXPECT_FALSE(group->AnyTogglesOn());
  // Only the listeners are passed over: the count of changes stays at 2, while the group still
  // lists a as on.
  a->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{a}));
  // A non-interactable toggle ignores the player.
  b->SetInteractable(false);
  // b is off here, and a submit turned it on earlier, so staying off can only come from
  // SetInteractable.
  b->OnSubmit();
  EXPECT_FALSE(b->IsOn());
}

// A copied toggle has to point at the copied group, not at the template's. Were the copies still
// tied to the old group, switching B on in the copy would turn off the template's A and leave the
// copy's A alone, which the last two checks rule out.
TEST_F(WidgetsTest, ClonedTogglesJoinTheClonedGroup) {
  Node* templ = root->AddChild("Tabs");
  auto* group = templ->AddBehaviour<ToggleGroup>();
  MakeToggle(templ, "A", group)->SetIsOn(true);
  MakeToggle(templ, "B", group);
  Node* copy = templ->Clone(root);
  auto* copiedGroup = copy->GetBehaviour<ToggleGroup>();
  ASSERT_NE(copiedGroup, group);
  EXPECT_EQ(copiedGroup->Toggles().size(), 2u);
  EXPECT_EQ(copy->Find("B")->GetBehaviour<Toggle>()->Group(), copiedGroup);
  copy->Find("B")->GetBehaviour<Toggle>()->SetIsOn(true);
  EXPECT_FALSE(copy->Find("A")->GetBehaviour<Toggle>()->IsOn());
  EXPECT_TRUE(templ->Find("A")->GetBehaviour<Toggle>()->IsOn());
}

TEST_F(WidgetsTest, SliderClampsRoundsAndFollowsThePointer) {
  Node* node = root->AddChild("Volume");
  node->Rect.Place({100, 100}, {400, 40});
  node->AddBehaviour<Image>();
  Node* fill = node->AddChild("Fill");
  // The fill starts with no width and is stretched by its right anchor alone, which the slider
  // moves to the value's share of the range: 3 of 10 puts it at 0.3.
  fill->Rect.AnchorMin = {0, 0};
  fill->Rect.AnchorMax = {0, 1};
  fill->Rect.Size = {0, 0};
  auto* slider = node->AddBehaviour<Slider>();
  slider->FillRect = fill;
  slider->MaxValue = 10;
  slider->WholeNumbers = true;
  std::vector<float> values;
  slider->OnValueChanged.push_back([&](float v) { values.push_back(v); });
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->Value(), 3.0f);
  EXPECT_FLOAT_EQ(fill->Rect.AnchorMax.X, 0.3f);
  slider->SetValue(42);
  EXPECT_EQ(slider->Value(), 10.0f);
  slider->Step(-1);
  EXPECT_EQ(slider->Value(), 9.0f);
  // Listeners get the value after rounding and clamping: 3.4 arrives as 3, 42 as 10, and the step
  // down from there as 9.
  EXPECT_EQ(values, (std::vector<float>{3, 10, 9}));

  EventSystem events(scene);
  // The pointer's place along the track becomes the value, so the track needs its screen rectangle
  // first. It runs from 100 to 500, and a press at 200 is a quarter of the way, 2.5 out of 10.
  scene.Layout({1920, 1080});
  events.PointerDown({100 + 400 * 0.25f, 120});
  EXPECT_EQ(slider->Value(), 3.0f);  // 2.5 rounds half away from zero
  events.PointerMove({100 + 400 * 0.8f, 120});
  EXPECT_EQ(slider->Value(), 8.0f);
  events.PointerUp({100 + 400 * 0.8f, 120});
  // The release ended the drag. A move still followed would give 1 here.
  events.PointerMove({100 + 400 * 0.1f, 120});
  EXPECT_EQ(slider->Value(), 8.0f);
}

TEST_F(WidgetsTest, HorizontalGroupSpacesChildrenAndSkipsHiddenOnes) {
  Node* strip = root->AddChild("Strip");
  strip->Rect.Place({0, 0}, {500, 100});
  auto* group = strip->AddBehaviour<HorizontalLayoutGroup>();
  group->Spacing = 10;
  group->ChildAlignment = TextAnchor::MiddleCenter;
  Node* a = strip->AddChild("A");
  a->Rect.Size = {100, 50};
  Node* hidden = strip->AddChild("Hidden");
  hidden->SetActive(false);
  Node* b = strip->AddChild("B");
  b->Rect.Size = {60, 80};
  scene.Layout({1920, 1080});
  Vec2 ca[4], cb[4];
  a->ScreenCorners(ca);
  b->ScreenCorners(cb);
  // 100 + 10 + 60 = 170 wide, centred in 500: starts at 165.
  EXPECT_FLOAT_EQ(ca[0].X, 165);
  // Each child is centred by its own height: (100 - 50) / 2 = 25 and (100 - 80) / 2 = 10. B starts
  // at 165 + 100 + 10 = 275, so the hidden node between them adds neither width nor a second gap.
  EXPECT_FLOAT_EQ(ca[0].Y, 25);
  EXPECT_FLOAT_EQ(cb[0].X, 275);
  EXPECT_FLOAT_EQ(cb[0].Y, 10);
}

TEST_F(WidgetsTest, GridFillsRowsByTheConstraintCount) {
  Node* grid = root->AddChild("Grid");
  grid->Rect.Place({10, 20}, {1000, 1000});
  auto* layout = grid->AddBehaviour<GridLayoutGroup>();
  layout->CellSize = {100, 50};
  layout->Spacing = {5, 7};
  layout->Constraint = GridLayoutGroup::Constraints::FixedColumnCount;
  layout->ConstraintCount = 3;
  std::vector<Node*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(grid->AddChild("Cell"));
  scene.Layout({1920, 1080});
  struct Expect {
    int Index;
    float X, Y;
  };
  // A column step is 100 + 5 and a row step 50 + 7. Cell 2 ends the first row at 10 + 2 * 105 =
  // 220; cell 3 opens the second at 20 + 57 = 77, and cell 4 follows it at 115.
  for (const Expect& e : {Expect{0, 10, 20}, Expect{2, 220, 20}, Expect{3, 10, 77}, Expect{4, 115, 77}}) {
    Vec2 c[4];
    cells[e.Index]->ScreenCorners(c);
    EXPECT_FLOAT_EQ(c[0].X, e.X) << e.Index;
    EXPECT_FLOAT_EQ(c[0].Y, e.Y) << e.Index;
    EXPECT_FLOAT_EQ(c[2].X - c[0].X, 100) << e.Index;
  }
  layout->Constraint = GridLayoutGroup::Constraints::Flexible;
  // At 1000 wide all five cells would fit in one row (520), so the grid is narrowed until a fourth
  // column, needing 415, no longer does.
  grid->Rect.Size = {320, 1000};
  scene.Layout({1920, 1080});
  Vec2 c[4];
  cells[3]->ScreenCorners(c);
  EXPECT_FLOAT_EQ(c[0].Y, 77);  // three columns fit in 320: 3 * 100 + 2 * 5
}

TEST_F(WidgetsTest, FadeGroupMultipliesAlphaDownTheTree) {
  Node* panel = root->AddChild("Panel");
  auto* outer = panel->AddBehaviour<FadeGroup>();
  outer->Alpha = 0.5f;
  Node* inner = panel->AddChild("Inner");
  inner->AddBehaviour<FadeGroup>()->Alpha = 0.5f;
  auto* image = inner->AddBehaviour<Image>();
  image->Tint = {1, 0, 0, 0.8f};
  scene.Layout({1920, 1080});
  DrawList list;
  scene.BuildDrawList(list);
  ASSERT_EQ(list.Commands.size(), 1u);
  // The image's own 0.8 is multiplied by both groups, the one on its own node included: 0.8 * 0.5
  // * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(list.Commands[0].Tint.A, 0.2f);
  // At zero the image gives no command at all, not a transparent one. The list is reused, so
  // BuildDrawList must also drop what the last call left in it.
  outer->Alpha = 0;
  scene.BuildDrawList(list);
  EXPECT_TRUE(list.Commands.empty());
}

}  // namespace
}  // namespace quenwick::engine

namespace quenwick::engine {
namespace {

TEST(RectMaskTest, ClipsDrawingAndPointersToTheMaskedRectangle) {
  Scene scene;
  Node* root = scene.CreateRoot("Root");
  root->Rect.Fill();
  Node* window = root->AddChild("Window");
  window->Rect.Place({100, 100}, {200, 50});
  window->AddBehaviour<RectMask>();
  Node* inner = window->AddChild("Inner");
  inner->Rect.Place({0, 0}, {200, 300});
  inner->AddBehaviour<Image>();
  Node* outside = root->AddChild("Outside");
  outside->Rect.Place({0, 0}, {50, 50});
  outside->AddBehaviour<Image>();
  scene.Layout({1920, 1080});
  DrawList list;
  scene.BuildDrawList(list);
  ASSERT_EQ(list.Commands.size(), 2u);
  // Commands come in tree order: Inner's image, then Outside's. The window has no image and adds
  // none.
  EXPECT_TRUE(list.Commands[0].Clipped);
  EXPECT_EQ(list.Commands[0].Clip, (RectF{100, 100, 200, 50}));
  EXPECT_FALSE(list.Commands[1].Clipped);
  EventSystem events(scene);
  EXPECT_EQ(events.HitTest({150, 120}), inner);
  // This point is inside Inner's own rectangle, which reaches down to 400, but below the mask,
  // which ends at 150.
  EXPECT_EQ(events.HitTest({150, 300}), nullptr);
  // A mask shrunk to nothing hides its subtree.
  window->Rect.Size = {200, 0};
  scene.Layout({1920, 1080});
  scene.BuildDrawList(list);
  EXPECT_EQ(list.Commands.size(), 1u);
}

}  // namespace
}  // namespace quenwick::engine
