/*
 * Drives an Animator by hand, with no scene or main loop. The fixture parses the CARD description
 * into a controller, binds it to the animator, and the tests feed it seconds through Advance.
 * Poses come out through RecordingTarget and events through registered operations that append to a
 * list of calls, so a test can read both back between steps. The times handed to Advance are
 * chosen around the clip lengths and event times in CARD, so changing those numbers breaks the
 * arithmetic in the tests. The last two tests need no animator: they check the parser's error
 * messages and the curve interpolation directly.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

// A card-like machine: Close turns edge-on (ChangeCard1 when edge-on) and holds
// Closed; Open turns back in (ChangeCard2 at its end) and returns to Idle.
constexpr const char* CARD = R"({
  "parameters": [{"name": "Close", "type": "trigger"}, {"name": "Open", "type": "trigger"},
                 {"name": "Closed", "type": "bool"}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Closing", "clip": "Close"},
             {"name": "ClosedPose", "clip": "Edge"}, {"name": "Opening", "clip": "Open"},
             {"name": "Spin", "clip": "Spin"}, {"name": "Twice", "clip": "Close", "speed": 2}],
  "transitions": [
    {"from": "Idle", "to": "Closing", "conditions": [{"parameter": "Close"}]},
    {"from": "Closing", "to": "ClosedPose", "exitTime": 1},
    {"from": "ClosedPose", "to": "Opening", "conditions": [{"parameter": "Open"}]},
    {"from": "Opening", "to": "Idle", "exitTime": 1},
    {"from": "*", "to": "ClosedPose", "conditions": [{"parameter": "Closed", "equals": true}]}
  ],
  "clips": {
    "Idle": {"length": 1, "loop": true, "curves": [{"property": "rotation.y", "keys": [[0, 0]]}]},
    "Close": {"length": 0.25,
      "curves": [{"property": "rotation.y", "keys": [[0, 0], [0.25, 90]]},
                 {"path": "Face", "property": "scale.x", "keys": [[0, 1], [0.25, 2]]}],
      "events": [{"time": 0.1, "function": "Tick", "int": 1}, {"time": 0.25, "function": "ChangeCard1"}]},
    "Edge": {"length": 0, "curves": [{"property": "rotation.y", "keys": [[0, 90]]}]},
    "Open": {"length": 0.25,
      "curves": [{"property": "rotation.y", "keys": [[0, 90], [0.25, 0]]}],
      "sprites": [{"path": "Face", "keys": [[0, "Back"], [0.125, "Front"]]}],
      "events": [{"time": 0.25, "function": "ChangeCard2"}]},
    "Spin": {"length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Tick", "int": 7}]}
  }
})";

// Keeps just the latest value per path and property, which is enough because tests look at the
// pose after an Advance and not at the writes within it. A curve without a path lands under a key
// that starts with "#".
struct RecordingTarget : AnimationTarget {
  std::map<std::string, float> Values;
  std::map<std::string, std::string> Sprites;
  void SetProperty(const std::string& path, AnimatedProperty property, float value) override {
    Values[path + "#" + std::to_string(static_cast<int>(property))] = value;
  }
  void SetSprite(const std::string& path, const std::string& sprite) override { Sprites[path] = sprite; }
  // Indexing the map inserts 0 for a property that was never written, so a result of 0 does not
  // prove that the pose was applied.
  float RotationY() { return Values["#" + std::to_string(static_cast<int>(AnimatedProperty::RotationY))]; }
  float FaceScaleX() { return Values["Face#" + std::to_string(static_cast<int>(AnimatedProperty::ScaleX))]; }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    controller = AnimatorController::FromJson(CARD, &error);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
    // controller.
    ASSERT_NE(controller, nullptr) << error;
    animator.SetController(controller);
    animator.SetTarget(&target);
    // The lambda copies the pointer, which stays valid because it points to a string literal; a
    // reference to the loop variable would dangle after the loop.
    for (const char* name : {"ChangeCard1", "ChangeCard2"}) {
      animator.RegisterOperation(name, [this, name] { calls.push_back(name); });
    }
    // Takes the event itself so that the int parameter shows which clip fired: Close sends Tick1,
    // Spin sends Tick7.
    animator.RegisterOperation(
        "Tick", [this](const AnimationEvent& e) { calls.push_back("Tick" + std::to_string(e.IntParameter)); });
  }

  std::shared_ptr<AnimatorController> controller;
  Animator animator;
  RecordingTarget target;
  std::vector<std::string> calls;
};

TEST_F(AnimatorTest, TriggerStartsTheTurnAndIsConsumed) {
  animator.Advance(0.02);
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetTrigger("Close");
  animator.Advance(0.02);
  EXPECT_TRUE(animator.IsInState("Closing"));
  EXPECT_FALSE(animator.IsTriggerSet("Close"));
  // The transition is taken before the time is spent, so the full 0.02 s goes into Closing: 90 *
  // 0.02 / 0.25 = 7.2 degrees.
  EXPECT_NEAR(target.RotationY(), 90.0f * 0.02f / 0.25f, 1e-4);
  EXPECT_NEAR(target.FaceScaleX(), 1.0f + 0.02f / 0.25f, 1e-4);
  // The clip now stands at 0.22 s, past Tick at 0.1 but short of the end at 0.25.
  animator.Advance(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick1"}));
  animator.Advance(0.1);  // passes the end: the exit-time transition holds the edge-on pose
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick1", "ChangeCard1"}));
  EXPECT_TRUE(animator.IsInState("ClosedPose"));
  EXPECT_FLOAT_EQ(target.RotationY(), 90.0f);
  // ClosedPose has no exit time, so without the Open trigger no amount of time leaves it.
  animator.Advance(5.0);
  EXPECT_TRUE(animator.IsInState("ClosedPose"));
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimatorTest, EventsInsideOneLongFrameFireOnceEachInOrder) {
  animator.SetTrigger("Close");
  animator.Advance(0.0);  // enters Closing
  // Closing has no transition on Open, so the trigger waits there until ClosedPose can use it.
  animator.SetTrigger("Open");
  // One frame long enough for the whole close, the edge-on hold and the open.
  animator.Advance(3.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick1", "ChangeCard1", "ChangeCard2"}));
  EXPECT_TRUE(animator.IsInState("Idle"));
  // Both triggers are used up and Idle's clip has no events, so further time adds no calls.
  animator.Advance(3.0);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventOncePerCycle) {
  animator.Play("Spin");
  // The clip is 0.5 s long with its event at 0.25, so 1.3 s covers 2.6 cycles.
  animator.Advance(1.3);  // cycles at 0.25, 0.75, 1.25
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick7", "Tick7", "Tick7"}));
  animator.Advance(0.2);  // 1.5: none due
  EXPECT_EQ(calls.size(), 3u);
  animator.Advance(0.25);  // 1.75
  EXPECT_EQ(calls.size(), 4u);
  // The normalised time of a loop keeps counting cycles instead of wrapping: 1.75 / 0.5 = 3.5.
  EXPECT_NEAR(animator.NormalizedTime(), 3.5, 1e-9);
}

TEST_F(AnimatorTest, MovesWhileItsClipsChangeSomethingAndSettlesAfter) {
  // Idle loops on one pose and calls nothing: it stands still.
  EXPECT_FALSE(animator.Moving());
  animator.SetTrigger("Close");
  EXPECT_TRUE(animator.Moving());  // a transition is ready
  animator.Advance(0.1);
  EXPECT_TRUE(animator.Moving());  // the one-shot close is under way
  // 0.6 s in total runs past the 0.25 s clip, and the exit-time transition leads on to ClosedPose.
  animator.Advance(0.5);
  ASSERT_TRUE(animator.IsInState("ClosedPose"));
  EXPECT_FALSE(animator.Moving());  // held at the end of a one-shot clip
  animator.Play("Spin");
  EXPECT_TRUE(animator.Moving());  // a loop that fires an event
  animator.SetEnabled(false);
  EXPECT_FALSE(animator.Moving());
}

TEST_F(AnimatorTest, PlayFromANormalisedTimeSkipsEarlierEventsOnly) {
  animator.Play("Closing", 0.4);  // 0.1 s in: Tick1 lies exactly at the start point
  // Even a step of no length fires an event lying exactly at the start point (0.4 * 0.25 = 0.1 s).
  animator.Advance(0.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick1"}));
  // Starts at 0.125 s, beyond Tick, so the next 0.2 s passes just the event at the end. The calls
  // still hold the Tick1 from before.
  animator.Play("Closing", 0.5);
  animator.Advance(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick1", "ChangeCard1"}));
  EXPECT_TRUE(animator.IsInState("ClosedPose"));
}

TEST_F(AnimatorTest, SpeedScalesTheClip) {
  animator.Play("Twice");
  animator.Advance(0.1);  // 0.2 s of clip
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick1"}));
  // 0.1 s at speed 2 is 0.2 s of a 0.25 s clip, hence 0.8.
  EXPECT_NEAR(animator.NormalizedTime(), 0.8, 1e-9);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStillAndGoesOnWhenEnabled) {
  animator.Play("Closing");
  animator.Advance(0.05);
  animator.SetEnabled(false);
  // This second must be dropped, not saved up: the clip stays at 0.05 s, and the later 0.06 s
  // brings it to 0.11, just past Tick.
  animator.Advance(1.0);
  EXPECT_TRUE(calls.empty());
  EXPECT_NEAR(animator.NormalizedTime(), 0.2, 1e-9);
  animator.SetEnabled(true);
  animator.Advance(0.06);
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick1"}));
}

TEST_F(AnimatorTest, BoolTransitionsFromAnyStateWithoutRestartingItself) {
  animator.SetBool("Closed", true);
  animator.Advance(0.02);
  EXPECT_TRUE(animator.IsInState("ClosedPose"));
  animator.SetTrigger("Open");
  animator.Advance(0.02);
  // The bool still holds, so any-state sends it straight back from Opening.
  EXPECT_TRUE(animator.IsInState("ClosedPose"));
  // With the bool cleared the any-state transition no longer applies, so the next Open can stay in
  // Opening.
  animator.SetBool("Closed", false);
  animator.SetTrigger("Open");
  animator.Advance(0.02);
  EXPECT_TRUE(animator.IsInState("Opening"));
  EXPECT_EQ(target.Sprites["Face"], "Back");
  // The clip reaches 0.22 s, past the sprite key at 0.125 but before the end, so the machine is
  // still turning in.
  animator.Advance(0.2);
  EXPECT_EQ(target.Sprites["Face"], "Front");
}

TEST_F(AnimatorTest, AnEventThatStartsAnotherPlayEndsTheOldOne) {
  // Registering the name again replaces the fixture's handler, which is why the call reads "Tick"
  // and not "Tick1".
  animator.RegisterOperation("Tick", [this] {
    calls.push_back("Tick");
    animator.Play("Spin");
  });
  animator.Play("Closing");
  animator.Advance(1.0);
  // A single Tick also shows that the 0.9 s left over is not spent in Spin, whose own Tick at 0.25
  // s would have called the handler again.
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick"}));  // no ChangeCard1 from the abandoned close
  EXPECT_TRUE(animator.IsInState("Spin"));
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaults) {
  // The bool pulls the machine out of Idle, so Rebind has both a state and a parameter to reset.
  animator.SetBool("Closed", true);
  animator.SetTrigger("Open");
  animator.Advance(0.02);
  animator.Rebind();
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FALSE(animator.GetBool("Closed"));
  EXPECT_FALSE(animator.IsTriggerSet("Open"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedNotFatal) {
  testing::LogCapture log;
  animator.UnregisterOperation("ChangeCard1");
  animator.SetTrigger("Nope");
  animator.SetBool("Nope", true);
  animator.Play("Nowhere");
  // Starts at 0.225 s, after Tick, so the step to 0.325 s meets only the event whose operation was
  // just removed.
  animator.Play("Closing", 0.9);
  animator.Advance(0.1);
  EXPECT_EQ(log.Warnings(),
            (std::vector<std::string>{"animator has no trigger \"Nope\"", "animator has no bool \"Nope\"",
                                      "animator has no state \"Nowhere\"",
                                      "animation event \"ChangeCard1\" has no receiver"}));
}

TEST(AnimatorControllerTest, BadDescriptionsAreRefusedWithAReason) {
  const struct {
    const char* Text;
    const char* Error;
  } cases[] = {
      {"{", nullptr},
      {R"({"states": [{"name": "A", "clip": "Missing"}]})", "state \"A\" plays a clip \"Missing\" that does not exist"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state \"B\" does not exist"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states \"A\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "transition \"A\" -> \"B\" joins a state that does not exist"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "transition \"A\" -> \"A\" has neither conditions nor an exit time"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "X"}]}]})",
       "transition \"*\" -> \"A\" uses a parameter \"X\" that does not exist"},
      {R"({"parameters": [{"name": "P", "type": "float"}]})", "parameter \"P\" has unknown type \"float\""},
      {R"({"clips": {"C": {"length": 1, "curves": [{"property": "colour", "keys": []}]}}})",
       "unknown property \"colour\""},
      {R"({"clips": {"C": {"length": 1, "events": [{"time": 2, "function": "F"}]}}})",
       "event \"F\" of clip \"C\" lies outside the clip"},
      {R"({"clips": {"C": {"length": 1, "curves": [{"property": "alpha", "keys": [[0]]}]}}})",
       "a key is not [time, value]"},
      {R"({"clips": {"C": {"length": -1}}})", "clip \"C\" has a negative length"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case keeps one row's message from satisfying the next.
    std::string error;
    EXPECT_EQ(AnimatorController::FromJson(c.Text, &error), nullptr) << c.Text;
    // A null Error marks text that is not valid JSON: some reason must be given, but its wording
    // is not pinned.
    if (c.Error != nullptr) {
      EXPECT_EQ(error, c.Error) << c.Text;
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

// Times outside the keys hold the nearest end value, and Step changes exactly on the key, not
// after it. Smooth follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10 gives
// 1.5625.
TEST(PropertyCurveTest, InterpolationModes) {
  PropertyCurve curve;
  curve.Keys = {{0.0, 0.0f}, {1.0, 10.0f}, {2.0, 10.0f}};
  const struct {
    Interpolation Mode;
    double Time;
    float Value;
  } cases[] = {
      {Interpolation::Linear, -1.0, 0.0f},    {Interpolation::Linear, 0.25, 2.5f}, {Interpolation::Linear, 5.0, 10.0f},
      {Interpolation::Step, 0.99, 0.0f},      {Interpolation::Step, 1.0, 10.0f},   {Interpolation::Smooth, 0.5, 5.0f},
      {Interpolation::Smooth, 0.25, 1.5625f},
  };
  for (const auto& c : cases) {
    curve.Mode = c.Mode;
    EXPECT_NEAR(curve.Evaluate(c.Time), c.Value, 1e-5) << static_cast<int>(c.Mode) << " at " << c.Time;
  }
}

}  // namespace
}  // namespace quenwick::engine
