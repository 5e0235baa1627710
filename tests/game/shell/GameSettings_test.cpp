#include "game/bindings/GameSettings.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace quenwick {
namespace {

TEST(GameSettingsTest, TheShippedFileReadsWholeAndEveryKeyIsKnown) {
  testing::LogCapture log;
  const GameSettings settings = GameSettings::Load(GameSettings::ShippedPath());
  EXPECT_TRUE(settings.Faults.empty()) << settings.Faults.front();
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(settings.Controller.MapType, MapTypes::MovingPointsMap);
  EXPECT_TRUE(settings.Controller.HealthRecoveryOnReset);
  EXPECT_EQ(settings.Controller.SavesCount, 4);
  EXPECT_FLOAT_EQ(settings.Controller.RoadRandomEventChance, 35.0f);
  EXPECT_EQ(settings.CardOpenedColor, (CardColor{68, 126, 13, 255}));
  EXPECT_EQ(settings.MainMenu.Fons.size(), settings.MainMenu.FonTextColor.size());
  EXPECT_FALSE(settings.Music.empty());
  ASSERT_GE(settings.Sounds.size(), 2u);
  EXPECT_EQ(settings.Fonts.size(), 3u);
  EXPECT_TRUE(settings.Maps.contains("List"));
  EXPECT_EQ(settings.Interface.at("Button"), "UI_button");
}

TEST(GameSettingsTest, MissingKeysTakeTheDefaults) {
  testing::LogCapture log;
  const GameSettings settings = GameSettings::Parse(R"({"GameController": {"SavesCount": 3}})");
  EXPECT_TRUE(settings.Faults.empty());
  EXPECT_EQ(settings.Controller.SavesCount, 3);
  EXPECT_FALSE(settings.Controller.HealthRecoveryOnReset);
  EXPECT_EQ(settings.Controller.MapType, MapTypes::ChapterMap);
  EXPECT_TRUE(settings.Controller.HasTitleHint);
  EXPECT_FALSE(settings.HasAssetBundle);
  EXPECT_EQ(settings.BundleVersion, 1u);
  EXPECT_EQ(settings.CardNormalColor, (CardColor{140, 116, 106, 255}));
  EXPECT_EQ(settings.CardDeathColor, (CardColor{140, 116, 106, 255}));
  EXPECT_EQ(settings.MainMenu.MainMenuTrackNum, 0);
}

TEST(GameSettingsTest, UnknownKeysAndWrongValuesAreReportedAndKeepTheDefaults) {
  testing::LogCapture log;
  const GameSettings settings = GameSettings::Parse(R"({
    "GameController": {"SaveCount": 3, "MapType": "Globe", "HasTitleHint": "no"},
    "CardColors": {"Normal": [1, 2, 300, 4], "Opened": [1, 2, 3, 4]},
    "MainMenu": 5,
    "Fonts": [{"Key": "FONT_TYPE_0", "Size": 3}],
    "Interface": {"Button": 7},
    "Colour": 1
  })");
  const std::vector<std::string> expected{
      "В настройках сцены неверное значение ключа GameController.MapType",
      "В настройках сцены неверное значение ключа GameController.HasTitleHint",
      "В настройках сцены неизвестный ключ GameController.SaveCount",
      "В настройках сцены неверное значение ключа CardColors.Normal",
      "В настройках сцены неверное значение ключа MainMenu",
      "В настройках сцены неизвестный ключ Fonts[0].Size",
      "В настройках сцены неверное значение ключа Interface.Button",
      "В настройках сцены неизвестный ключ Colour",
  };
  EXPECT_EQ(settings.Faults, expected);
  EXPECT_EQ(log.Errors(), expected);
  EXPECT_EQ(settings.Controller.SavesCount, 1);
  EXPECT_EQ(settings.Controller.MapType, MapTypes::ChapterMap);
  EXPECT_TRUE(settings.Controller.HasTitleHint);
  EXPECT_EQ(settings.CardNormalColor, (CardColor{140, 116, 106, 255}));
  EXPECT_EQ(settings.CardOpenedColor, (CardColor{1, 2, 3, 4}));
  ASSERT_EQ(settings.Fonts.size(), 1u);
  EXPECT_EQ(settings.Fonts[0].Key, "FONT_TYPE_0");
}

TEST(GameSettingsTest, ATextThatIsNoObjectGivesTheDefaults) {
  testing::LogCapture log;
  for (const char* text : {"", "[1, 2]", "{\"GameController\": "}) {
    const GameSettings settings = GameSettings::Parse(text);
    EXPECT_EQ(settings.Faults, std::vector<std::string>{"Настройки сцены не читаются: ожидался объект JSON"}) << text;
    EXPECT_EQ(settings.Controller.SavesCount, 1);
  }
  const GameSettings missing = GameSettings::Load("no-such-folder/game.json");
  EXPECT_EQ(missing.Faults, std::vector<std::string>{"Настройки сцены не найдены: game.json"});
}

}  // namespace
}  // namespace quenwick
