// The language and font chosen in the settings reach what the event screen
// already shows: the answers on the dealt cards and the speaker's name on its
// ribbon, not only the text scroll.
#include "ShippedScreen.h"
#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/event/ScrollPanelScript.h"
#include "game/shell/GameCanvas.h"

namespace quenwick::testing {
namespace {

using SettingsFollowTest = ShippedScreenTest;

TEST_F(SettingsFollowTest, TheDealtCardsAndTheSpeakersNameFollowTheLanguageAndTheFont) {
  SaveLoadScript::NodesData->Language = "en_US";
  SettingsParts& settings = game->SettingsScreen;
  ASSERT_NE(settings.LanguageRight, nullptr);
  ASSERT_NE(settings.FontRight, nullptr);
  ScrollPanelScript* scroll = Screen().GetScrollPanel();
  ASSERT_NE(scroll, nullptr);
  CardScript* card = game->Event.Cards[0];
  ASSERT_TRUE(Shown(card->GetNode()));
  ASSERT_NE(card->GetAnswer(), nullptr);
  const std::string answerKey = "EVENT_" + std::to_string(GameManager::CurrentEventNum) + "_ANSWER_" +
                                std::to_string(card->GetAnswer()->AnswerNum);
  const std::string nameKey = "HERO_" + std::to_string(scroll->HeroImg());
  ASSERT_TRUE(Localize::containsLocalizationKey(nameKey));
  const std::string englishAnswer = Localize::getLocalization(answerKey);
  const std::string englishName = Localize::getLocalization(nameKey);

  // The player opens the settings from the pause menu.
  Press("Escape");
  RunFor(0.3);
  ASSERT_NE(game->Menus.PauseSettings, nullptr);
  game->Menus.PauseSettings->Press();
  RunFor(0.3);
  ASSERT_TRUE(Shown(settings.Screen));
  settings.LanguageRight->Press();
  ASSERT_NE(SaveLoadScript::NodesData->Language, "en_US");
  EXPECT_EQ(card->AnswerText->Content, Localize::getLocalization(answerKey));
  EXPECT_NE(card->AnswerText->Content, englishAnswer);
  EXPECT_EQ(scroll->ScrollHeroName->Content, Localize::getLocalization(nameKey));
  EXPECT_NE(scroll->ScrollHeroName->Content, englishName);

  const std::vector<std::string>& fonts = game->Canvas->Fonts;
  ASSERT_EQ(fonts.size(), 3u);
  settings.FontRight->Press();
  settings.FontRight->Press();
  EXPECT_EQ(card->AnswerText->Font, fonts[2]);
  EXPECT_EQ(scroll->ScrollHeroName->Font, fonts[2]);
}

}  // namespace
}  // namespace quenwick::testing
