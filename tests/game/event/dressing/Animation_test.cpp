/*
 * Events are laid out in the shipped scene to watch the background animator, then two small
 * components are tried on nodes of their own. An event's fourth argument is its animation number,
 * which the screen turns into the trigger FonAnim0, FonAnim1 or FonAnim2; the animator takes that
 * on a later update into Still, Breeze or Firelight. So the checks read a trigger straight after
 * the call that sets it, and the state only once frames have run. The component tests use the
 * inline LOOP controller instead, whose round numbers make positions easy to work out.
 */
#include "DressingScene.h"
#include "game/event/AnimRandomFrameScript.h"
#include "game/event/DeactivateItemScript.h"
#include "support/ScriptedRandom.h"

namespace quenwick::testing {

namespace {

class AnimationTest : public DressingTest {
 protected:
  engine::Node* Layer2() const { return UI()->Background_Layer_2->GetNode(); }
  engine::Node* Layer1() const { return UI()->Background_Layer_1->GetNode(); }
  // The light of Firelight sits on a child of the back picture; its alpha varies while the state
  // plays and is zero once the background is stilled.
  engine::FadeGroup* Glow() const {
    return UI()->Background->GetNode()->Find("Glow")->GetBehaviour<engine::FadeGroup>();
  }
};

TEST_F(AnimationTest, EachAnimationTriggersOnceAndMovesTheLayers) {
  // Location and weather stay the same throughout, so only the animation number differs: 1, 1
  // again, then 2.
  Event(1, 7, "", 1);
  Event(2, 7, "", 1);
  Event(3, 7, "", 2);
  Open(1);
  // The shipped scene lays the event out within a frame, whose animator
  // update takes the trigger at once.
  EXPECT_TRUE(RunUntil([&] { return BackgroundAnimator()->CurrentState() == "Breeze"; }, 1.0));
  Run(3.0);
  EXPECT_EQ(BackgroundAnimator()->CurrentState(), "Breeze");
  EXPECT_GT(Layer1()->Rect.LocalScale.Y, 1.005f);      // stirring about its feet
  EXPECT_GT(Layer2()->Rect.AnchoredPosition.Y, 0.5f);  // and drifting down a little
  EXPECT_EQ(Layer1()->Rect.LocalRotation.Z, 0.0f);     // never turned: drawn as a plain copy
  // Taken after three seconds of play: a restart at event 2 would drop the time well below this
  // value.
  const double played = BackgroundAnimator()->NormalizedTime();

  Next(2);  // the same animation: not restarted
  EXPECT_FALSE(BackgroundAnimator()->IsTriggerSet("FonAnim1"));
  Run(0.1);
  EXPECT_GT(BackgroundAnimator()->NormalizedTime(), played);

  Next(3);
  EXPECT_TRUE(BackgroundAnimator()->IsTriggerSet("FonAnim2"));
  Run(0.1);
  EXPECT_EQ(BackgroundAnimator()->CurrentState(), "Firelight");
  // Alpha is cut to whole hundredths, so tiny changes fall together and only visible steps count.
  // The set is ordered, so its last element is the brightest level: 0.25 gives 25.
  std::set<int> levels;
  for (int frame = 0; frame < 60; ++frame) {
    Run(1.0 / 60.0);
    levels.insert(static_cast<int>(Glow()->Alpha * 100.0f));
  }
  EXPECT_GE(levels.size(), 5u);  // the light flickers
  EXPECT_LE(*levels.rbegin(), 25);
  EXPECT_EQ(Layer2()->Rect.LocalScale.Y, 1.0f);
}

TEST_F(AnimationTest, TheSettingOffStillsTheBackgroundAndOnBringsTheAnimationBack) {
  Event(1, 7, "", 1);
  Event(2, 7, "", 1);
  Open(1);
  Run(1.0);
  // Changing the setting alone does not reach the animator; SetFonAnimation reads it and asks for
  // FonAnim0 although the event still carries animation 1.
  SaveLoadScript::NodesData->FonAnimations = false;
  UI()->SetFonAnimation();
  EXPECT_TRUE(BackgroundAnimator()->IsTriggerSet("FonAnim0"));
  Run(0.1);
  EXPECT_EQ(BackgroundAnimator()->CurrentState(), "Still");
  EXPECT_EQ(Layer1()->Rect.LocalScale.Y, 1.0f);

  Next(2);  // off: stays still, asked again
  EXPECT_TRUE(BackgroundAnimator()->IsTriggerSet("FonAnim0"));
  Run(0.1);

  SaveLoadScript::NodesData->FonAnimations = true;
  UI()->SetFonAnimation();  // same number as before, but it had been switched off
  EXPECT_TRUE(BackgroundAnimator()->IsTriggerSet("FonAnim1"));
  Run(0.1);
  EXPECT_EQ(BackgroundAnimator()->CurrentState(), "Breeze");
  UI()->SetFonAnimation();  // on and unchanged: nothing
  EXPECT_FALSE(BackgroundAnimator()->IsTriggerSet("FonAnim1"));
}

TEST_F(AnimationTest, AnEventWithoutAnimationAfterOneStillsTheBackground) {
  Event(1, 7, "", 2);
  Event(2, 7, "", 0);
  Open(1);
  Run(1.0);
  // The light must be on first, or the zero at the end would prove nothing.
  ASSERT_GT(Glow()->Alpha, 0.0f);
  Next(2);
  EXPECT_TRUE(BackgroundAnimator()->IsTriggerSet("FonAnim0"));
  Run(0.1);
  EXPECT_EQ(Glow()->Alpha, 0.0f);
}

// A looping clip of ten seconds that moves its node from 0 to 100 along x.
constexpr const char* LOOP = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "defaultState": "Loop",
  "states": [{"name": "Loop", "clip": "Loop"}, {"name": "Other", "clip": ""}],
  "transitions": [{"from": "Loop", "to": "Other", "conditions": [{"parameter": "Go"}]}],
  "clips": {"Loop": {"length": 10, "loop": true,
                     "curves": [{"property": "position.x", "keys": [[0, 0], [10, 100]]}],
                     "events": [{"time": 5, "function": "DeactivateGO"}]}}
})";

