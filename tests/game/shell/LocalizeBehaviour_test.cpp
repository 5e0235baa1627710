#include "game/bindings/LocalizeBehaviour.h"

#include "engine/ui/Text.h"
#include "game/bindings/GameControllerBehaviour.h"
#include "game/bindings/SaveLoadScriptBehaviour.h"
#include "game/shell/ShellFixture.h"

namespace quenwick::testing {
namespace {

class LocalizeBehaviourTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
    (*GameManager::LocalizeText)["MENU_PLAY"]["en_US"] = "Play";
    (*GameManager::LocalizeText)["MENU_PLAY"]["ru_RU"] = "Играть";
    configure = [](GameCanvas& game) {
      game.Fonts = {"EB Garamond", "DejaVu Sans"};
      game.RichTextFonts = {"EB Garamond rich", "DejaVu Sans rich"};
    };
    Wake(false);
  }
};

TEST_F(LocalizeBehaviourTest, AShownTextFollowsLanguageAndFontWithinOneStep) {
  engine::Node* label = root->AddChild("PlayLabel");
  label->SetActive(false);
  auto* text = label->AddBehaviour<engine::Text>();
  text->FontSize = 40;
  auto* localize = label->AddBehaviour<LocalizeBehaviour>();
  localize->Services = &canvas->Services;
  localize->Logic.LocalizeKey = "menu_play";
  label->SetActive(true);
  RunFor(0.02);
  EXPECT_EQ(text->Content, "Play");
  EXPECT_EQ(text->Font, "EB Garamond");

  SaveLoadScript::NodesData->Language = "ru_RU";
  SaveLoadScript::NodesData->FontNum = 1;
  text->FontSize = 25;
  RunFor(0.02);
  EXPECT_EQ(text->Content, "Играть");
  EXPECT_EQ(text->Font, "DejaVu Sans");
  EXPECT_EQ(text->FontSize, 40) << "the size it had when created";

  // A font number past the list leaves the font alone.
  SaveLoadScript::NodesData->FontNum = 7;
  RunFor(0.02);
  EXPECT_EQ(text->Font, "DejaVu Sans");
}

TEST_F(LocalizeBehaviourTest, ARichTextUsesTheRichFontsAndAHiddenOneCatchesUpWhenShown) {
  engine::Node* label = root->AddChild("Caption");
  auto* rich = label->AddBehaviour<engine::RichText>();
  auto* localize = label->AddBehaviour<LocalizeBehaviour>();
  localize->Services = &canvas->Services;
  localize->Logic.SetLocalizationKey("MENU_PLAY");
  RunFor(0.02);
  EXPECT_EQ(rich->Content, "Play");
  EXPECT_EQ(rich->Font, "EB Garamond rich");

  label->SetActive(false);
  SaveLoadScript::NodesData->Language = "ru_RU";
  RunFor(0.1);
  EXPECT_EQ(rich->Content, "Play") << "a hidden text is not polled";
  label->SetActive(true);
  EXPECT_EQ(rich->Content, "Играть");
}

TEST_F(LocalizeBehaviourTest, CoreComponentsRunTheirStepsAtTheEnginesLifecyclePoints) {
  SaveLoadScript::NodesData.reset();
  SaveLoadScript::Nodes.reset();
  engine::Node* holder = scene.CreateRoot("Components");
  holder->SetActive(false);
  auto* controller = holder->AddBehaviour<GameControllerBehaviour>();
  controller->Settings.SavesCount = 3;
  controller->Settings.MapType = MapTypes::MovingPointsMap;
  holder->AddBehaviour<SaveLoadScriptBehaviour>();
  holder->SetActive(true);
  EXPECT_EQ(GameManager::SavesCount, 3);
  EXPECT_EQ(GameManager::MapType, MapTypes::MovingPointsMap);
  ASSERT_NE(SaveLoadScript::NodesData, nullptr);
  ASSERT_NE(SaveLoadScript::Nodes, nullptr);
  EXPECT_FALSE(SaveLoadScript::NodesData->Language.has_value()) << "the profile is made before the first frame";
  RunFor(0.02);
  EXPECT_TRUE(SaveLoadScript::NodesData->Language.has_value());
}

}  // namespace
}  // namespace quenwick::testing
