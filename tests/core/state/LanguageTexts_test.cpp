#include "core/state/LanguageTexts.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ((texts.end() - 1)->first, "de_DE");
  EXPECT_TRUE(texts.contains("de_DE"));
  EXPECT_EQ(texts.find("fr_FR"), texts.end());
  EXPECT_EQ(texts.count("fr_FR"), 0u);
  EXPECT_THROW(static_cast<void>(texts.at("fr_FR")), std::out_of_range);
}

}  // namespace
}  // namespace quenwick