// The components on objects of their own beside the shipped scene, which
// runs the frames.
class ComponentTest : public DressingTest {
 protected:
  // The base set-up comes first, and Open must have built the scene before a test can create its
  // own root nodes in it.
  void SetUp() override {
    DressingTest::SetUp();
    Event(1, 7);
    Open(1);
  }
  // The node is handed back inactive, so a test can add components and set their fields before the
  // first showing; the test activates it itself.
  engine::Node* Animated() {
    engine::Node* node = scene->CreateRoot("Lantern");
    node->SetActive(false);
    animator = node->AddBehaviour<engine::Animator>(engine::AnimatorController::FromJson(LOOP));
    return node;
  }
  engine::Animator* animator = nullptr;
};

TEST_F(ComponentTest, TheRandomFrameStartsEachShowingAtItsPoint) {
  auto random = std::make_shared<ScriptedRandom>();
  // One number is used per showing: 0.7 for the first activation, 0.2 for the second.
  random->Floats = {0.7f, 0.2f};
  RandomSource::Install(random);
  engine::Node* node = Animated();
  auto* frame = node->AddBehaviour<AnimRandomFrameScript>();
  frame->RandomFrame = true;
  node->SetActive(true);
  EXPECT_EQ(animator->CurrentState(), "Loop");
  EXPECT_NEAR(animator->NormalizedTime(), 0.7, 1e-6);
  // Moving to Other first shows that the next activation really returns to the default state
  // instead of merely staying in it.
  animator->SetTrigger("Go");
  Run(0.1);
  EXPECT_EQ(animator->CurrentState(), "Other");
  node->SetActive(false);
  node->SetActive(true);  // back in the default state, at the next random point
  EXPECT_EQ(animator->CurrentState(), "Loop");
  EXPECT_NEAR(animator->NormalizedTime(), 0.2, 1e-6);
  EXPECT_FALSE(animator->IsTriggerSet("Go"));

  // With RandomFrame off the start point is FrameNum, a fraction of the clip: 0.25 of ten seconds
  // is 2.5 s, where x is 25. The frame run before the position check adds only about 0.17.
  frame->RandomFrame = false;
  frame->FrameNum = 0.25f;
  node->SetActive(false);
  node->SetActive(true);
  EXPECT_NEAR(animator->NormalizedTime(), 0.25, 1e-6);
  Run(1.0 / 60.0);
  EXPECT_NEAR(node->Rect.AnchoredPosition.X, 25.0f, 0.5f);
}

TEST_F(ComponentTest, TheRandomFrameWorksWhateverItsOrderBesideTheAnimator) {
  engine::Node* node = scene->CreateRoot("Lantern");
  node->SetActive(false);
  auto* frame = node->AddBehaviour<AnimRandomFrameScript>();  // before the animator this time
  frame->FrameNum = 0.5f;
  animator = node->AddBehaviour<engine::Animator>(engine::AnimatorController::FromJson(LOOP));
  node->SetActive(true);
  Run(1.0 / 60.0);
  node->SetActive(false);
  node->SetActive(true);
  Run(1.0 / 60.0);
  // Half of the clip puts x at 50; had the start point been lost on the second showing, x would be
  // close to 0.
  EXPECT_NEAR(node->Rect.AnchoredPosition.X, 50.0f, 0.5f);
}

TEST_F(ComponentTest, AClipEventHidesTheObjectThatCarriesTheDeactivator) {
  engine::Node* node = Animated();
  node->AddBehaviour<DeactivateItemScript>();
  node->SetActive(true);
  // The clip's event stands at 5 s, so the node is still shown at 4.9 s and hidden by 5.1 s.
  Run(4.9);
  EXPECT_TRUE(node->ActiveSelf());
  Run(0.2);
  EXPECT_FALSE(node->ActiveSelf());

  // No animator here: calling the method directly hides the node at once.
  engine::Node* plain = scene->CreateRoot("Flash");
  plain->AddBehaviour<DeactivateItemScript>()->DeactivateGO();
  EXPECT_FALSE(plain->ActiveSelf());
}

}  // namespace

}  // namespace quenwick::testing
