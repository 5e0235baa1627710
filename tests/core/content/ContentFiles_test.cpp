/*
 * Checks that a file's name alone decides whether it is story content and which loader table gets
 * it. One test asks IsContentFileName about single names; the other hands AssignContentFiles an
 * unsorted batch and reads the LangSystem fields it filled. Names strips a file list down to its
 * names, so one comparison covers both membership and order.
 */
#include "core/content/ContentFiles.h"

#include <gtest/gtest.h>

namespace quenwick {
namespace {

std::vector<std::string> Names(const std::vector<TextResource>& files) {
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.Name);
  return names;
}

TEST(ContentFiles, FileNamesDecideTheTable) {
  // Case and extension count, and a suffix is allowed just for tables that may be split:
  // "events2.txt" passes, while "items2.txt" fails because items come as one file.
  struct Case {
    const char* name;
    bool content;
  } cases[] = {
      {"localization.txt", true}, {"localization_ru.txt", true}, {"events.txt", true},  {"events2.txt", true},
      {"answers_a.txt", true},    {"results.txt", true},         {"items.txt", true},   {"final_info.txt", true},
      {"chapter_ends.txt", true}, {"game_finals.txt", true},     {"items2.txt", false}, {"Events.txt", false},
      {"events.csv", false},      {"notes.txt", false},          {"events", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsContentFileName(c.name), c.content) << c.name;
}

TEST(ContentFiles, SplitTablesAreSortedByNameAndOneFileTablesAssigned) {
  LangSystem loader;
  // Stale entries in both kinds of field show that assigning replaces rather than adds.
  loader.EventsFiles = {{"events_old.txt", "stale"}};
  loader.SkillsFile = TextResource{"skills.txt", "stale"};
  AssignContentFiles(
      {
          {"events_b.txt", "B"},
          {"localization.txt", "L"},
          {"events_a.txt", "A"},
          {"results.txt", "R"},
          {"characteristics.txt", "C"},
          {"game_finals.txt", "G"},
          {"readme.txt", "ignored"},
          {"answers.txt", "N"},
      },
      loader);

  // The batch holds events_b.txt first, so this order can come only from sorting.
  EXPECT_EQ(Names(loader.EventsFiles), (std::vector<std::string>{"events_a.txt", "events_b.txt"}));
  EXPECT_EQ(loader.EventsFiles[0].Text, "A");
  EXPECT_EQ(Names(loader.LocalizationFiles), std::vector<std::string>{"localization.txt"});
  EXPECT_EQ(Names(loader.EventsAnswerFiles), std::vector<std::string>{"answers.txt"});
  EXPECT_EQ(Names(loader.EventsAnswerResultsFiles), std::vector<std::string>{"results.txt"});
  ASSERT_TRUE(loader.CharacteristicsFile);
  EXPECT_EQ(loader.CharacteristicsFile->Text, "C");
  ASSERT_TRUE(loader.GameFinalsFile);
  EXPECT_EQ(loader.GameFinalsFile->Name, "game_finals.txt");
  EXPECT_FALSE(loader.SkillsFile) << "a missing one-file table is empty";
  EXPECT_FALSE(loader.ItemsFile);
}

}  // namespace
}  // namespace quenwick
