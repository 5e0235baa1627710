/*
 * Exercises LanguageTexts, a small map from language code to text that iterates in insertion
 * order. The first test covers lookup and adding, the second copying and moving across its two
 * kinds of storage.
 */
#include "core/state/LanguageTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quenwick {
namespace {

TEST(LanguageTexts, BehavesAsAMapThatKeepsLanguageOrder) {
  LanguageTexts texts;
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(texts.try_emplace("ru_RU", "Верёвка"));
  EXPECT_TRUE(texts.try_emplace("en_US", "Rope"));
  EXPECT_FALSE(texts.try_emplace("ru_RU", "Канат")) << "the first text stays";
  texts["de_DE"] = "Seil";
  texts["en_US"] += "s";

  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts.at("ru_RU"), "Верёвка");
  EXPECT_EQ(texts.at("en_US"), "Ropes");
  EXPECT_EQ(texts.begin()->first, "ru_RU");
  // de_DE was added last and stays last although it sorts first.
  EXPECT_EQ((texts.end() - 1)->first, "de_DE");
  EXPECT_TRUE(texts.contains("de_DE"));
  EXPECT_EQ(texts.find("fr_FR"), texts.end());
  EXPECT_EQ(texts.count("fr_FR"), 0u);
  EXPECT_THROW(static_cast<void>(texts.at("fr_FR")), std::out_of_range);
}

// The first two texts live inside the object and later ones beside it: a copy
// or a move must carry either kind whole.
TEST(LanguageTexts, CopiesAndMovesKeepEveryText) {
  // The counts fall on both sides of the two texts kept inside the object, including exactly two
  // and one more.
  for (size_t count : {0u, 1u, 2u, 3u, 5u}) {
    LanguageTexts texts;
    // Forty characters exceed the usual small-string buffer, so the texts own heap memory and a
    // shallow copy would show.
    for (size_t i = 0; i < count; ++i) texts["lang_" + std::to_string(i)] = std::string(40, static_cast<char>('a' + i));

    LanguageTexts copy = texts;
    EXPECT_EQ(copy, texts) << count;
    // With a count of 0 this adds an entry, hence the max with 1 below.
    copy["lang_0"] = "changed";
    EXPECT_NE(copy, texts) << count;
    if (count > 0) {
      EXPECT_EQ(texts.at("lang_0"), std::string(40, 'a')) << "the copy is its own";
    }

    LanguageTexts moved = std::move(copy);
    ASSERT_EQ(moved.size(), std::max<size_t>(count, 1)) << count;
    EXPECT_EQ(moved.at("lang_0"), "changed");
    if (count > 2) {
      EXPECT_EQ(moved.at("lang_" + std::to_string(count - 1)), std::string(40, static_cast<char>('a' + count - 1)));
    }

    LanguageTexts assigned;
    // Assignment must replace the old contents, not merge into them.
    assigned["old"] = "gone";
    assigned = texts;
    EXPECT_EQ(assigned, texts) << count;
    EXPECT_FALSE(assigned.contains("old"));
    assigned = std::move(moved);
    EXPECT_EQ(assigned.at("lang_0"), "changed");
  }
}

}  // namespace
}  // namespace quenwick
