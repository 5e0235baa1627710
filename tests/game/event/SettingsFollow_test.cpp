// The language and font chosen in the settings reach what the event screen
// already shows: the answers on the dealt cards and the speaker's name on its
// ribbon, the names under a result face's icons, not only the text scroll.
#include "ShippedScreen.h"
#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/event/CardScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/shell/GameCanvas.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

using SettingsFollowTest = ShippedScreenTest;

// Both texts are already on screen when the settings change, so they must be rewritten in place;
// no event is dealt again between the change and the checks.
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
  // The key uses the answer's own number, not the card's slot: event 1 with answer 11 gives
  // EVENT_1_ANSWER_11.
  const std::string answerKey = "EVENT_" + std::to_string(GameManager::CurrentEventNum) + "_ANSWER_" +
                                std::to_string(card->GetAnswer()->AnswerNum);
  const std::string nameKey = "HERO_" + std::to_string(scroll->HeroImg());
  ASSERT_TRUE(Localize::containsLocalizationKey(nameKey));
  // Copied before the switch, because the same lookup gives the other language's text afterwards.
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
  // No frame runs between the press and these checks, so the press itself must bring the new texts
  // to the card and the ribbon. The comparisons with the English copies also fail a key that reads
  // the same in both languages.
  EXPECT_EQ(card->AnswerText->Content, Localize::getLocalization(answerKey));
  EXPECT_NE(card->AnswerText->Content, englishAnswer);
  EXPECT_EQ(scroll->ScrollHeroName->Content, Localize::getLocalization(nameKey));
  EXPECT_NE(scroll->ScrollHeroName->Content, englishName);

  const std::vector<std::string>& fonts = game->Canvas->Fonts;
  ASSERT_EQ(fonts.size(), 3u);
  // Two presses step the font from 0 to 1 to 2, so the check counts on the run starting at font 0,
  // which this test does not set.
  settings.FontRight->Press();
  settings.FontRight->Press();
  EXPECT_EQ(card->AnswerText->Font, fonts[2]);
  EXPECT_EQ(scroll->ScrollHeroName->Font, fonts[2]);
}

class ResultNamesFollowTest : public ShippedScreenTest {
 protected:
  // The story has to be written and ContentFolder set before the base SetUp, which opens the scene
  // on that folder.
  void SetUp() override {
    // The first answer's result gives an item, named in both languages.
    story.Hero()
        .Table("items.txt", {"101"})
        .Table("localization_items.txt",
               {"LocalizeString\ten_US\tru_RU", "ITEM_101\tSealed Letter\tЗапечатанное письмо"})
        .Event(1);
    // Answers 1 to 3 get results 11 to 13, and only the first carries an effect, the one on item
    // 101.
    for (int a = 1; a <= 3; ++a) story.Answer(1, a).Result(1, a, 10 + a, 1, a == 1 ? "2;101" : "", "", true);
    ContentFolder = story.Write();
    ShippedScreenTest::SetUp();
    ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
  }

  // The text the node draws this frame, its runs joined.
  std::string DrawnText(const engine::Node& node) {
    Drawn();
    std::string text;
    // Runs are joined with nothing between them, so a phrase broken over two lines may lose its
    // space; a single word is surer to be found.
    for (const engine::DrawCommand& command : DrawnBy(node)) {
      if (command.Kind == engine::DrawKind::Text) text += command.Text;
    }
    return text;
  }

  StoryFolder story;
};

TEST_F(ResultNamesFollowTest, AnItemsNameOnTheResultFaceFollowsTheLanguageAndTheFont) {
  // Fixed before the pick so that the face is filled in English, and so that one press later means
  // ru_RU and one font step means index 1.
  SaveLoadScript::NodesData->Language = "en_US";
  SaveLoadScript::NodesData->FontNum = 0;
  SettingsParts& settings = game->SettingsScreen;
  ASSERT_NE(settings.LanguageRight, nullptr);
  ASSERT_NE(settings.FontRight, nullptr);
  CardScript* card = CardOf(1);
  Pick(card);
  ASSERT_TRUE(Shown(card->Result));
  ASSERT_FALSE(card->ItemNames.empty());
  engine::Text* name = card->ItemNames[0];
  ASSERT_TRUE(Shown(card->ItemImages[0]->GetNode()));
  const std::string englishCaption = Localize::getLocalization("ITEM_ADD");
  const std::string english = DrawnText(*name->GetNode());
  ASSERT_NE(english.find("Sealed"), std::string::npos) << english;

  // The result face stays up beneath the menus, so its names were filled before the language
  // changes.
  Press("Escape");
  RunFor(0.3);
  ASSERT_NE(game->Menus.PauseSettings, nullptr);
  game->Menus.PauseSettings->Press();
  RunFor(0.3);
  ASSERT_TRUE(Shown(settings.Screen));
  settings.LanguageRight->Press();
  ASSERT_EQ(SaveLoadScript::NodesData->Language, "ru_RU");
  RunFor(1.0 / 60);
  const std::string russianCaption = Localize::getLocalization("ITEM_ADD");
  // Were the captions equal, the last check on the English caption below would fail even for a
  // correct Russian text.
  ASSERT_NE(russianCaption, englishCaption);
  const std::string russian = DrawnText(*name->GetNode());
  EXPECT_EQ(russian.find("Sealed"), std::string::npos) << russian;
  EXPECT_NE(russian.find("Запечатанное"), std::string::npos) << russian;
  // The name's text is the caption, a line break, then the item's name, and both parts must change
  // language.
  EXPECT_EQ(name->Content, russianCaption + "\r\n" + "Запечатанное письмо");
  EXPECT_EQ(russian.find(englishCaption), std::string::npos) << russian;

  const std::vector<std::string>& fonts = game->Canvas->Fonts;
  ASSERT_EQ(fonts.size(), 3u);
  settings.FontRight->Press();
  RunFor(1.0 / 60);
  EXPECT_EQ(name->Font, fonts[1]);
  // Changing the font must not blank the name or bring back its English text.
  EXPECT_NE(DrawnText(*name->GetNode()).find("Запечатанное"), std::string::npos);
}

}  // namespace
}  // namespace quenwick::testing
