// The canvas and the real event screen joined: the forwarding of the rules'
// calls, the routing queries, and the services the screen's behaviours use.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/event/UIScript.h"
#include "game/shell/ScreenServices.h"
#include "game/shell/ShellFixture.h"

namespace quenwick::testing {
namespace {

class EventScreenLinkTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    panel = Panel("UIPanel");
    // Built with the canvas's services, as the scene assembly builds it.
    configure = [this](GameCanvas& game) {
      screen = panel->AddBehaviour<UIScript>(game.Services);
      mapButton = panel->AddChild("MapBtn")->AddBehaviour<engine::Button>();
      screen->MapBtn = mapButton;
      screen->Title = panel->AddChild("Title");
      screen->ConsequencesPanel = panel->AddChild("Consequences");
      game.UIPanel = screen;
    };
    Wake(false);
  }

  engine::Node* panel = nullptr;
  UIScript* screen = nullptr;
  engine::Button* mapButton = nullptr;
};

TEST_F(EventScreenLinkTest, TheCanvasHidesTheScreenAndOpensItThroughTheStack) {
  EXPECT_EQ(canvas->UIPanel, screen);
  EXPECT_FALSE(panel->ActiveSelf());
  canvas->OpenInterface(GameHost::Screen::EventScreen);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(panel));
}

TEST_F(EventScreenLinkTest, RoutingAsksTheScreensButtonsAndPanels) {
  canvas->OpenInterface(GameHost::Screen::EventScreen);
  // The screen hides these itself until an event asks for them.
  for (engine::Node* node : {mapButton->GetNode(), screen->Title, screen->ConsequencesPanel}) node->SetActive(true);
  EXPECT_TRUE(canvas->EventMapButtonUsable());
  mapButton->SetInteractable(false);
  EXPECT_FALSE(canvas->EventMapButtonUsable());
  mapButton->SetInteractable(true);
  mapButton->GetNode()->SetActive(false);
  EXPECT_FALSE(canvas->EventMapButtonUsable());
  EXPECT_FALSE(canvas->EventBookButtonUsable()) << "no book button on this screen";

  EXPECT_TRUE(canvas->EventTitleShown());
  screen->Title->SetActive(false);
  EXPECT_FALSE(canvas->EventTitleShown());

  EXPECT_TRUE(canvas->ConsequencesPanelShown());
  GameManager::HoveredCardNum = 0;
  EXPECT_FALSE(canvas->HoveredCardConsequencesReady()) << "no cards dealt";
}

TEST_F(EventScreenLinkTest, TheCanvasServesTheScreensBehaviours) {
  ScreenServices& services = canvas->Services;
  canvas->CardOpenedColor = {10, 20, 30, 255};
  EXPECT_EQ(services.CardOpenedColor(), engine::Color::FromBytes(10, 20, 30));
  EXPECT_EQ(services.CardNormalColor(), engine::Color::FromBytes(140, 116, 106));
  canvas->Fonts = {"A", "B"};
  EXPECT_EQ(&services.Fonts(), &canvas->Fonts);
  EXPECT_FALSE(services.IsGamepadInterface());
  SelectOnInput::IsGamepadInterface = true;
  EXPECT_TRUE(services.IsGamepadInterface());

  GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
  (*GameManager::LocalizeText)["EVENT_1"]["en_US"] = "A cold road.";
  (*GameManager::LocalizeText)["EVENT_1"]["ru_RU"] = "Холодная дорога.";
  engine::Node* line = root->AddChild("Line");
  auto* text = line->AddBehaviour<engine::Text>();
  line->AddBehaviour<LocalizeBehaviour>();
  RunFor(0.02);
  services.SetLocalizationKey(*text, "EVENT_1");
  EXPECT_EQ(text->Content, "A cold road.");
  SaveLoadScript::NodesData->Language = "ru_RU";
  RunFor(0.02);
  EXPECT_EQ(text->Content, "Холодная дорога.") << "the widget now follows the language";
}

}  // namespace
}  // namespace quenwick::testing
