/*
 * Checks how scene settings are read from JSON, by Load from a file and by Parse from text. Both
 * give a complete settings object: a key that is missing or wrong keeps its default, and the rest
 * is still read. What was wrong is listed in Faults by its path in the JSON, and the same lines go
 * to the error log. The tests compare whole fault lists, so the order of reports and the absence
 * of extra ones count too.
 */
#include "game/bindings/GameSettings.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace quenwick {
namespace {

TEST(GameSettingsTest, TheShippedFileReadsWholeAndEveryKeyIsKnown) {
  testing::LogCapture log;
  const GameSettings settings = GameSettings::Load(GameSettings::ShippedPath());
  // The message is only evaluated when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(settings.Faults.empty()) << settings.Faults.front();
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(settings.Controller.MapType, MapTypes::MovingPointsMap);
  EXPECT_TRUE(settings.Controller.HealthRecoveryOnReset);
  EXPECT_EQ(settings.Controller.SavesCount, 4);
  EXPECT_FLOAT_EQ(settings.Controller.RoadRandomEventChance, 35.0f);
  EXPECT_EQ(settings.CardOpenedColor, (CardColor{68, 126, 13, 255}));
  // The two lists have to be equally long, one text colour for each background entry.
  EXPECT_EQ(settings.MainMenu.Fons.size(), settings.MainMenu.FonTextColor.size());
  EXPECT_FALSE(settings.Music.empty());
  ASSERT_GE(settings.Sounds.size(), 2u);
  EXPECT_EQ(settings.Fonts.size(), 3u);
  // Maps stays JSON after reading, unlike the typed sections, so it is checked by key.
  EXPECT_TRUE(settings.Maps.contains("List"));
  EXPECT_EQ(settings.Interface.at("Button"), "UI_button");
}

TEST(GameSettingsTest, MissingKeysTakeTheDefaults) {
  testing::LogCapture log;
  const GameSettings settings = GameSettings::Parse(R"({"GameController": {"SavesCount": 3}})");
  EXPECT_TRUE(settings.Faults.empty());
  EXPECT_EQ(settings.Controller.SavesCount, 3);
  // This default and the ChapterMap below differ from the shipped values, so the test of the
  // shipped file cannot pass on defaults alone.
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
  // The order is part of the check. Within an object the wrong values of known keys come first and
  // unknown keys after them: SaveCount stands first in the text but is reported after MapType and
  // HasTitleHint.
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
  // The misspelt SaveCount is reported and not taken for SavesCount, which keeps its default of 1.
  EXPECT_EQ(settings.Controller.SavesCount, 1);
  EXPECT_EQ(settings.Controller.MapType, MapTypes::ChapterMap);
  EXPECT_TRUE(settings.Controller.HasTitleHint);
  // A colour is taken whole or not at all. The 300 is above the channel limit of 255, so the valid
  // 1, 2 and 4 are dropped with it.
  EXPECT_EQ(settings.CardNormalColor, (CardColor{140, 116, 106, 255}));
  EXPECT_EQ(settings.CardOpenedColor, (CardColor{1, 2, 3, 4}));
  // An unknown key does not cost the entry its known ones: the font stays in the list with its
  // Key.
  ASSERT_EQ(settings.Fonts.size(), 1u);
  EXPECT_EQ(settings.Fonts[0].Key, "FONT_TYPE_0");
}

// Counts and numbers from outside are bounded: a slot count or a map number is
// also how many nodes the screens build, so a huge one must not reach them.
TEST(GameSettingsTest, CountsAndNumbersOutOfRangeAreReportedAndKeepTheDefaults) {
  testing::LogCapture log;
  // Each text holds one well-formed number that is out of range, so exactly one fault is expected
  // from each. 2147483647 still fits an int, which shows that the bound refuses it and not the
  // conversion.
  const struct {
    const char* Text;
    std::string Fault;
  } cases[] = {
      {R"({"GameController": {"SavesCount": 2147483647}})", "GameController.SavesCount"},
      {R"({"GameController": {"SavesCount": 0}})", "GameController.SavesCount"},
      {R"({"GameController": {"RoadRandomEventChance": 1e300}})", "GameController.RoadRandomEventChance"},
      {R"({"BundleVersion": -1})", "BundleVersion"},
      {R"({"MainMenu": {"ChangeFonSeconds": -5}})", "MainMenu.ChangeFonSeconds"},
      {R"({"WeatherEffects": [{"Num": 2000000000, "Kind": "rain"}]})", "WeatherEffects[0].Num"},
      {R"({"Maps": {"List": [{"Points": [{"Num": 2000000000, "Position": [1, 2]}]}]}})", "Maps.List[0].Points[0].Num"},
      {R"({"Maps": {"List": [{"Gates": [{"Num": 5000}]}]}})", "Maps.List[0].Gates[0].Num"},
      {R"({"Maps": {"List": [{"Size": [1e9, 100]}]}})", "Maps.List[0].Size"},
  };
  for (const auto& c : cases) {
    const GameSettings settings = GameSettings::Parse(c.Text);
    EXPECT_EQ(settings.Faults, std::vector<std::string>{"В настройках сцены неверное значение ключа " + c.Fault})
        << c.Text;
    EXPECT_EQ(settings.Controller.SavesCount, 1) << c.Text;
    // Compared with a freshly built GameController, so the test does not repeat the default chance
    // as a number.
    EXPECT_FLOAT_EQ(settings.Controller.RoadRandomEventChance, GameController{}.RoadRandomEventChance) << c.Text;
    EXPECT_EQ(settings.BundleVersion, 1u) << c.Text;
  }
  // Ten slots are still accepted, so the upper limit may not be set below that.
  EXPECT_EQ(GameSettings::Parse(R"({"GameController": {"SavesCount": 10}})").Controller.SavesCount, 10);
}

// The showcase is off unless a video is named; each of its keys is checked
// on its own, a fault named by its path, and a wrong one keeps its default.
TEST(GameSettingsTest, TheShowcaseIsOffUnlessSetAndItsKeysAreCheckedOneByOne) {
  testing::LogCapture log;
  const GameSettings shipped = GameSettings::Load(GameSettings::ShippedPath());
  // The shipped settings name no video, and neither does an empty object, so the showcase is off
  // in both.
  EXPECT_TRUE(shipped.Showcase.Video.empty());
  EXPECT_TRUE(GameSettings::Parse("{}").Showcase.Video.empty());

  const GameSettings set = GameSettings::Parse(R"({"Showcase": {"Video": "video/showcase.webm", "WaitDelay": 45}})");
  EXPECT_TRUE(set.Faults.empty());
  EXPECT_EQ(set.Showcase.Video, "video/showcase.webm");
  EXPECT_FLOAT_EQ(set.Showcase.WaitDelay, 45.0f);

  // Video is the value expected after reading. It survives a fault in WaitDelay or an unknown
  // neighbour, and is empty when it is wrong itself or when the whole section is not an object.
  const struct {
    const char* Text;
    std::vector<std::string> Faults;
    const char* Video;
  } cases[] = {
      {R"({"Showcase": {"Video": "v.webm", "WaitDelay": 0}})",
       {"В настройках сцены неверное значение ключа Showcase.WaitDelay"},
       "v.webm"},
      {R"({"Showcase": {"Video": "v.webm", "WaitDelay": "60"}})",
       {"В настройках сцены неверное значение ключа Showcase.WaitDelay"},
       "v.webm"},
      {R"({"Showcase": {"Video": 3, "WaitDelay": 1e9}})",
       {"В настройках сцены неверное значение ключа Showcase.Video",
        "В настройках сцены неверное значение ключа Showcase.WaitDelay"},
       ""},
      {R"({"Showcase": {"Video": "v.webm", "Delay": 5}})",
       {"В настройках сцены неизвестный ключ Showcase.Delay"},
       "v.webm"},
      {R"({"Showcase": "v.webm"})", {"В настройках сцены неверное значение ключа Showcase"}, ""},
  };
  for (const auto& c : cases) {
    const GameSettings settings = GameSettings::Parse(c.Text);
    EXPECT_EQ(settings.Faults, c.Faults) << c.Text;
    EXPECT_EQ(settings.Showcase.Video, c.Video) << c.Text;
    // No row gives a usable delay, so all of them end on the default of 60. For the quoted "60"
    // the value alone proves nothing; it is the fault that shows the string was refused.
    EXPECT_FLOAT_EQ(settings.Showcase.WaitDelay, 60.0f) << c.Text;
  }
}

// The sections the screens read as JSON come out of the reader in the shape
// they expect: a wrong value is reported where it is and left out, the rest
// of its object kept.
TEST(GameSettingsTest, MapsAndWeatherOfTheWrongShapeAreReportedByPathAndLeftOut) {
  testing::LogCapture log;
  const GameSettings settings = GameSettings::Parse(R"({
    "WeatherEffects": [{"Num": "1", "Kind": "rain", "Picture": "Weather_rain"}, 7, {"Num": 2, "Kind": "fog"}],
    "BackgroundAnimations": {"Num": 1},
    "Maps": {
      "PixelsPerUnit": "many",
      "MapZoom": [[1, 2], [3.5, 7, 10.8], 4],
      "GatePictures": ["Closed"],
      "List": [
        {"Num": 1, "Picture": 3, "Size": [3840, 2160], "Colour": 1,
         "Points": [{"Num": 1, "Position": [400, "x"], "RoadPoint": 1}, {"Num": 2.5}],
         "RoadPoints": [{"Id": 1, "Next": [2, "3"]}]},
        null
      ]
    }
  })");
  const std::string wrong = "В настройках сцены неверное значение ключа ";
  // Indexes in the paths are those of the source text, even when an earlier entry was left out.
  // Colour is again reported after the wrong values of its own map, and before the next map in the
  // list.
  const std::vector<std::string> expected{
      wrong + "WeatherEffects[0].Num",
      wrong + "WeatherEffects[1]",
      wrong + "BackgroundAnimations",
      wrong + "Maps.PixelsPerUnit",
      wrong + "Maps.MapZoom[0]",
      wrong + "Maps.MapZoom[2]",
      wrong + "Maps.GatePictures",
      wrong + "Maps.List[0].Picture",
      wrong + "Maps.List[0].Points[0].Position",
      wrong + "Maps.List[0].Points[1].Num",
      wrong + "Maps.List[0].RoadPoints[0].Next[1]",
      "В настройках сцены неизвестный ключ Maps.List[0].Colour",
      wrong + "Maps.List[1]",
  };
  EXPECT_EQ(settings.Faults, expected);
  using nlohmann::json;
  // The first effect loses only its Num and keeps the other keys, while the bare 7 has nothing to
  // keep and is dropped from the list.
  EXPECT_EQ(settings.WeatherEffects,
            json::parse(R"([{"Kind": "rain", "Picture": "Weather_rain"}, {"Num": 2, "Kind": "fog"}])"));
  // An object where a list belongs gives an empty array and not null, so a screen can loop over it
  // as usual.
  EXPECT_EQ(settings.BackgroundAnimations, json::array());
  // A list of numbers such as Position or a zoom triple falls as a whole when one part is wrong,
  // but Next loses just its bad item. The point whose Num was 2.5 stays as an empty object, so
  // code that reads points has to cope with a missing Num. The null map is removed.
  EXPECT_EQ(settings.Maps, json::parse(R"({
    "MapZoom": [[3.5, 7, 10.8]],
    "List": [{"Num": 1, "Size": [3840, 2160], "Points": [{"Num": 1, "RoadPoint": 1}, {}],
              "RoadPoints": [{"Id": 1, "Next": [2]}]}]
  })"));
}

TEST(GameSettingsTest, ATextThatIsNoObjectGivesTheDefaults) {
  testing::LogCapture log;
  // Empty text, an array and an object that is cut off all end in the same single fault, with no
  // separate report for a syntax error.
  for (const char* text : {"", "[1, 2]", "{\"GameController\": "}) {
    const GameSettings settings = GameSettings::Parse(text);
    EXPECT_EQ(settings.Faults, std::vector<std::string>{"Настройки сцены не читаются: ожидался объект JSON"}) << text;
    EXPECT_EQ(settings.Controller.SavesCount, 1);
  }
  const GameSettings missing = GameSettings::Load("no-such-folder/game.json");
  // The fault gives the file name without its folder.
  EXPECT_EQ(missing.Faults, std::vector<std::string>{"Настройки сцены не найдены: game.json"});
}

}  // namespace
}  // namespace quenwick
