/*
 * Checks the shipped content, as loaded into GameManager, for holes a player would run into:
 * loader faults, missing texts or pictures, pictures of the wrong size, unused effect or condition
 * keys, and links to events that do not exist. The fixture loads the story anew for each test, and
 * the tests then read the dictionaries directly or go through the needs that ShippedStory.cpp
 * derives from them. Missing names are reported one by one with their reason, so a single run
 * shows the whole list.
 */
#include "ShippedStory.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <regex>

#include "core/state/GameManager.h"

namespace quenwick::story_test {
namespace {

namespace fs = std::filesystem;

class ShippedStoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset has to come first; the other way round it would act on the content just loaded.
    GameManager::ResetForTests();
    _story = LoadShippedStory();
  }
  ShippedStory _story;
};

TEST_F(ShippedStoryTest, LoadsWithoutAFault) {
  for (const ContentFault& fault : _story.Faults) {
    ADD_FAILURE() << fault.File << ":" << fault.Line << ": " << fault.Message;
  }
  // Stops the test here when no events were loaded, because the lines below dereference the
  // dictionary.
  ASSERT_TRUE(GameManager::GameEventsText);
  EXPECT_GE(GameManager::GameEventsText->size(), 80u);
  // A chapter number can be set by a path or by an event, so both are searched. The set counts
  // distinct numbers, so a chapter set in several places counts once.
  std::set<int32_t> chapters;
  for (const auto& [pathNum, path] : *GameManager::PathsText) {
    for (const StatScript& effect : path->Stats) {
      if (effect.Key == GameManager::STAT_CHAPTER_NUM) chapters.insert(effect.Value);
    }
  }
  for (const auto& [eventNum, event] : *GameManager::GameEventsText) {
    for (const StatScript& effect : event->Stats) {
      if (effect.Key == GameManager::STAT_CHAPTER_NUM) chapters.insert(effect.Value);
    }
  }
  EXPECT_GE(chapters.size(), 3u);
}

TEST_F(ShippedStoryTest, EveryKeyTheGameBuildsHasBothLanguages) {
  const Needs needs = KeysTheGameBuilds(_story);
  for (const auto& [key, why] : needs) {
    const auto found = GameManager::LocalizeText->find(key);
    if (found == GameManager::LocalizeText->end()) {
      ADD_FAILURE() << "no text for " << key << " (" << why << ")";
      // Without this the language check would dereference the end iterator.
      continue;
    }
    for (const char* language : {"en_US", "ru_RU"}) {
      EXPECT_TRUE(found->second.contains(language)) << key << " has no " << language << " text (" << why << ")";
    }
  }
}

TEST_F(ShippedStoryTest, AKeyInOneLanguageIsInTheOther) {
  for (const auto& [key, texts] : *GameManager::LocalizeText) {
    // Covers keys that no need asks for. It counts languages without naming them; the test above
    // checks which two they are for the keys in use.
    EXPECT_EQ(texts.size(), 2u) << key;
    for (const auto& [language, text] : texts) {
      EXPECT_FALSE(text.empty()) << key << " " << language;
    }
  }
}

TEST_F(ShippedStoryTest, AbsencesThatAreBehaviourArePresentOnPurpose) {
  // Big cards, results without a face and ending pages that stop: each must
  // really occur, or the screens that handle them are never reached in play.
  int bigCards = 0;
  int silentResults = 0;
  for (const auto& [eventNum, event] : *GameManager::GameEventsText) {
    const std::string eventKey = "EVENT_" + std::to_string(eventNum);
    // An event without its own text is a big card. Its results are left out of the silent count,
    // which is about ordinary answer cards.
    if (!GameManager::LocalizeText->contains(eventKey)) {
      ++bigCards;
      continue;
    }
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      for (const auto& result : answer->GameEventsAnswerResultsText) {
        if (!GameManager::LocalizeText->contains(eventKey + "_RESULT_" + std::to_string(result->ResultNum))) {
          ++silentResults;
        }
      }
    }
  }
  EXPECT_GE(bigCards, 2);
  EXPECT_GE(silentResults, 2);
  for (const auto& [end, picture] : *GameManager::ChapterEndsText) {
    int pages = 0;
    // Counts pages up to the first gap: with pages 1, 2 and 4 present the count is 2.
    while (
        GameManager::LocalizeText->contains("CHAPTER_END_" + std::to_string(end) + "_" + std::to_string(pages + 1))) {
      ++pages;
    }
    EXPECT_GE(pages, 1) << "chapter end " << end;
  }
}

