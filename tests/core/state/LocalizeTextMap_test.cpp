/*
 * Checks LocalizeTextMap, a table from key to LanguageTexts that iterates in insertion order and
 * also holds the bytes of loaded texts. A LocalText either views bytes in the table's blocks or
 * owns a string set by code, and the tests follow both kinds through growth, erasing, moving and
 * copying. Views depend on the table's lifetime, while copied texts must not.
 */
#include "core/state/LocalizeTextMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quenwick {
namespace {

// What the loader does with a cell: the text's bytes go into the table.
LocalText Store(LocalizeTextMap& table, std::string_view text) {
  // The room belongs to the table, so the text made from it reads correctly only while the table,
  // or one it was moved into, is alive.
  char* room = table.AllocateText(text.size());
  std::memcpy(room, text.data(), text.size());
  return LocalText::Stored(std::string_view(room, text.size()));
}

// Gives more than 60 characters, too many for a usual small-string buffer: "Rope" makes 4 + 60 + 4
// = 68.
std::string Long(const std::string& seed) { return seed + std::string(60, '.') + seed; }

// A copy could otherwise hold views into the blocks of a table that is gone.
static_assert(!std::is_copy_constructible_v<LocalizeTextMap>);
static_assert(!std::is_copy_assignable_v<LocalizeTextMap>);

TEST(LocalizeTextMap, ACopiedEntryKeepsItsTextsAfterTheTableIsGone) {
  auto table = std::make_unique<LocalizeTextMap>();
  // This reference is used while no other key is added; adding keys can move the entries and leave
  // it dangling.
  auto& texts = (*table)["ITEM_5"];
  texts.try_emplace("en_US", Store(*table, Long("Rope")));
  texts.try_emplace("ru_RU", Store(*table, "Верёвка"));
  texts.try_emplace("de_DE", Store(*table, Long("Seil")));
  // Assigned by code, so the entry mixes an owned string with three stored texts, and copying has
  // to handle both.
  texts["fr_FR"] = Long("Corde");

  LanguageTexts copy = table->at("ITEM_5");
  LanguageTexts assigned;
  assigned["old"] = "gone";
  assigned = table->at("ITEM_5");
  // A single copied text must also take its bytes along, not just a whole entry.
  LocalText one = table->at("ITEM_5").at("en_US");
  // Destroys the table before the checks, so a copy that still viewed its blocks would read freed
  // memory.
  table.reset();

  for (const LanguageTexts* kept : {&copy, &assigned}) {
    ASSERT_EQ(kept->size(), 4u);
    EXPECT_EQ(kept->at("en_US"), Long("Rope"));
    EXPECT_EQ(kept->at("ru_RU"), "Верёвка");
    EXPECT_EQ(kept->at("de_DE"), Long("Seil"));
    EXPECT_EQ(kept->at("fr_FR"), Long("Corde"));
  }
  EXPECT_FALSE(assigned.contains("old"));
  EXPECT_EQ(one, Long("Rope"));
}

// Texts set by code own their strings: a short one sits inside its string,
// which moves whenever the table's entries do.
TEST(LocalizeTextMap, AssignedTextsReadBackAfterTheTableGrows) {
  LocalizeTextMap table;
  table["MENU_PLAY"]["en_US"] = "Play";
  table["MENU_PLAY"]["ru_RU"] = "Играть";
  table["MENU_PLAY"]["de_DE"] = "Spielen";
  table["EVENT_1"]["en_US"] = "Event " + std::to_string(1);
  table["EVENT_1"]["ru_RU"] = Long("Событие");
  table["EVENT_1"]["en_US"] += "!";
  table["EMPTY_ROW"];
  // Adds enough keys to make the entries move several times after the short texts were set.
  for (int i = 0; i < 5000; ++i) table["KEY_" + std::to_string(i)]["en_US"] = std::to_string(i);

  EXPECT_EQ(table.at("MENU_PLAY").at("en_US"), "Play");
  EXPECT_EQ(table.at("MENU_PLAY").at("ru_RU"), "Играть");
  EXPECT_EQ(table.at("MENU_PLAY").at("de_DE"), "Spielen");
  EXPECT_EQ(table.at("EVENT_1").at("en_US"), "Event 1!");
  EXPECT_EQ(table.at("EVENT_1").at("ru_RU"), Long("Событие"));
  EXPECT_TRUE(table.at("EMPTY_ROW").empty());
  EXPECT_EQ(table.at("KEY_4999").at("en_US"), "4999");

  table.erase("MENU_PLAY");
  EXPECT_EQ(table.at("EVENT_1").at("en_US"), "Event 1!") << "erasing moves the later entries down";
  EXPECT_EQ(table.begin()->first, "EVENT_1");
}

TEST(LocalizeTextMap, StoredTextsSurviveTheTableGrowingAndMoving) {
  auto table = std::make_unique<LocalizeTextMap>();
  for (int i = 0; i < 3000; ++i) {
    (*table)["KEY_" + std::to_string(i)].try_emplace("en_US", Store(*table, Long(std::to_string(i))));
  }
  // The move must hand over the blocks as well as the entries, because the source table is
  // destroyed next.
  LocalizeTextMap moved = std::move(*table);
  table.reset();
  for (int i = 0; i < 3000; i += 7) {
    EXPECT_EQ(moved.at("KEY_" + std::to_string(i)).at("en_US"), Long(std::to_string(i))) << i;
  }
}

// Changing a loaded text gives it a string of its own; the table's bytes,
// which another entry may show, stay as they were.
TEST(LocalizeTextMap, ChangingAStoredTextLeavesTheTablesBytesAlone) {
  LocalizeTextMap table;
  table["ITEM_5"].try_emplace("en_US", Store(table, "Ropewalk"));
  // Views the stored bytes directly, to show below that neither the append nor the assignment
  // writes into them.
  const std::string_view bytes = table.at("ITEM_5").at("en_US");
  table["ITEM_5"]["en_US"] += "s";
  EXPECT_EQ(table.at("ITEM_5").at("en_US"), "Ropewalks");
  EXPECT_EQ(bytes, "Ropewalk");
  table["ITEM_5"]["en_US"] = "Cord";
  EXPECT_EQ(table.at("ITEM_5").at("en_US"), "Cord");
  EXPECT_EQ(bytes, "Ropewalk");
}

TEST(LocalText, ReadsAsAString) {
  // Declared before the text so that it is destroyed after it: the text views this table's bytes.
  LocalizeTextMap table;
  const LocalText text = Store(table, "Night");
  const std::string_view view = text;
  const std::string copy = text;
  EXPECT_EQ(view, "Night");
  EXPECT_EQ(copy, "Night");
  EXPECT_EQ(text, std::string("Night"));
  EXPECT_EQ(std::string("Night"), text);
  EXPECT_NE(text, "Day");
  EXPECT_EQ(text.size(), 5u);
  EXPECT_FALSE(text.empty());
  EXPECT_TRUE(LocalText().empty());
  std::string shown;
  shown = text;
  EXPECT_EQ(shown, "Night");
}

}  // namespace
}  // namespace quenwick

