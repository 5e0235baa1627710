#include "game/bindings/LocalizeBehaviour.h"

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Text.h"
#include "game/bindings/GameControllerBehaviour.h"
#include "game/shell/GameCanvas.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

// A text of the test's own on the shipped scene's canvas, with its own story's
// label; the rich texts get font names of their own, so the two lists tell apart.
class LocalizeBehaviourTest : public SceneTest {
 protected:
  void OpenMenu() {
    story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 1).Text("LABEL_PLAY", "Play");
    SceneSetup setup;
    setup.Content = story.Write();
    setup.NewGame = false;
    setup.BeforeStart = [](GameScene& built) {
      built.Canvas->RichTextFonts.clear();
      for (const std::string& font : built.Canvas->Fonts) built.Canvas->RichTextFonts.push_back(font + " rich");
    };
    Open(setup);
    ASSERT_GE(Fonts().size(), 2u);
  }
  const std::vector<std::string>& Fonts() { return game->Canvas->Fonts; }
  LocalizeBehaviour* Localised(engine::Node* label) {
    auto* localize = label->AddBehaviour<LocalizeBehaviour>();
    localize->Services = &game->Canvas->Services;
    return localize;
  }

  StoryFolder story;
};

TEST_F(LocalizeBehaviourTest, AShownTextFollowsLanguageAndFontWithinOneStep) {
  OpenMenu();
  engine::Node* label = game->Root->AddChild("PlayLabel");
  label->SetActive(false);
  auto* text = label->AddBehaviour<engine::Text>();
  text->FontSize = 40;
  Localised(label)->Logic.LocalizeKey = "label_play";
  label->SetActive(true);
  RunFor(0.02);
  EXPECT_EQ(text->Content, "Play");
  EXPECT_EQ(text->Font, Fonts()[0]);

  SaveLoadScript::NodesData->Language = "ru_RU";
  SaveLoadScript::NodesData->FontNum = 1;
  text->FontSize = 25;
  RunFor(0.02);
  EXPECT_EQ(text->Content, "[ru] Play");
  EXPECT_EQ(text->Font, Fonts()[1]);
  EXPECT_EQ(text->FontSize, 40) << "the size it had when created";

  // A font number past the list leaves the font alone.
  SaveLoadScript::NodesData->FontNum = 7;
  RunFor(0.02);
  EXPECT_EQ(text->Font, Fonts()[1]);
}

TEST_F(LocalizeBehaviourTest, ARichTextUsesTheRichFontsAndAHiddenOneCatchesUpWhenShown) {
  OpenMenu();
  engine::Node* label = game->Root->AddChild("Caption");
  auto* rich = label->AddBehaviour<engine::RichText>();
  Localised(label)->Logic.SetLocalizationKey("LABEL_PLAY");
  RunFor(0.02);
  EXPECT_EQ(rich->Content, "Play");
  EXPECT_EQ(rich->Font, Fonts()[0] + " rich");

  label->SetActive(false);
  SaveLoadScript::NodesData->Language = "ru_RU";
  RunFor(0.1);
  EXPECT_EQ(rich->Content, "Play") << "a hidden text is not polled";
  label->SetActive(true);
  EXPECT_EQ(rich->Content, "[ru] Play");
}

// The rule engine and the save manager on the shipped root: the settings go
// into the store as the root wakes, the blank profile is there before the
// first frame and read (with its language) on it.
TEST_F(LocalizeBehaviourTest, CoreComponentsRunTheirStepsAtTheEnginesLifecyclePoints) {
  SceneSetup setup;
  setup.NewGame = false;
  setup.FirstFrame = false;
  setup.BeforeStart = [](GameScene& built) {
    auto* controller = built.Root->GetBehaviour<GameControllerBehaviour>();
    ASSERT_NE(controller, nullptr);
    // Not the shipped settings, so what the store holds comes from here.
    controller->Settings.SavesCount = 3;
    controller->Settings.MapType = MapTypes::ChapterMap;
  };
  Open(setup);
  EXPECT_EQ(GameManager::SavesCount, 3);
  EXPECT_EQ(GameManager::MapType, MapTypes::ChapterMap);
  ASSERT_NE(SaveLoadScript::NodesData, nullptr);
  ASSERT_NE(SaveLoadScript::Nodes, nullptr);
  EXPECT_FALSE(SaveLoadScript::NodesData->Language.has_value()) << "the profile is made before the first frame";
  Frame();
  EXPECT_TRUE(SaveLoadScript::NodesData->Language.has_value());
}

}  // namespace
}  // namespace quenwick::testing
