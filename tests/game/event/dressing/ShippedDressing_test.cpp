// The weather and background animations the shipped story asks for are ones
// the shipped scene builds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {

namespace {

class ShippedDressingTest : public SceneTest {
 protected:
  // An unreadable or empty story stops here; otherwise the loops over events below would have
  // nothing to check.
  void SetUp() override {
    Open();
    ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
    ASSERT_FALSE(GameManager::GameEventsText->empty());
  }
};

TEST_F(ShippedDressingTest, EveryWeatherTheStoryWantsIsBuilt) {
  const std::vector<engine::Node*>& weather = game->Canvas->WeatherEffects;
  std::set<int> wanted;
  for (const auto& [num, event] : *GameManager::GameEventsText) {
    // Effect numbers count from 1 and the list from 0: effect 4 is weather[3]. Both bounds are
    // asserted before the lookup, since an index outside the list would be undefined behaviour.
    for (int32_t effect : event->LocationEffects) {
      wanted.insert(effect);
      ASSERT_GE(effect, 1) << "event " << num;
      ASSERT_LE(static_cast<size_t>(effect), weather.size()) << "event " << num;
      EXPECT_NE(weather[static_cast<size_t>(effect - 1)], nullptr) << "event " << num << " effect " << effect;
    }
  }
  EXPECT_FALSE(wanted.empty());
}

TEST_F(ShippedDressingTest, EveryAnimationTheStoryWantsMovesSomething) {
  // Taken from the live background node, so the controller checked is the one the scene gave it.
  auto* animator = game->Event.UI->Background->GetNode()->GetBehaviour<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  const auto& controller = animator->Controller();
  ASSERT_NE(controller, nullptr);
  std::set<int> wanted;
  for (const auto& [num, event] : *GameManager::GameEventsText) {
    // Zero means the event asks for no animation, so it needs no trigger.
    if (event->LocationAnimations > 0) wanted.insert(event->LocationAnimations);
  }
  ASSERT_FALSE(wanted.empty());
  for (int animation : wanted) {
    // Animation 2 is started by the trigger FonAnim2. The search finds a transition with that
    // condition, and its target state leads to the clip.
    const std::string trigger = "FonAnim" + std::to_string(animation);
    const engine::AnimatorTransition* into = nullptr;
    for (const auto& transition : controller->Transitions()) {
      for (const auto& condition : transition.Conditions) {
        if (condition.Parameter == trigger) into = &transition;
      }
    }
    ASSERT_NE(into, nullptr) << trigger;
    const auto* clip = controller->FindClip(controller->FindState(into->To)->Clip);
    ASSERT_NE(clip, nullptr) << trigger;
    // A clip that did not loop would come to rest while the event is still on screen.
    EXPECT_TRUE(clip->Loop) << trigger;
    EXPECT_GT(clip->Length, 1.0) << trigger;
  }
}

}  // namespace

}  // namespace quenwick::testing
