/*
 * Drives a Localize component through its life cycle against a fake text widget and checks what is
 * shown and logged. Localize looks its key up in GameManager::LocalizeText, in the language of
 * SaveLoadScript::NodesData, and pushes text, font and size to a LocalizeTarget. Widget() sets the
 * scene fields, then calls Awake() and Start(); after that the tests change key, language or font
 * and refresh through SetText(), FixedUpdate() or OnEnable().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/l10n/Localize.h"
#include "core/l10n/TextCase.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

// Keeps each text and size written to it, so a test can count refreshes as well as read the last
// result.
class RecordingTarget : public LocalizeTarget {
 public:
  // The fraction tells truncation from rounding: 31.7 must come back as 31, not 32.
  float Size = 31.7f;
  // Stays at -1 until SetFont() is called, so font 0 can be told from no font set.
  int Font = -1;
  std::vector<std::string> Texts;
  std::vector<int> Sizes;

  float FontSize() const override { return Size; }
  void SetFontSize(int size) override { Sizes.push_back(size); }
  void SetFont(int fontNum) override { Font = fontNum; }
  void SetText(const std::string& text) override { Texts.push_back(text); }
  // The marker separates a widget that was never written to from one that was given an empty text.
  std::string Shown() const { return Texts.empty() ? "<nothing>" : Texts.back(); }
};

class LocalizeWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
    auto& table = *GameManager::LocalizeText;
    // The rows differ in what they lack: ITEM_5 has all three languages, HERO_1 has no de_DE,
    // RU_ONLY has neither de_DE nor en_US, and CN_ONLY has only a language that the fall-back does
    // not try.
    table["ITEM_5"]["en_US"] = "Rope";
    table["ITEM_5"]["ru_RU"] = "Верёвка";
    table["ITEM_5"]["de_DE"] = "Seil";
    table["HERO_1"]["en_US"] = "Old Miller";
    table["HERO_1"]["ru_RU"] = "Старый мельник";
    table["RU_ONLY"]["ru_RU"] = "Только по-русски";
    table["CN_ONLY"]["cn_CN"] = "中文";
    SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
    SaveLoadScript::NodesData->Language = "en_US";
  }
  void TearDown() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
  }

  // A widget as the scene sets it up, woken and past its first frame.
  Localize& Widget(const std::string& key, TextStyle style = TextStyle::None) {
    // Key and style go in first, because the text has already been shown by the time Start()
    // returns.
    localize.LocalizeKey = key;
    localize.textStyle = style;
    localize.Awake(&target);
    localize.Start();
    return localize;
  }

  // Declared before localize and so destroyed after it, which matters because localize goes on
  // writing to the target it got in Awake().
  RecordingTarget target;
  Localize localize;
};

TEST_F(LocalizeWidgetTest, SceneKeyIsUpperCasedAndShownInTheProfileLanguage) {
  testing::LogCapture log;
  Widget("item_5");
  EXPECT_EQ(localize.LocalizeKey, "ITEM_5");
  EXPECT_EQ(target.Shown(), "Rope");
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(LocalizeWidgetTest, MissingTranslationFallsBackToEnglishThenRussianOrKeepsTheText) {
  SaveLoadScript::NodesData->Language = "de_DE";
  testing::LogCapture log;
  Widget("HERO_1");
  EXPECT_EQ(target.Shown(), "Old Miller");
  localize.SetText();
  // One message comes from the refresh inside Widget() and one from the SetText() call above,
  // although nothing changed in between.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>(2, "Для ключа локализации HERO_1 нет перевода для языка de_DE")))
      << "one message per refresh";
  EXPECT_EQ(Localize::getLocalization("HERO_1"), "!!! В локализации для ключа HERO_1 нет языка de_DE !!! ")
      << "the static lookup has no fall-back";

  // The language is still de_DE. This key has no English text either, so the fall-back goes on to
  // Russian.
  localize.SetLocalizationKey("RU_ONLY");
  EXPECT_EQ(target.Shown(), "Только по-русски");

  log.Clear();
  localize.SetLocalizationKey("CN_ONLY");
  EXPECT_EQ(target.Shown(), "Только по-русски") << "nothing to show: the old text stays";
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Для ключа локализации CN_ONLY нет перевода для языка de_DE"});
}

TEST_F(LocalizeWidgetTest, EmptyAndUnknownKeysAreLoggedAndLeaveTheWidget) {
  testing::LogCapture log;
  Widget("ITEM_5");
  // An unknown key and an empty one each log their own message, and neither clears the Rope
  // already shown.
  localize.SetLocalizationKey("NO_SUCH_KEY");
  EXPECT_EQ(target.Shown(), "Rope");
  localize.SetLocalizationKey("");
  EXPECT_EQ(target.Shown(), "Rope");
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"В словаре нет ключа NO_SUCH_KEY", " ключ локализации пуст"}));
}

TEST_F(LocalizeWidgetTest, SameKeyDoesNotRefreshSoANewPrefixWaits) {
  Widget("ITEM_5");
  const std::size_t writes = target.Texts.size();
  localize.SetPrefix("2 x ");
  // item_5 is upper-cased before it is compared, so it equals the current key and nothing is
  // written. The prefix is only stored until SetText() builds the text anew, together with the
  // postfix: "2 x " + "Rope" + ".".
  localize.SetLocalizationKey("item_5");
  EXPECT_EQ(target.Texts.size(), writes);
  EXPECT_EQ(target.Shown(), "Rope");
  localize.SetPostfix(".");
  localize.SetText();
  EXPECT_EQ(target.Shown(), "2 x Rope.");
}

TEST_F(LocalizeWidgetTest, LetterCaseAppliesToTheLookedUpTextOnly) {
  SaveLoadScript::NodesData->Language = "ru_RU";
  localize.prefix = "« ";
  Widget("HERO_1", TextStyle::Upper);
  EXPECT_EQ(target.Shown(), "« СТАРЫЙ МЕЛЬНИК");
  localize.textStyle = TextStyle::Lower;
  localize.SetText();
  EXPECT_EQ(target.Shown(), "« старый мельник");
  EXPECT_EQ(ToUpperText("Łódź çà ñ ő İı ÿ ß 中"), "ŁÓDŹ ÇÀ Ñ Ő İI Ÿ ß 中");
  EXPECT_EQ(ToLowerText("ÉCOLE ĞŞ Ї Ґ"), "école ğş ї ґ");
}

TEST_F(LocalizeWidgetTest, LanguageAndFontChangesReachAShownWidgetWithinOneStep) {
  Widget("ITEM_5");
  EXPECT_EQ(target.Font, 0);
  EXPECT_EQ(target.Sizes.back(), 31) << "the size found at creation, truncated";
  // Writing the same text again would not show in Shown(), so the number of writes is what proves
  // that an idle step does nothing.
  const std::size_t writes = target.Texts.size();
  localize.FixedUpdate();
  EXPECT_EQ(target.Texts.size(), writes) << "nothing changed: nothing done";

  // A component that read the size again on a font change would write 12 here; it must go on using
  // the 31 from its creation.
  target.Size = 12.0f;  // what the widget reads now does not matter
  SaveLoadScript::NodesData->FontNum = 2;
  localize.FixedUpdate();
  EXPECT_EQ(target.Font, 2);
  EXPECT_EQ(target.Sizes.back(), 31);

  SaveLoadScript::NodesData->Language = "ru_RU";
  localize.FixedUpdate();
  EXPECT_EQ(target.Shown(), "Верёвка");
  EXPECT_EQ(localize.ShownLanguage(), "ru_RU");

  // A hidden widget catches up when shown again.
  SaveLoadScript::NodesData->Language = "de_DE";
  localize.OnEnable();
  EXPECT_EQ(target.Shown(), "Seil");
}

TEST_F(LocalizeWidgetTest, NoLanguageYetOrNoWidgetShowsNothing) {
  // A profile without a language is not a fault: the key exists, yet nothing is written and
  // nothing is logged.
  SaveLoadScript::NodesData->Language.reset();
  testing::LogCapture log;
  Widget("ITEM_5");
  EXPECT_TRUE(target.Texts.empty());
  EXPECT_TRUE(log.Texts().empty());

  // Without a widget the refresh still reports a missing key.
  SaveLoadScript::NodesData->Language = "en_US";
  Localize bare;
  bare.LocalizeKey = "gone";
  // With no target the lookup still runs, and the key is upper-cased as usual, so "gone" is
  // reported as GONE.
  bare.Awake(nullptr);
  bare.Start();
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"В словаре нет ключа GONE"});
}

}  // namespace
}  // namespace quenwick
