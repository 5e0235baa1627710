#include <filesystem>
#include <fstream>
#include <sstream>

#include "DressingFixture.h"
#include "core/content/ContentFiles.h"
#include "core/content/LangSystem.h"

namespace quenwick::testing {

namespace {

namespace fs = std::filesystem;

// The weather and background animations the shipped story asks for are ones
// the scene builds.
class ShippedDressingTest : public DressingFixture {
 protected:
  void LoadStory() {
    std::vector<TextResource> files;
    for (const auto& entry : fs::directory_iterator(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "content")) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      files.push_back({entry.path().filename().string(), text.str()});
    }
    LangSystem loader;
    AssignContentFiles(std::move(files), loader);
    loader.Load();
    ASSERT_FALSE(GameManager::GameEventsText->empty());
  }
};

TEST_F(ShippedDressingTest, EveryWeatherTheStoryWantsIsBuilt) {
  LoadStory();
  std::set<int> wanted;
  for (const auto& [num, event] : *GameManager::GameEventsText) {
    for (int32_t effect : event->LocationEffects) {
      wanted.insert(effect);
      ASSERT_LE(static_cast<size_t>(effect), Services.Weather.size()) << "event " << num;
      EXPECT_NE(Services.Weather[static_cast<size_t>(effect - 1)], nullptr) << "event " << num << " effect " << effect;
    }
  }
  EXPECT_FALSE(wanted.empty());
}

TEST_F(ShippedDressingTest, EveryAnimationTheStoryWantsMovesSomething) {
  LoadStory();
  auto controller = ShippedController("Background");
  ASSERT_NE(controller, nullptr);
  std::set<int> wanted;
  for (const auto& [num, event] : *GameManager::GameEventsText) {
    if (event->LocationAnimations > 0) wanted.insert(event->LocationAnimations);
  }
  ASSERT_FALSE(wanted.empty());
  for (int animation : wanted) {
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
    EXPECT_TRUE(clip->Loop) << trigger;
    EXPECT_GT(clip->Length, 1.0) << trigger;
  }
}

}  // namespace

}  // namespace quenwick::testing
