/*
 * Checks how the EventSystem turns screen points into hits, enter and exit calls and button
 * clicks, and how CanvasScaler works out its scale. The fixture makes a scaled canvas and Box adds
 * image nodes to it; each test then builds its tree, lays the scene out at a chosen screen size
 * and sends pointer positions. Layout has to come after the nodes are placed and before the first
 * hit test. The scaler test at the end needs no scene.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"

namespace quenwick::engine {
namespace {

// Records enter and exit calls in the order they arrive, several nodes sharing one list. The list
// isn't owned and must outlive the calls.
class Hover : public Cloneable<Hover>, public PointerEnterHandler, public PointerExitHandler {
 public:
  explicit Hover(std::vector<std::string>* log) : Log(log) {}
  std::vector<std::string>* Log;
  void OnPointerEnter(const PointerEvent&) override { Log->push_back("enter " + GetNode()->Name); }
  void OnPointerExit(const PointerEvent&) override { Log->push_back("exit " + GetNode()->Name); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  // The rectangle is relative to the parent: a label at (10, 10) in a card at (100, 100) starts at
  // (110, 110) on the canvas. The Image is what gives the node something to hit.
  Node* Box(Node* parent, const char* name, RectF rect) {
    Node* node = parent->AddChild(name);
    node->Rect.Place({rect.X, rect.Y}, {rect.W, rect.H});
    node->AddBehaviour<Image>();
    return node;
  }
  void SetUp() override {
    canvas = scene.CreateRoot("Canvas");
    canvas->Rect.Fill();
    canvas->AddBehaviour<CanvasScaler>();
  }
  Scene scene;
  Node* canvas = nullptr;
  // Takes the scene by reference, so it has to be declared after it.
  EventSystem events{scene};
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, TopmostGraphicInDrawOrderIsHit) {
  Node* back = Box(canvas, "Back", {0, 0, 1920, 1080});
  Node* card = Box(canvas, "Card", {100, 100, 520, 680});
  Node* label = Box(card, "Label", {10, 10, 100, 40});
  label->GetBehaviour<Image>()->RaycastTarget = false;
  scene.Layout({1920, 1080});
  EXPECT_EQ(events.HitTest({50, 50}), back);
  EXPECT_EQ(events.HitTest({200, 200}), card);
  // The point lies inside the label, but the label isn't a raycast target, so the card beneath it
  // is hit.
  EXPECT_EQ(events.HitTest({115, 115}), card);
  // The last sibling is drawn last and so covers the card; no new layout is needed for that.
  back->SetAsLastSibling();
  EXPECT_EQ(events.HitTest({200, 200}), back);
  back->SetActive(false);
  // The card starts at 100 and the canvas has no graphic of its own, so with Back inactive nothing
  // is left at this point.
  EXPECT_EQ(events.HitTest({50, 50}), nullptr);
  // Depends on the last pointer move, not on HitTest, so it stays false until PointerMove is
  // called.
  EXPECT_FALSE(events.IsPointerOverInterface());
  events.PointerMove({200, 200});
  EXPECT_TRUE(events.IsPointerOverInterface());
}

TEST_F(EventSystemTest, HitTestUsesTheScaledReferenceLayout) {
  Node* button = Box(canvas, "Next", {1784, 900, 120, 120});
  scene.Layout({1280, 720});
  // 1784 * 2/3 = 1189.3 ...: the button's reference box maps to two thirds of it.
  EXPECT_EQ(events.HitTest({1190, 601}), button);
  // Divided by 2/3, 1185 is 1777.5 in reference units, just left of the button's edge at 1784.
  EXPECT_EQ(events.HitTest({1185, 601}), nullptr);
}

TEST_F(EventSystemTest, AlphaThresholdHitsOnlyTheOpaquePart) {
  Node* round = Box(canvas, "Round", {0, 0, 100, 100});
  auto picture = Picture::Solid("half", 2, 1, 0xFFFFFFFF);
  // The right half of the picture is clear.
  SDL_Surface* surface = picture->Surface();
  // Writes the second pixel straight into the surface, which works only while its pixels are 32
  // bits wide. The colour is mapped through the surface's own format to match its channel order.
  static_cast<Uint32*>(surface->pixels)[1] = SDL_MapRGBA(surface->format, 255, 255, 255, 0);
  auto* image = round->GetBehaviour<Image>();
  image->Picture = picture;
  scene.Layout({1920, 1080});
  // The two pixels stretch over 100 units, so x 75 falls on the clear one. Until a threshold is
  // set, the whole rectangle is hit whatever its alpha.
  EXPECT_EQ(events.HitTest({75, 50}), round);
  image->AlphaHitThreshold = 0.5f;
  EXPECT_EQ(events.HitTest({25, 50}), round);
  EXPECT_EQ(events.HitTest({75, 50}), nullptr);
}

TEST_F(EventSystemTest, FadeGroupThatDoesNotBlockLetsPointersThrough) {
  Node* back = Box(canvas, "Back", {0, 0, 1920, 1080});
  Node* overlay = Box(canvas, "Overlay", {0, 0, 1920, 1080});
  auto* group = overlay->AddBehaviour<FadeGroup>();
  scene.Layout({1920, 1080});
  EXPECT_EQ(events.HitTest({10, 10}), overlay);
  // The overlay's image is still a raycast target; the group's flag alone lets the pointer through
  // to Back, with no new layout.
  group->BlocksRaycasts = false;
  EXPECT_EQ(events.HitTest({10, 10}), back);
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHitNodeAndItsParents) {
  Node* panel = Box(canvas, "Panel", {0, 0, 500, 500});
  Node* button = Box(panel, "Button", {100, 100, 100, 100});
  Node* other = Box(canvas, "Other", {600, 0, 100, 100});
  panel->AddBehaviour<Hover>(&log);
  button->AddBehaviour<Hover>(&log);
  other->AddBehaviour<Hover>(&log);
  scene.Layout({1920, 1080});
  events.PointerMove({150, 150});
  // Parents are entered before their children.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Panel", "enter Button"}));
  log.clear();
  events.PointerMove({50, 50});
  // The panel is still under the pointer as the button's parent, so it gets neither an exit nor a
  // second enter.
  EXPECT_EQ(log, (std::vector<std::string>{"exit Button"}));
  log.clear();
  events.PointerMove({650, 50});
  // Exits are reported before enters.
  EXPECT_EQ(log, (std::vector<std::string>{"exit Panel", "enter Other"}));
  log.clear();
  // Destroyed while the pointer is over it: the next move must not call an exit on a node that no
  // longer exists.
  other->Destroy();
  scene.ProcessDestroyed();
  events.PointerMove({1000, 1000});
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  Node* node = Box(canvas, "Button", {100, 100, 200, 80});
  // Covers (110, 110) to (160, 130) on the canvas, so the presses at (120, 120) land on it as well
  // and reach the button through its child.
  Node* label = Box(node, "Label", {10, 10, 50, 20});
  Box(canvas, "Elsewhere", {500, 500, 100, 100});
  auto* button = node->AddBehaviour<Button>();
  button->TargetGraphic = node->GetBehaviour<Image>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  scene.Layout({1920, 1080});

  events.PointerDown({120, 120});
  // The tint changes on the press itself, before any release.
  EXPECT_EQ(button->TargetGraphic->StateTint, button->Colors.Pressed);
  events.PointerUp({120, 120});
  EXPECT_EQ(clicks, 1);
  // A press on the label bubbles up to the button.
  events.PointerDown({115, 115});
  events.PointerUp({115, 115});
  EXPECT_EQ(clicks, 2);
  (void)label;
  // Dragged off before release: no click.
  events.PointerDown({120, 120});
  events.PointerUp({550, 550});
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(false);
  EXPECT_EQ(button->TargetGraphic->StateTint, button->Colors.Disabled);
  events.PointerDown({120, 120});
  events.PointerUp({120, 120});
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(true);
  // The group sits on the canvas, an ancestor of the button. Switched off, it stops even a direct
  // Press; switched back on, the button works again without being touched.
  auto* group = canvas->AddBehaviour<FadeGroup>();
  group->Interactable = false;
  button->Press();
  EXPECT_EQ(clicks, 2);
  group->Interactable = true;
  // Submitting clicks without any pointer press.
  button->OnSubmit();
  EXPECT_EQ(clicks, 3);
}

// One screen size and match value, with the scale and canvas size they should give.
struct ScalerCase {
  Vec2 Screen;
  float Match;
  float Scale;
  Vec2 Canvas;
};

TEST(CanvasScaler, MatchChoosesWidthHeightOrABlend) {
  // The scale is the screen over a 1920 by 1080 reference, by width at match 0 and by height at 1.
  // For 1440x1080 by width it is 1440 / 1920 = 0.75, and the canvas is the screen divided by that:
  // 1920 by 1440. Half way it is 0.866, and 1440 / 0.866 gives about 1662.77.
  const ScalerCase cases[] = {
      {{1920, 1080}, 0.0f, 1.0f, {1920, 1080}},
      {{1280, 720}, 0.0f, 2.0f / 3.0f, {1920, 1080}},
      {{1440, 1080}, 0.0f, 0.75f, {1920, 1440}},
      {{1440, 1080}, 1.0f, 1.0f, {1440, 1080}},
      {{2560, 1080}, 1.0f, 1.0f, {2560, 1080}},
      {{2560, 1080}, 0.0f, 4.0f / 3.0f, {1920, 810}},
      // Half way, in log terms: sqrt(0.75 * 1).
      {{1440, 1080}, 0.5f, 0.8660254f, {1662.77f, 1247.08f}},
  };
  for (const auto& c : cases) {
    CanvasScaler scaler;
    scaler.MatchWidthOrHeight = c.Match;
    EXPECT_NEAR(scaler.ScaleFactor(c.Screen), c.Scale, 1e-5) << c.Screen.X << "x" << c.Screen.Y << " " << c.Match;
    const Vec2 size = scaler.CanvasSize(c.Screen);
    // The tolerance is wider than for the scale because the blended sizes in the table are rounded
    // to two decimals.
    EXPECT_NEAR(size.X, c.Canvas.X, 0.01) << c.Screen.X << "x" << c.Screen.Y << " " << c.Match;
    EXPECT_NEAR(size.Y, c.Canvas.Y, 0.01) << c.Screen.X << "x" << c.Screen.Y << " " << c.Match;
  }
}

}  // namespace
}  // namespace quenwick::engine
