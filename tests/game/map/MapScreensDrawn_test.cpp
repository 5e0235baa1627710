// What the map screens draw at every shape players have, in each language and
// each of the player's fonts: the chapter map, the news of opened and closed
// roads, the list of every open road and the moving-points map under them.
// Each fails on a letter no face has, a text cut off by its box, or a usable
// control that something else covers at its own centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextMeasurer.h"
#include "engine/render/TtfFonts.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/map/MapSceneTest.h"
#include "support/LayoutChecks.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

class MapScreensDrawnTest : public MapSceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    OpenMapScene(GetParam().Width, GetParam().Height);
    // The real faces measure the texts, so a cut-off is the one a player sees.
    fonts = std::make_unique<engine::TtfFonts>();
    engine::TextMeasurer::SetCurrent(fonts.get());
  }
  void TearDown() override {
    MapSceneTest::TearDown();
    engine::TextMeasurer::SetCurrent(nullptr);
    fonts.reset();
    GameManager::MapType = MapTypes::MovingPointsMap;
  }

  // Every fault of the texts and controls shown under `root`.
  void Check(const std::string& where, engine::Node* root) {
    ASSERT_TRUE(Shown(root)) << where;
    Draw();
    auto walk = [&](auto&& self, engine::Node* node) -> void {
      if (!node->ActiveInHierarchy()) return;
      if (auto* text = node->GetBehaviour<engine::TextGraphic>(); text != nullptr && !text->Content.empty()) {
        if (CutOff(*text)) faults.push_back(where + ": cut off: " + NameOf(node) + " '" + text->Content + "'");
        if (!MissingGlyphs(*fonts, {text->Font, engine::TtfFonts::FALLBACK_FONT}, text->Content).empty()) {
          faults.push_back(where + ": boxes for letters of " + NameOf(node) + " '" + text->Content + "'");
        }
      }
      auto* control = node->GetBehaviour<engine::Selectable>();
      if (control != nullptr && control->IsInteractable()) {
        if (const std::string covered = CoveredAtCentre(*scene, events.get(), *node); !covered.empty()) {
          faults.push_back(where + ": " + NameOf(node) + " " + covered);
        }
      }
      for (std::size_t i = 0; i < node->ChildCount(); ++i) self(self, node->Child(i));
    };
    walk(walk, root);
  }

  std::unique_ptr<engine::TtfFonts> fonts;
  std::vector<std::string> faults;
};

TEST_P(MapScreensDrawnTest, TheChapterMapTheRoadListsAndTheMapAreDrawnWhole) {
  const std::vector<std::string>& fontList = game->Canvas->Fonts;
  ASSERT_EQ(fontList.size(), 3u);
  Run({1, 3, 4, 5, 6}, 3);
  UIManager::CloseInterface(game->Canvas->MainMenuPanel);
  for (const char* language : {"en_US", "ru_RU"}) {
    SaveLoadScript::NodesData->Language = language;
    for (int font = 0; font < 3; ++font) {
      SaveLoadScript::NodesData->FontNum = font;
      const std::string shape = std::string(language) + " " + fontList[static_cast<std::size_t>(font)];

      // The chapter map opened from an event, its return control shown.
      GameManager::MapType = MapTypes::ChapterMap;
      GameManager::GameState = States::Game;
      game->Canvas->SetReturnBtn(true);
      game->Canvas->OpenInterface(GameHost::Screen::MapPanel);
      RunFor(0.1);
      Check(shape + " chapter map", game->ChapterMap.Screen);
      EXPECT_TRUE(Shown(game->ChapterMap.Return->GetNode()));
      game->Canvas->CloseInterface(GameHost::Screen::MapPanel);
      RunFor(0.1);

      // The moving-points map with news of roads opened and closed.
      GameManager::MapType = MapTypes::MovingPointsMap;
      GameManager::OpenedPaths = {3, 4, 5, 6};
      GameManager::ClosedPaths = {2, 7};
      OpenMap();
      Check(shape + " news", game->ChapterMap.OpenedPaths);
      Press("Escape");
      Check(shape + " map", game->Map.Screen);
      // Every open road, grouped by map.
      Press("E");
      Check(shape + " all roads", game->ChapterMap.OpenedPaths);
      Press("Escape");
      game->Canvas->CloseInterface(GameHost::Screen::MapPanel);
      RunFor(0.1);
    }
  }
  std::string list;
  for (std::size_t i = 0; i < faults.size() && i < 40; ++i) list += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << list;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapScreensDrawnTest,
                         ::testing::Values(Shape{"Wide16by9", 1920, 1080}, Shape{"Small16by9", 1280, 720},
                                           Shape{"Old4by3", 1440, 1080}, Shape{"Ultra21by9", 2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
