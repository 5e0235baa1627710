// The whole game scene on the shipped story, headless: a new run, the keyboard
// picking cards, the turns and the next event, as a player meets them.
#include "game/scene/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/l10n/Localize.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/TtfFonts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/event/BigCardScript.h"
#include "game/event/CardScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/StatusesPanel.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"
#include "support/LayoutChecks.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

class GameSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneSetup setup;
    setup.Saves = SaveStore::Folder;
    Open(setup);
  }

  UIScript& Screen() { return *game->Event.UI; }
  std::vector<CardScript*> DealtCards() {
    std::vector<CardScript*> dealt;
    for (CardScript* card : game->Event.Cards) {
      if (card->GetNode()->ActiveSelf() && card->GetAnswer() != nullptr) dealt.push_back(card);
    }
    return dealt;
  }
};

TEST_F(GameSceneTest, ANewRunOpensOnTheFirstEventOfTheShippedStory) {
  EXPECT_TRUE(game->ContentError.empty()) << game->ContentError;
  RunFor(3.0);
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_TRUE(game->Event.Screen->ActiveSelf());
  EXPECT_TRUE(game->Event.TopBar->ActiveSelf());
  EXPECT_FALSE(game->Canvas->Fades.Darkness->ActiveSelf() &&
               game->Canvas->Fades.Darkness->GetBehaviour<engine::FadeGroup>()->Alpha > 0.0f);

  const int first = GameManager::CurrentEventNum;
  ASSERT_TRUE(GameManager::GameEventsText->contains(first));
  const std::vector<CardScript*> dealt = DealtCards();
  ASSERT_FALSE(dealt.empty());
  for (CardScript* card : dealt) {
    EXPECT_EQ(card->AnswerText->Content, Localize::getLocalization("EVENT_" + std::to_string(first) + "_ANSWER_" +
                                                                   std::to_string(card->GetAnswer()->AnswerNum)));
  }
  ASSERT_NE(Screen().GetScrollPanel(), nullptr);
  EXPECT_EQ(Screen().GetScrollPanel()->EventText->Content, Localize::getLocalization("EVENT_" + std::to_string(first)));

  // One life icon per point of the first characteristic.
  int lives = 0;
  for (std::size_t i = 0; i < Screen().LifePanel->ChildCount(); ++i)
    lives += Screen().LifePanel->Child(i)->ActiveSelf();
  ASSERT_FALSE(GameManager::Parameters.empty());
  EXPECT_EQ(lives, GameManager::Parameters.at(0));
}

// Where a picture lands on the screen: its rectangle's corners through the layout.
TEST_F(GameSceneTest, AMirroredAnswerPictureFlipsInsideItsOwnCard) {
  RunFor(3.0);
  engine::Node* picture = game->Event.Cards[1]->AnswerImage->GetNode();
  scene->Layout({1920, 1080});
  const engine::RectF upright = OnScreen(*picture);
  picture->Rect.LocalScale.X = -1.0f;
  scene->Layout({1920, 1080});
  const engine::RectF mirrored = OnScreen(*picture);
  EXPECT_NEAR(mirrored.X, upright.X, 0.5f);
  EXPECT_NEAR(mirrored.W, upright.W, 0.5f);
  EXPECT_NEAR(mirrored.Y, upright.Y, 0.5f);
}

// Every event text, answer and result of the shipped story, in each language
// and each of the player's fonts, fits the box the screen gives it: nothing a
// player should read is cut off.
TEST_F(GameSceneTest, EveryStoryTextFitsItsBoxInEveryLanguageAndFont) {
  engine::TtfFonts fonts;
  engine::TextMeasurer::SetCurrent(&fonts);
  RunFor(3.0);
  // The result face is laid out only while shown; a result gets the short
  // box whenever a row of icons comes with it, so every text must fit that.
  game->Event.Cards[0]->Result->SetActive(true);
  game->Event.Cards[0]->ResultText->GetNode()->Rect.Size.Y = CardScript::RESULT_TEXT_HEIGHT_SMALL;
  scene->Layout({1920, 1080});
  engine::TextGraphic* scroll = Screen().GetScrollPanel()->EventText;
  engine::TextGraphic* answer = game->Event.Cards[0]->AnswerText;
  engine::TextGraphic* result = game->Event.Cards[0]->ResultText;
  auto boxFor = [&](const std::string& key) -> engine::TextGraphic* {
    if (!key.starts_with("EVENT_")) return nullptr;
    if (key.find("_ANSWER_") != std::string::npos) return answer;
    if (key.find("_RESULT_") != std::string::npos) return result;
    return scroll;
  };
  std::vector<std::string> cut;
  int checked = 0;
  for (const auto& [key, languages] : *GameManager::LocalizeText) {
    engine::TextGraphic* box = boxFor(key);
    if (box == nullptr) continue;
    for (const auto& [language, text] : languages) {
      for (const std::string& font : game->Canvas->Fonts) {
        box->Font = font;
        box->Content = text;
        ++checked;
        if (box->Block().Overflows) cut.push_back(key + " " + language + " " + font);
        // The story serif keeps the scroll at a reading size; only the wider
        // accessible font may shrink it further.
        if (box == scroll && font == game->Canvas->Fonts.front() && box->ResolvedFontSize() < 30) {
          cut.push_back(key + " " + language + " " + font + " below 30 px");
        }
      }
    }
  }
  engine::TextMeasurer::SetCurrent(nullptr);
  EXPECT_GT(checked, 0);
  std::string list;
  for (const std::string& entry : cut) list += entry + "\n";
  EXPECT_TRUE(cut.empty()) << cut.size() << " texts do not fit:\n" << list;
}

