// The event screen's services answered by the real root canvas and interface stack.
#include "../shell/ShellFixture.h"
#include "core/content/GameEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/BugPanel.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/shell/ScreenServices.h"

namespace quenwick::testing {
namespace {

class NamedPictures : public PictureLookup {
 public:
  engine::Sprite Find(const std::string& name) override {
    return name == "Card" ? engine::Picture::Solid(name, 2, 2, 0xffffffff) : nullptr;
  }
};

class CanvasServicesTest : public ShellFixture {};

TEST_F(CanvasServicesTest, PicturesColoursPadFlagAndTheInterfaceStack) {
  configure = [](GameCanvas& c) {
    c.Resources = std::make_shared<NamedPictures>();
    c.CardOpenedColor = {10, 20, 30, 255};
    c.RichTextFonts = {"Serif"};
  };
  Wake();
  ScreenServices& services = canvas->Services;
  EXPECT_NE(services.GetSprite("Card"), nullptr);
  EXPECT_EQ(services.GetSprite("Missing"), nullptr);
  EXPECT_FLOAT_EQ(services.CardOpenedColor().G, 20.0f / 255.0f);
  EXPECT_EQ(services.RichTextFonts(), (std::vector<std::string>{"Serif"}));
  EXPECT_FALSE(services.IsGamepadInterface());
  SelectOnInput::IsGamepadInterface = true;
  EXPECT_TRUE(services.IsGamepadInterface());

  engine::Node* bug = Panel("Bug");
  bug->SetActive(false);
  services.OpenInterface(bug);
  EXPECT_TRUE(bug->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(bug));
  services.CloseInterface(bug);
  EXPECT_FALSE(bug->ActiveSelf());
}

TEST_F(CanvasServicesTest, TheDarknessBeforeAnEventDealsOnTheBlack) {
  // A one-card screen inside the canvas's event panel.
  GameCanvas& c = Wake();
  eventPanel->SetActive(false);
  engine::Node* screenNode = eventPanel->AddChild("Screen");
  engine::Node* cardNode = screenNode->AddChild("Card1");
  auto* card = cardNode->AddBehaviour<CardScript>(c.Services);
  card->Answer = cardNode->AddChild("Answer");
  auto* ui = screenNode->AddBehaviour<UIScript>(c.Services);
  ui->Cards = {card};
  c.UIPanel = ui;
  eventPanel->SetActive(true);

  GameManager::GameEventsText = std::make_shared<ContentMap<GameEvents>>();
  GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
  auto event = std::make_shared<GameEvents>(1, 0, "", 0, 0, 0, "", "32;201");
  auto answer = std::make_shared<GameEventsAnswers>(1, "Card", false, "", "");
  answer->GameEventsAnswerResultsText.push_back(std::make_shared<GameEventsAnswerResults>(11, 1, "", ""));
  event->GameEventsAnswersText[1] = answer;
  (*GameManager::GameEventsText)[1] = event;
  (*GameManager::LocalizeText)["EVENT_1"]["en_US"] = "Night";
  GameManager::CurrentEventNum = 1;

  ui->SetEvent(false, false);
  EXPECT_EQ(card->GetAnswer(), nullptr);  // nothing dealt before the black
  RunFor(0.9);
  EXPECT_EQ(card->GetAnswer(), nullptr);
  RunFor(0.2);  // dark after one second: the event is laid out fresh
  ASSERT_NE(card->GetAnswer(), nullptr);
  EXPECT_EQ(card->GetResult()->ResultNum, 11);
  EXPECT_TRUE(GameManager::DarknessBeforeEvent);
  RunFor(2.0);  // black for a second, clear a second later
  EXPECT_FALSE(GameManager::DarknessBeforeEvent);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 0.0f);
}

}  // namespace
}  // namespace quenwick::testing
