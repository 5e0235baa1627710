/*
 * Checks the order in which behaviours are called as nodes are created, hidden, shown, cloned,
 * moved and destroyed. Recorder behaviours write each call into one shared list, and the tests
 * compare that list with the expected one. Frames run through a real MainLoop on a hand-driven
 * clock, so nothing depends on real time. Many tests empty the list midway, so that only the calls
 * after that point are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {
namespace {

// Shared by all recorders, so the order between two behaviours shows as well as the order within
// one. It outlives each test, and SetUp has to empty it.
std::vector<std::string> calls;

// Writes its tag with the name of each call. A clone carries the same tag, so its calls read like
// those of its template.
class Recorder : public Cloneable<Recorder> {
 public:
  explicit Recorder(std::string tag) : Tag(std::move(tag)) {}
  std::string Tag;
  Node* Partner = nullptr;

 protected:
  void Awake() override { calls.push_back(Tag + ".Awake"); }
  void Start() override { calls.push_back(Tag + ".Start"); }
  void OnEnable() override { calls.push_back(Tag + ".OnEnable"); }
  void OnDisable() override { calls.push_back(Tag + ".OnDisable"); }
  void Update() override { calls.push_back(Tag + ".Update"); }
  void FixedUpdate() override { calls.push_back(Tag + ".FixedUpdate"); }
  void OnDestroy() override { calls.push_back(Tag + ".OnDestroy"); }
  // Points Partner at the matching node of the copy; without this a clone would keep pointing into
  // its template.
  void RemapReferences(const CloneMap& map) override { map.Remap(Partner); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    Time::ResetForTests();
  }
  // Moves the clock by exactly one fixed step before the tick, which is why the tests expect one
  // FixedUpdate and one Update for each frame.
  void Frame() {
    clock.Advance(Time::FIXED_DELTA_TIME);
    loop.Tick();
  }
  ManualClock clock;
  Scene scene;
  // Built from the scene and the clock, so it must stay declared after both.
  MainLoop loop{scene, clock};
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CreatedActiveAwakesAndEnablesAtOnceAndStartsBeforeTheFirstFrame) {
  Node* panel = scene.CreateRoot("Panel");
  panel->AddBehaviour<Recorder>("a");
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
  Frame();
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update"}));
}

// Parent comes before child both when hiding and when showing. The frame run first gets Start out
// of the way, so showing again gives OnEnable alone.
TEST_F(LifecycleTest, HidingAParentDisablesTheSubtreeAndShowingEnablesItAgain) {
  Node* panel = scene.CreateRoot("Panel");
  Node* child = panel->AddChild("Child");
  panel->AddBehaviour<Recorder>("p");
  child->AddBehaviour<Recorder>("c");
  Frame();
  calls.clear();
  panel->SetActive(false);
  EXPECT_EQ(calls, (Calls{"p.OnDisable", "c.OnDisable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child's own flag stays set while the parent is hidden, which is how it comes back without
  // being shown itself.
  EXPECT_TRUE(child->ActiveSelf());
  calls.clear();
  Frame();
  EXPECT_TRUE(calls.empty());
  panel->SetActive(true);
  EXPECT_EQ(calls, (Calls{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, BehaviourUnderAHiddenNodeWaitsToAwakeUntilShown) {
  Node* panel = scene.CreateRoot("Panel");
  panel->SetActive(false);
  Node* child = panel->AddChild("Child");
  child->AddBehaviour<Recorder>("c");
  Frame();
  EXPECT_TRUE(calls.empty());
  panel->SetActive(true);
  EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
  Frame();
  EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update"}));
}

// Destroy takes the node out of Find at once but calls nothing until ProcessDestroyed. The
// behaviour under the hidden node never awoke, so it gets neither OnDisable nor OnDestroy.
TEST_F(LifecycleTest, DestroyDisablesThenDestroysAtTheEndOfThePhase) {
  Node* panel = scene.CreateRoot("Panel");
  Node* child = panel->AddChild("Child");
  child->AddBehaviour<Recorder>("c");
  Node* hidden = panel->AddChild("Hidden");
  hidden->SetActive(false);
  hidden->AddBehaviour<Recorder>("never");
  calls.clear();
  panel->Destroy();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(scene.Find("Panel"), nullptr);
  scene.ProcessDestroyed();
  EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_TRUE(scene.Roots().empty());
}

// Awake and OnEnable have already run inside AddBehaviour when the behaviour is switched off;
// Start is held back until the first frame after it is enabled.
TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
  Node* panel = scene.CreateRoot("Panel");
  auto* recorder = panel->AddBehaviour<Recorder>("a");
  recorder->SetEnabled(false);
  Frame();
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  calls.clear();
  recorder->SetEnabled(true);
  Frame();
  EXPECT_EQ(calls, (Calls{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update"}));
}

// The template is hidden, and its copy starts hidden too, even under a visible holder. That is why
// cloning calls nothing and the copy awakes only when shown.
TEST_F(LifecycleTest, CloneCopiesBehavioursAndPointsThemIntoTheCopy) {
  Node* templ = scene.CreateRoot("Card");
  templ->SetActive(false);
  Node* face = templ->AddChild("Face");
  face->Rect.Size = {520, 500};
  auto* recorder = templ->AddBehaviour<Recorder>("card");
  recorder->Partner = face;
  Node* holder = scene.CreateRoot("Holder");
  Node* copy = templ->Clone(holder);
  EXPECT_TRUE(calls.empty());
  copy->SetActive(true);
  EXPECT_EQ(calls, (Calls{"card.Awake", "card.OnEnable"}));
  auto* copied = copy->GetBehaviour<Recorder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, recorder);
  EXPECT_EQ(copied->Partner, copy->Find("Face"));
  EXPECT_EQ(copy->Find("Face")->Rect.Size, (Vec2{520, 500}));
  EXPECT_EQ(copy->Path(), "Holder/Card");
  EXPECT_EQ(recorder->Partner, face);
}

TEST_F(LifecycleTest, RoutinesOfAHiddenNodeStop) {
  Node* panel = scene.CreateRoot("Panel");
  auto* recorder = panel->AddBehaviour<Recorder>("a");
  int ticks = 0;
  // The counter is passed as a parameter, which the routine keeps for itself; a capture would live
  // in the lambda object instead. Counting comes after the wait, so ticks grows only when a frame
  // resumes the routine.
  auto body = [](int& count) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++count;
    }
  };
  RoutineHandle handle = recorder->StartRoutine(body(ticks));
  Frame();
  EXPECT_EQ(ticks, 1);
  panel->SetActive(false);
  // Hiding ends the routine for good: showing the node again does not resume it, and the count
  // stays at 1.
  EXPECT_FALSE(handle.Running());
  panel->SetActive(true);
  Frame();
  EXPECT_EQ(ticks, 1);
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
  Node* root = scene.CreateRoot("Root");
  Node* a = root->AddChild("A");
  Node* b = root->AddChild("B");
  Node* c = root->AddChild("C");
  // The order goes from A B C to C A B, and then to C B A once A is made last.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->Child(0), c);
  EXPECT_EQ(root->Child(1), a);
  EXPECT_EQ(b->SiblingIndex(), 2u);
  a->SetAsLastSibling();
  EXPECT_EQ(root->Child(2), a);
  Node* other = scene.CreateRoot("Other");
  other->SetActive(false);
  b->AddBehaviour<Recorder>("b");
  calls.clear();
  // Moving a visible node under a hidden parent disables its behaviours just as hiding it would.
  b->SetParent(other);
  EXPECT_EQ(calls, (Calls{"b.OnDisable"}));
  EXPECT_EQ(scene.Find("Other/B"), b);
  // With B gone the first child is C, so this would hang the root below its own child. The move is
  // refused and the root keeps no parent.
  root->SetParent(root->Child(0));
  EXPECT_EQ(root->Parent(), nullptr);
}

}  // namespace
}  // namespace quenwick::engine