TEST_F(ShippedStoryTest, EveryPictureItNamesHasASourceOrIsBuilt) {
  const Needs needs = PicturesTheGameNames(_story);
  std::set<std::string> sources;
  for (const auto& entry : fs::recursive_directory_iterator(_story.ArtDir)) {
    // The stem drops both folder and extension, so a source may sit in any subdirectory of the art
    // directory.
    if (entry.path().extension() == ".svg") sources.insert(entry.path().stem().string());
  }
  for (const auto& [name, why] : needs) {
    // A picture with no source of its own passes if the build has put a PNG of that name directly
    // into the pictures directory.
    const bool built = fs::exists(_story.BuiltPicturesDir / (name + ".png"));
    EXPECT_TRUE(sources.contains(name) || built) << "no picture " << name << " (" << why << ")";
  }
}

// Every picture is drawn at the size the screens show it at, so nothing is
// scaled by a fraction and the layers line up.
TEST_F(ShippedStoryTest, PicturesHaveTheSizeOfTheirKind) {
  struct Kind {
    std::regex Name;
    int Width;
    int Height;
  };
  const std::vector<Kind> kinds = {
      {std::regex("Fon_[0-9]+"), 1920, 1080},
      {std::regex("Fon_[0-9]+_[123]"), 2000, 1080},
      // Painted wide enough for 21:9; a 16:9 screen shows the middle 1920.
      {std::regex("(ChapterEnd|GameFinal)_[0-9]+_1"), 2560, 1080},
      {std::regex("Card_.*"), 520, 500},
      {std::regex("(ITEM|SKILL|TITLE|ENDING)_[0-9]+|NO_TITLE|UNKNOWN_TITLE"), 160, 160},
      {std::regex("HERO_[0-9]+"), 512, 512},
      {std::regex("(Add|Remove)Parameter_[0-9]+"), 64, 64},
      {std::regex("Map_[0-9]+"), 3840, 2160},
      {std::regex("MapPoint|MapCreature_[0-9]+"), 96, 96},
      {std::regex("MapGate_(open|closed)"), 128, 160},
      {std::regex("MapHero_[0-9]+"), 96, 128},
  };
  // Expects width directly followed by height, in double quotes and as whole numbers. A value with
  // a unit or a fraction does not match and fails the test.
  const std::regex size("<svg[^>]* width=\"([0-9]+)\" height=\"([0-9]+)\"");
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(_story.ArtDir)) {
    if (entry.path().extension() != ".svg") continue;
    const std::string name = entry.path().stem().string();
    std::ifstream in(entry.path());
    // Just the first 400 bytes are searched, so the size must stand near the top. A shorter file
    // leaves zero characters at the end of the buffer, which the search passes over.
    std::string head(400, '\0');
    in.read(head.data(), head.size());
    std::smatch match;
    ASSERT_TRUE(std::regex_search(head, match, size)) << name;
    for (const Kind& kind : kinds) {
      // The pattern must match the whole name, so Fon_3 is held to 1920 wide and the layer Fon_3_1
      // to 2000.
      if (!std::regex_match(name, kind.Name)) continue;
      EXPECT_EQ(std::stoi(match[1]), kind.Width) << name;
      EXPECT_EQ(std::stoi(match[2]), kind.Height) << name;
      ++checked;
      break;
    }
    // Buildings differ in size, so they have a greatest width instead of a fixed one and do not
    // add to the count.
    if (name.starts_with("MapBuilding_")) {
      EXPECT_LE(std::stoi(match[1]), 400) << name;
    }
  }
  // Keeps the test from passing on an empty directory or on patterns that no longer match the
  // names.
  EXPECT_GT(checked, 100);
}

