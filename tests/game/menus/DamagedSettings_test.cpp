// The shipped scene built from scene settings a writer damaged: every value
// of the wrong shape or out of range is left out before the screens read it,
// so the game opens on its menu instead of throwing or building millions of
// nodes.
#include <fstream>
#include <nlohmann/json.hpp>

#include "MenuSceneTest.h"
#include "game/bindings/GameSettings.h"
#include "game/map/MapMovingPointsPanel.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

using nlohmann::json;

// Each test passes a function that edits the parsed shipped settings in memory. The edited copy
// goes to a game.json under the test's data folder, and the scene is opened from it, so the
// shipped file stays as it was. The tests then compare the captured error log with what the opened
// scene holds.
class DamagedSettingsTest : public MenuSceneTest {
 protected:
  void OpenWith(const std::function<void(json&)>& damage) {
    json settings;
    {
      std::ifstream shipped(GameSettings::ShippedPath());
      settings = json::parse(shipped);
    }
    damage(settings);
    settingsFile = data / "game.json";
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // Open() runs.
    std::ofstream(settingsFile) << settings.dump();
    Open();
  }
};

TEST_F(DamagedSettingsTest, WrongShapesInTheMapsAndWeatherStillOpenTheMenu) {
  const std::vector<std::pair<const char*, std::function<void(json&)>>> damages{
      {"a map entry that is a number", [](json& s) { s["Maps"]["List"][0] = 5; }},
      {"a point that is a text", [](json& s) { s["Maps"]["List"][0]["Points"][0] = "here"; }},
      {"a position of texts",
       [](json& s) {
         // Two plain texts in braces make the JSON array ["a","b"], so only the element types are
         // wrong here.
         s["Maps"]["List"][0]["Points"][0]["Position"] = {"a", "b"};
       }},
      {"road points that are an object", [](json& s) { s["Maps"]["List"][1]["RoadPoints"] = json::object(); }},
      {"a zoom of texts",
       [](json& s) {
         s["Maps"]["MapZoom"][0] = {"near", "mid", "far"};
       }},
      {"outline pictures that are a list", [](json& s) { s["Maps"]["OutlinePictures"] = json::array(); }},
      {"a weather entry that is a number", [](json& s) { s["WeatherEffects"][0] = 1; }},
      {"a weather number that is a text", [](json& s) { s["WeatherEffects"][1]["Num"] = "2"; }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    // A new capture for each damage, started before the scene opens, keeps one case's errors from
    // satisfying the next.
    LogCapture log;
    OpenWith(damage);
    EXPECT_FALSE(log.Errors().empty()) << "the fault is reported";
    EXPECT_TRUE(game->Menus.Main->GetNode()->ActiveInHierarchy());
    // The fixture is rebuilt by hand between damages; ending on SetUp() leaves one standing for
    // the framework's own TearDown().
    TearDown();
    SetUp();
  }
}

TEST_F(DamagedSettingsTest, HugeCountsAndNumbersAreRefusedAndTheDefaultsKept) {
  LogCapture log;
  OpenWith([](json& s) {
    // This is the largest signed 32-bit value, so it still fits an int and has to be refused by
    // its range.
    s["GameController"]["SavesCount"] = 2147483647;
    s["Maps"]["List"][0]["Points"][0]["Num"] = 2000000000;
    s["Maps"]["List"][0]["Gates"][0]["Num"] = 2000000000;
  });
  EXPECT_EQ(game->SavePanels.Slots.size(), 1u) << "the default slot count";
  const MapMovingPointsPanel& map = *game->Map.Panel;
  EXPECT_EQ(map.Points.size(), 7u) << "numbered up to the last good point";
  EXPECT_EQ(map.Points[0], nullptr) << "the refused point is left out";
  EXPECT_EQ(map.Gates.size(), 2u);
  EXPECT_EQ(map.Gates[0], nullptr);
  const std::vector<std::string> errors = log.Errors();
  for (const char* path : {"GameController.SavesCount", "Maps.List[0].Points[0].Num", "Maps.List[0].Gates[0].Num"}) {
    // Whole strings are compared, so the message wording and the zero-based key path must both
    // match exactly.
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), std::string("В настройках сцены неверное значение ключа ") + path),
        errors.end())
        << path;
  }
}

}  // namespace
}  // namespace quenwick::testing