namespace quenwick {
namespace {

TEST(LocalizeTextMap, FindsEveryKeyInReadingOrderThroughGrowthAndErasing) {
  // Covers no reservation, one far too small for 3000 keys, and one large enough that no growth is
  // needed.
  for (size_t reserved : {size_t{0}, size_t{3}, size_t{20000}}) {
    LocalizeTextMap table;
    table.reserve(reserved);
    std::vector<std::string> keys;
    for (int i = 0; i < 3000; ++i) {
      // The prefix follows i % 3, giving EVENT_0, ITEM_1, TEXT_2, EVENT_3. Erasing in steps of
      // three from 0 thus removes exactly the EVENT_ keys and leaves 2000.
      keys.push_back((i % 3 == 0 ? "EVENT_" : i % 3 == 1 ? "ITEM_" : "TEXT_") + std::to_string(i));
      auto [entry, added] = table.try_emplace(keys.back());
      ASSERT_TRUE(added) << keys.back();
      // The iterator is used at once, before the next insertion can move the entries.
      entry->second["en_US"] = keys.back();
    }
    EXPECT_FALSE(table.try_emplace("ITEM_1").second) << "a key is added once";
    EXPECT_EQ(table.size(), keys.size());

    // Every third key goes; the rest keep their order and are all still found.
    for (size_t i = 0; i < keys.size(); i += 3) EXPECT_EQ(table.erase(keys[i]), 1u);
    // Erasing a missing key reports 0 and is not an error.
    EXPECT_EQ(table.erase(keys[0]), 0u);
    std::vector<std::string> left;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i % 3 != 0) left.push_back(keys[i]);
    }
    std::vector<std::string> inOrder;
    for (const auto& [key, texts] : table) inOrder.push_back(key);
    EXPECT_EQ(inOrder, left) << reserved;
    // Erasing shifts later entries, so finding the right text under each remaining key shows that
    // the lookup followed them.
    for (const auto& key : left) {
      auto found = table.find(key);
      ASSERT_NE(found, table.end()) << key;
      EXPECT_EQ(found->second.at("en_US"), key);
    }
    for (size_t i = 0; i < keys.size(); i += 3) EXPECT_FALSE(table.contains(keys[i])) << keys[i];
    EXPECT_FALSE(table.contains("NEVER_ADDED"));
    EXPECT_THROW(table.at("NEVER_ADDED"), std::out_of_range);
  }
}

TEST(LocalizeTextMap, AnEmptyTableFindsNothingAndTakesHints) {
  LocalizeTextMap table;
  // A prefetch is just a hint and must be harmless before the table has any entries.
  table.Prefetch(LocalizeTextMap::Hash("EVENT_1"));
  EXPECT_EQ(table.find("EVENT_1"), table.end());
  EXPECT_TRUE(table.empty());
  // The caller supplies the hash, which must come from Hash on the same key. The plain find below
  // works out its own and has to reach the same entry.
  const auto [entry, added] = table.TryEmplaceHashed("EVENT_1", LocalizeTextMap::Hash("EVENT_1"));
  EXPECT_TRUE(added);
  EXPECT_EQ(table.find("EVENT_1"), entry);
}

}  // namespace
}  // namespace quenwick
