#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

// A scroll that unrolls (events Open and Opened) and fades its text in.
constexpr const char* SCROLL = R"({
  "parameters": [{"name": "Open", "type": "trigger"}],
  "states": [{"name": "Rolled", "clip": "Rolled"}, {"name": "Opening", "clip": "Opening"},
             {"name": "Shown", "clip": "Shown"}],
  "transitions": [{"from": "Rolled", "to": "Opening", "conditions": [{"parameter": "Open"}]},
                  {"from": "Opening", "to": "Shown", "exitTime": 1}],
  "clips": {
    "Rolled": {"length": 0, "curves": [{"property": "scale.y", "keys": [[0, 0.1]]}]},
    "Opening": {"length": 0.3,
      "curves": [{"property": "scale.y", "keys": [[0, 0.1], [0.3, 1]]},
                 {"path": "Text", "property": "alpha", "keys": [[0, 0], [0.3, 1]]},
                 {"property": "position.x", "keys": [[0, 0], [0.3, 30]]}],
      "sprites": [{"path": "Seal", "keys": [[0, "SealClosed"], [0.2, "SealOpen"]]}],
      "events": [{"time": 0.05, "function": "Open"}, {"time": 0.25, "function": "Opened", "string": "done"}]},
    "Shown": {"length": 0, "curves": [{"property": "scale.y", "keys": [[0, 1]]}]}
  }
})";

class ScrollScript : public Cloneable<ScrollScript>, public AnimationEventReceiver {
 public:
  std::vector<std::string>* Log = nullptr;
  bool ReceiveAnimationEvent(const AnimationEvent& event) override {
    if (event.Function != "Opened") return false;
    Log->push_back("Opened:" + event.StringParameter + "@" + std::to_string(Time::FrameCount()));
    return true;
  }
};

class AnimatorOnNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::ResetForTests();
    std::string error;
    auto controller = AnimatorController::FromJson(SCROLL, &error);
    ASSERT_NE(controller, nullptr) << error;
    scroll = scene.CreateRoot("Scroll");
    text = scroll->AddChild("Text");
    text->AddBehaviour<FadeGroup>();
    seal = scroll->AddChild("Seal")->AddBehaviour<Image>();
    scroll->AddBehaviour<ScrollScript>()->Log = &calls;
    animator = scroll->AddBehaviour<Animator>(controller);
    animator->RegisterOperation("Open", [this] { calls.push_back("Open@" + std::to_string(Time::FrameCount())); });
    Animator::SpriteLookup = [](const std::string& name) -> Sprite { return Picture::Solid(name, 4, 4, 0xffffffff); };
    loop = std::make_unique<MainLoop>(scene, clock);
  }
  void TearDown() override { Animator::SpriteLookup = nullptr; }

  void Frame(double seconds) {
    clock.Advance(seconds);
    loop->Tick();
  }

  ManualClock clock;
  Scene scene;
  std::unique_ptr<MainLoop> loop;
  Node* scroll = nullptr;
  Node* text = nullptr;
  Image* seal = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> calls;
};

TEST_F(AnimatorOnNodeTest, PosesTheNodeAndCallsItsBehavioursOnTheInjectedClock) {
  Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(scroll->Rect.LocalScale.Y, 0.1f);
  animator->SetTrigger("Open");
  Frame(0.15);  // frame 2: half way
  EXPECT_EQ(calls, (std::vector<std::string>{"Open@2"}));
  EXPECT_NEAR(scroll->Rect.LocalScale.Y, 0.1f + 0.9f * 0.5f, 1e-4f);
  EXPECT_NEAR(text->GetBehaviour<FadeGroup>()->Alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(scroll->Rect.AnchoredPosition.X, 15.0f, 1e-3f);
  ASSERT_NE(seal->Picture, nullptr);
  EXPECT_EQ(seal->Picture->Name(), "SealClosed");
  Frame(0.15);  // frame 3: reaches the end and moves on to Shown
  EXPECT_EQ(calls, (std::vector<std::string>{"Open@2", "Opened:done@3"}));
  EXPECT_EQ(seal->Picture->Name(), "SealOpen");
  EXPECT_TRUE(animator->IsInState("Shown"));
  EXPECT_FLOAT_EQ(scroll->Rect.LocalScale.Y, 1.0f);
}

TEST_F(AnimatorOnNodeTest, OneLongFrameFiresBothEventsOnceInOrder) {
  Frame(1.0 / 60);
  animator->SetTrigger("Open");
  Frame(0.3);  // the whole clip in one frame
  EXPECT_EQ(calls, (std::vector<std::string>{"Open@2", "Opened:done@2"}));
  Frame(0.3);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimatorOnNodeTest, AnAmbientAnimatorPosesEveryOtherFrameAndLosesNoTime) {
  animator->AmbientStep = 1.0 / 30.0;
  Frame(1.0 / 60);
  Frame(1.0 / 60);
  animator->SetTrigger("Open");
  Frame(1.0 / 60);  // frame 3: not yet a step, the pose stands
  EXPECT_FLOAT_EQ(scroll->Rect.AnchoredPosition.X, 0.0f);
  Frame(1.0 / 60);  // frame 4: a step of both frames' time into the clip
  const float stepped = scroll->Rect.AnchoredPosition.X;
  EXPECT_NEAR(stepped, 30.0f * (2.0f / 60.0f) / 0.3f, 1e-3f);
  Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(scroll->Rect.AnchoredPosition.X, stepped);
  EXPECT_TRUE(calls.empty());  // the event at 0.05 s is not reached yet
  // The events come on the first step past their time, as many frames in as
  // an animator posing every frame would need, rounded up to a step.
  for (int frame = 6; frame <= 22; ++frame) Frame(1.0 / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"Open@6", "Opened:done@18"}));
  EXPECT_TRUE(animator->IsInState("Shown"));
}