TEST_F(GameSceneTest, TheUsedItemNotePopsUpAndPutsItselfAway) {
  RunFor(3.0);
  engine::Node* note = Screen().UsedItemPanel;
  auto* fade = note->GetBehaviour<engine::FadeGroup>();
  Screen().SetUsedItem(GameManager::STAT_ITEM_NEED, 101);
  EXPECT_TRUE(note->ActiveSelf());
  ASSERT_NE(Screen().UsedItem->Picture, nullptr);
  EXPECT_EQ(Screen().UsedItem->Picture->Name(), "ITEM_101");
  RunFor(1.0);
  EXPECT_FLOAT_EQ(fade->Alpha, 1.0f);
  RunFor(2.0);
  EXPECT_FALSE(note->ActiveSelf());
  // Shown again, it plays from the start.
  Screen().SetUsedItem(GameManager::STAT_ITEM_NEED, 101);
  RunFor(0.5);
  EXPECT_TRUE(note->ActiveSelf());
  EXPECT_FLOAT_EQ(fade->Alpha, 1.0f);
}

TEST_F(GameSceneTest, TheStatusButtonOpensTheListWhichSaysWhenItIsEmpty) {
  RunFor(3.0);
  engine::Node* list = game->Event.StatusesNode;
  ASSERT_FALSE(list->ActiveSelf());
  game->Event.StatusesButton->GetBehaviour<engine::Button>()->Press();
  EXPECT_TRUE(list->ActiveSelf());
  EXPECT_EQ(game->Event.Statuses->StatusesText->Content, Localize::getLocalization("NO_STATUSES"));
  game->Event.StatusesButton->GetBehaviour<engine::Button>()->Press();
  EXPECT_FALSE(list->ActiveSelf());
}

TEST_F(GameSceneTest, TheKeyboardPicksTheFirstCardWhichTurnsToItsResult) {
  RunFor(3.0);
  const int first = GameManager::CurrentEventNum;
  std::vector<CardScript*> dealt = DealtCards();
  ASSERT_GE(dealt.size(), 2u);
  Press("Return");  // the first card is highlighted
  EXPECT_TRUE(game->Event.Cards[0]->CardHovered());
  EXPECT_FALSE(game->Event.Cards[0]->GetIsResult());
  Press("Return");  // and picked
  RunFor(1.0);
  CardScript& picked = *game->Event.Cards[0];
  EXPECT_TRUE(picked.GetIsResult());
  ASSERT_NE(picked.GetResult(), nullptr);
  EXPECT_FALSE(picked.ResultText->Content.empty());
  EXPECT_TRUE(Screen().NextEventBtn->ActiveSelf());
  if (picked.GetResult()->NextEventNum > 0) {
    EXPECT_EQ(GameManager::CurrentEventNum, picked.GetResult()->NextEventNum);
  }
  EXPECT_NE(GameManager::CurrentEventNum, first);

  Press("Return");  // on to the next event
  RunFor(3.0);
  EXPECT_FALSE(Screen().NextEventBtn->ActiveSelf() && !GameManager::AnswerBigCard);
  const bool bigCard = Screen().GetBigCard() != nullptr && Screen().GetBigCard()->ActiveSelf();
  EXPECT_TRUE(bigCard || !DealtCards().empty());
  const std::string key = "EVENT_" + std::to_string(GameManager::CurrentEventNum);
  if (Localize::containsLocalizationKey(key)) {
    EXPECT_EQ(Screen().GetScrollPanel()->EventText->Content, Localize::getLocalization(key));
  }
}

// In the shipped story the big card of event 9 closes into event 10, which
// opens under the darkness before an event.
TEST_F(GameSceneTest, ABigCardClosingIntoADarkenedEventLeavesTheNewCardsUncovered) {
  RunFor(3.0);
  auto atTheBigCard = [this] {
    return GameManager::CurrentEventNum == 9 && GameManager::AnswerBigCard && Screen().GetBigCard()->ActiveSelf();
  };
  for (int press = 0; press < 40 && !atTheBigCard(); ++press) {
    Press("Return");
    RunFor(1.5);
  }
  ASSERT_TRUE(atTheBigCard());
  Press("Return");
  RunFor(6.0);
  ASSERT_EQ(GameManager::CurrentEventNum, 10);
  EXPECT_FALSE(GameManager::DarknessBeforeEvent);
  EXPECT_FALSE(GameManager::AnswerBigCard);
  EXPECT_FALSE(Screen().GetBigCard()->ActiveSelf());
  EXPECT_FALSE(Screen().NextEventBtn->ActiveSelf());
  EXPECT_EQ(DealtCards().size(), 3u);
}

TEST_F(GameSceneTest, TheDeathPanelsButtonRestartsTheRunAndPutsThePanelAway) {
  RunFor(3.0);
  const int first = GameManager::CurrentEventNum;
  Press("Return");
  Press("Return");
  RunFor(1.0);
  // As if the picked result had taken the last life.
  GameManager::Parameters.at(0) = 0;
  Press("Return");
  RunFor(1.0);
  engine::Node* panel = Screen().DeathPanel;
  ASSERT_TRUE(panel->ActiveSelf());
  engine::Node* restart = panel->Child(0)->Child(panel->Child(0)->ChildCount() - 1);
  ASSERT_EQ(restart->Name, "Restart");
  restart->GetBehaviour<engine::Button>()->Press();
  RunFor(3.0);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(GameManager::CurrentEventNum, first);
  EXPECT_EQ(GameManager::Parameters.at(0), GameManager::CharacteristicsText->at(1)->StartValue);
  EXPECT_FALSE(DealtCards().empty());
}

}  // namespace
}  // namespace quenwick::testing