TEST_F(ShippedStoryTest, UsesEveryEffectOpcodeAndConditionKey) {
  // Divides the numbers 1 to 64 into 18 condition keys and 46 effect opcodes. Each must occur in
  // its own role and not in the other: 15 has to be tested by some condition and must not be used
  // as an effect. A new number needs the bounds below raised, and a place in this set if it is a
  // condition.
  const std::set<int32_t> conditionKeys = {3, 4, 7, 8, 15, 16, 18, 22, 23, 30, 41, 42, 51, 58, 59, 60, 62, 63};
  const std::set<int32_t> effects = EffectOpcodesUsed();
  const std::set<int32_t> conditions = ConditionKeysUsed();
  for (int32_t key : effects) EXPECT_TRUE(key >= 1 && key <= 64) << "effect key " << key << " is no opcode";
  for (int32_t key : conditions) EXPECT_TRUE(key >= 1 && key <= 64) << "condition key " << key << " is no opcode";
  for (int32_t opcode = 1; opcode <= 64; ++opcode) {
    if (conditionKeys.contains(opcode)) {
      EXPECT_TRUE(conditions.contains(opcode)) << "condition key " << opcode << " is never tested";
      EXPECT_FALSE(effects.contains(opcode)) << "condition key " << opcode << " used as an effect";
    } else {
      EXPECT_TRUE(effects.contains(opcode)) << "effect opcode " << opcode << " is never used";
      EXPECT_FALSE(conditions.contains(opcode)) << "effect opcode " << opcode << " used as a condition";
    }
  }
}

TEST_F(ShippedStoryTest, EveryNextEventExists) {
  for (const auto& [eventNum, event] : *GameManager::GameEventsText) {
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      // The walk in StoryWalk_test.cpp relies on this: its FixResult takes the first result when
      // no condition holds.
      EXPECT_FALSE(answer->GameEventsAnswerResultsText.empty()) << "answer " << answerNum;
      for (const auto& result : answer->GameEventsAnswerResultsText) {
        // 0 stands for no next event, so it needs no record.
        EXPECT_TRUE(result->NextEventNum == 0 || GameManager::GameEventsText->contains(result->NextEventNum))
            << "result " << result->ResultNum << " goes to " << result->NextEventNum;
      }
    }
  }
  for (const auto& [pathNum, path] : *GameManager::PathsText) {
    EXPECT_TRUE(GameManager::GameEventsText->contains(path->EventNum)) << "path " << pathNum;
  }
}

// The first chapter can be played on the event screen alone: from path 1's
// first event to a chapter end, never sent to the map, with a death on the way.
TEST_F(ShippedStoryTest, FirstChapterPlaysToItsEndWithoutTheMap) {
  ASSERT_TRUE(GameManager::PathsText->contains(1));
  std::set<int32_t> seen;
  // A breadth-first search over events. It follows every answer and result without checking
  // conditions, so it also covers branches that one particular play could not open.
  std::deque<int32_t> todo = {GameManager::PathsText->at(1)->EventNum};
  bool reachesChapterEnd = false;
  bool offersDeath = false;
  while (!todo.empty()) {
    const int32_t eventNum = todo.front();
    todo.pop_front();
    // Drops the "no next event" marker and events already visited, which is what ends the search
    // when the story loops.
    if (eventNum == 0 || !seen.insert(eventNum).second) continue;
    const auto& event = GameManager::GameEventsText->at(eventNum);
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      for (const auto& result : answer->GameEventsAnswerResultsText) {
        bool endsChapter = false;
        for (const StatScript& effect : result->Stats) {
          EXPECT_NE(effect.Key, GameManager::STAT_TO_MAP) << "result " << result->ResultNum;
          EXPECT_NE(effect.Key, GameManager::STAT_OPENED_PATH) << "result " << result->ResultNum;
          if (effect.Key == GameManager::STAT_CHAPTER_END) endsChapter = true;
          if (effect.Key == GameManager::STAT_CHARACTERISTICS_ADD && effect.Value < 0) {
            // The value packs characteristic and amount with one sign: -1005 gives c 1 and d -5.
            // That loss is deadly from the start when the characteristic begins at 5 or less.
            const int32_t c = std::abs(effect.Value / 1000);
            const int32_t d = effect.Value - 1000 * (effect.Value / 1000);
            const auto& characteristic = GameManager::CharacteristicsText->at(c);
            if (characteristic->IsDeath == 1 && -d >= characteristic->StartValue) offersDeath = true;
          }
        }
        reachesChapterEnd = reachesChapterEnd || endsChapter;
        // What follows a chapter end belongs to the next chapter, which may use the map, so the
        // search stops there.
        if (!endsChapter) todo.push_back(result->NextEventNum);
      }
    }
  }
  EXPECT_TRUE(reachesChapterEnd);
  EXPECT_TRUE(offersDeath);
}

}  // namespace
}  // namespace quenwick::story_test
