// The canvas and the event screen of the shipped scene joined: the routing
// queries, the stack, and the services the screen's behaviours use.
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/ScreenServices.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

// The shipped scene on its main menu: the event screen is built but no run
// has dealt it anything.
class EventScreenLinkTest : public SceneTest {
 protected:
  void SetUp() override {
    story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 1);
    SceneSetup setup;
    setup.Content = story.Write();
    setup.NewGame = false;
    Open(setup);
    canvas = game->Canvas;
    screen = game->Event.UI;
    panel = screen->GetNode();
  }

  StoryFolder story;
  GameCanvas* canvas = nullptr;
  UIScript* screen = nullptr;
  engine::Node* panel = nullptr;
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
  // The top bar and the buttons on it show with a run; the screen hides
  // these itself until an event asks for them.
  ASSERT_NE(game->Event.TopBar, nullptr);
  game->Event.TopBar->SetActive(true);
  engine::Button* mapButton = screen->MapBtn;
  engine::Button* bookButton = screen->BookBtn;
  ASSERT_NE(mapButton, nullptr);
  ASSERT_NE(bookButton, nullptr);
  for (engine::Node* node : {mapButton->GetNode(), bookButton->GetNode(), screen->Title, screen->ConsequencesPanel})
    node->SetActive(true);
  for (engine::Button* button : {mapButton, bookButton}) button->SetInteractable(true);
  EXPECT_TRUE(canvas->EventMapButtonUsable());
  mapButton->SetInteractable(false);
  EXPECT_FALSE(canvas->EventMapButtonUsable());
  mapButton->SetInteractable(true);
  mapButton->GetNode()->SetActive(false);
  EXPECT_FALSE(canvas->EventMapButtonUsable());
  EXPECT_TRUE(canvas->EventBookButtonUsable());
  bookButton->SetInteractable(false);
  EXPECT_FALSE(canvas->EventBookButtonUsable());
  bookButton->SetInteractable(true);
  bookButton->GetNode()->SetActive(false);
  EXPECT_FALSE(canvas->EventBookButtonUsable()) << "no book button shown on this screen";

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

  // The story's texts, in both its languages.
  engine::Node* line = game->Root->AddChild("Line");
  auto* text = line->AddBehaviour<engine::Text>();
  line->AddBehaviour<LocalizeBehaviour>()->Services = &services;
  Frame();
  services.SetLocalizationKey(*text, "EVENT_1");
  EXPECT_EQ(text->Content, "Event 1");
  SaveLoadScript::NodesData->Language = "ru_RU";
  Frame();
  EXPECT_EQ(text->Content, "[ru] Event 1") << "the widget now follows the language";
}

}  // namespace
}  // namespace quenwick::testing
