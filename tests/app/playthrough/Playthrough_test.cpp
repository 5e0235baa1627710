// Recorded play of the shipped story through `quenwick shot`: the real scene,
// window, renderer and input path, checked on what the state dumps show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Shot.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PlaythroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out = fs::temp_directory_path() / ("quenwick-playthrough-" + std::to_string(::getpid()));
    fs::remove_all(out);
  }
  void TearDown() override { fs::remove_all(out); }

  // Small pictures keep a run quick, and the layout is the same at any size;
  // the full size is what the software renderer must survive at every frame.
  void Play(const char* script, int width = 640, int height = 360) {
    ShotOptions options;
    options.Script = (fs::path(QUENWICK_TEST_DIR) / script).string();
    options.OutFolder = out.string();
    options.Width = width;
    options.Height = height;
    std::ostringstream err;
    ASSERT_EQ(RunShot(options, err), 0) << err.str();
  }
  json Dump(const char* name) {
    std::ifstream file(out / name);
    return json::parse(file);
  }
  static std::vector<std::string> TextsUnder(const json& dump, const std::string& part) {
    std::vector<std::string> found;
    for (const auto& text : dump["screen"]["texts"]) {
      if (text["path"].get<std::string>().find(part) != std::string::npos) found.push_back(text["text"]);
    }
    return found;
  }

  fs::path out;
};

// The keyboard and a pad play the same path.
class ChapterPlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChapterPlaythroughTest, PlaysTheStoryToItsFirstChapterEnd) {
  Play(GetParam(), 1920, 1080);
  for (const char* picture : {"dealt_event.png", "result_face.png", "big_card.png", "chapter_end.png"}) {
    EXPECT_GT(fs::file_size(out / picture), 0u) << picture;
  }
  const json first = Dump("first_event.json");
  EXPECT_EQ(first["screen"]["state"], "Game");
  EXPECT_EQ(first["GameManager"]["CurrentEventNum"], 1);
  EXPECT_EQ(TextsUnder(first, "AnswerText").size(), 2u);
  EXPECT_EQ(TextsUnder(first, "Scroll/Text").size(), 1u);

  const json result = Dump("result_face.json");
  EXPECT_EQ(TextsUnder(result, "Card1/Result/ResultText").size(), 1u);

  const json big = Dump("big_card.json");
  EXPECT_TRUE(big["GameManager"]["AnswerBigCard"].get<bool>());

  const json end = Dump("chapter_end.json");
  EXPECT_GT(end["GameManager"]["ChapterEndNum"].get<int>(), 0);
  EXPECT_FALSE(end["GameManager"]["IsDeath"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(KeyboardAndPad, ChapterPlaythroughTest,
                         ::testing::Values("keyboard_to_chapter_end.shot", "pad_to_chapter_end.shot"));

// The mouse and a finger on a touch screen play the same path.
class DeathPlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeathPlaythroughTest, WalksIntoTheMudDiesAndStartsAgain) {
  Play(GetParam());
  EXPECT_EQ(Dump("reeds.json")["GameManager"]["CurrentEventNum"], 6);

  const json death = Dump("death_panel.json");
  EXPECT_TRUE(death["GameManager"]["IsDeath"].get<bool>());
  EXPECT_EQ(death["GameManager"]["Parameters"][0], 0);
  EXPECT_EQ(TextsUnder(death, "DeathPanel/Box/Title"), std::vector<std::string>{"You have died"});
  EXPECT_EQ(TextsUnder(death, "DeathPanel/Box/Text").size(), 1u);

  const json again = Dump("restarted.json");
  EXPECT_FALSE(again["GameManager"]["IsDeath"].get<bool>());
  EXPECT_EQ(again["GameManager"]["CurrentEventNum"], 1);
  EXPECT_GT(again["GameManager"]["Parameters"][0].get<int>(), 0);
  EXPECT_TRUE(TextsUnder(again, "DeathPanel").empty());
  EXPECT_EQ(TextsUnder(again, "AnswerText").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, DeathPlaythroughTest,
                         ::testing::Values("mouse_to_death.shot", "touch_to_death.shot"));

}  // namespace
}  // namespace quenwick::testing