// An idle loop sleeps until the loop's next due time: a moving machine must
// ask for the frame of its next pose, and a settled one must ask for none.
TEST_F(AnimatorOnNodeTest, AsksTheLoopForItsNextPoseOnlyWhileItMoves) {
  Frame(1.0 / 60);
  EXPECT_LT(loop->SecondsUntilNextRoutine(), 0.0);  // rolled up: nothing moves by itself
  animator->SetTrigger("Open");
  Frame(1.0 / 60);
  EXPECT_DOUBLE_EQ(loop->SecondsUntilNextRoutine(), 0.0);  // unrolling: every frame
  animator->AmbientStep = 1.0 / 30.0;
  Frame(1.0 / 60);  // no step yet: the next is one frame away
  EXPECT_NEAR(loop->SecondsUntilNextRoutine(), 1.0 / 60.0, 1e-9);
  Frame(1.0 / 60);  // stepped: a whole step away
  EXPECT_NEAR(loop->SecondsUntilNextRoutine(), 1.0 / 30.0, 1e-9);
  Time::SetTimeScale(0.5);
  Frame(1.0 / 60);  // half the pace: the rest of the step takes twice the wall time
  EXPECT_NEAR(loop->SecondsUntilNextRoutine(), (1.0 / 30.0 - 0.5 / 60.0) / 0.5, 1e-9);
  Time::SetTimeScale(0.0);
  Frame(1.0 / 60);  // time stands still: no pose comes due
  EXPECT_LT(loop->SecondsUntilNextRoutine(), 0.0);
  Time::SetTimeScale(1.0);
  for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60);
  ASSERT_TRUE(animator->IsInState("Shown"));
  EXPECT_LT(loop->SecondsUntilNextRoutine(), 0.0);
}

TEST_F(AnimatorOnNodeTest, TimeScaleZeroHoldsTheClip) {
  Frame(1.0 / 60);
  animator->SetTrigger("Open");
  Time::SetTimeScale(0.0);
  Frame(0.3);
  EXPECT_TRUE(calls.empty());
  Time::SetTimeScale(1.0);
  Frame(0.3);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimatorOnNodeTest, HidingRewindsButSwitchingOffOnlyPauses) {
  Frame(1.0 / 60);
  animator->SetTrigger("Open");
  Frame(0.1);
  animator->SetEnabled(false);
  Frame(0.1);
  EXPECT_TRUE(animator->IsInState("Opening"));
  EXPECT_NEAR(animator->NormalizedTime(), 1.0 / 3.0, 1e-6);
  animator->SetEnabled(true);
  Frame(0.05);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5, 1e-6);
  scroll->SetActive(false);
  scroll->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Rolled"));
}

TEST_F(AnimatorOnNodeTest, ACloneAnimatesItsOwnNodes) {
  Node* copy = scroll->Clone(nullptr);
  auto* copied = copy->GetBehaviour<Animator>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied, animator);
  testing::LogCapture log;
  Frame(1.0 / 60);
  copied->SetTrigger("Open");
  Frame(0.3);
  EXPECT_FLOAT_EQ(copy->Rect.LocalScale.Y, 1.0f);
  EXPECT_FLOAT_EQ(scroll->Rect.LocalScale.Y, 0.1f);  // the template did not move
  // Its script copy answers Opened; Open was the template's own registration.
  EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"animation event \"Open\" has no receiver"}));
}

}  // namespace
}  // namespace quenwick::engine
