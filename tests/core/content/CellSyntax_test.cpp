#include "core/content/CellSyntax.h"

#include <gtest/gtest.h>

namespace quenwick {
namespace {

TEST(CellSyntax, Integers) {
  struct Case {
    const char* cell;
    std::optional<int32_t> value;
  } cases[] = {
      {"12", 12},
      {" -7 ", -7},
      {"+3", 3},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"1a", std::nullopt},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", INT32_MIN},
      {"1 2", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CellSyntax::ParseInt(c.cell), c.value) << "cell '" << c.cell << "'";
}

TEST(CellSyntax, EffectLists) {
  struct Case {
    const char* cell;
    EffectList effects;
  } cases[] = {
      {"", {}},
      {"5", {{5, 0}}},
      {"$$2;7$", {{2, 7}}},
      {"1;2005$2;117", {{1, 2005}, {2, 117}}},
      {"1;-1005", {{1, -1005}}},
      {"3;4;9", {{3, 4}}},
  };
  for (const auto& c : cases) EXPECT_EQ(CellSyntax::ParseEffectList(c.cell), c.effects) << "cell '" << c.cell << "'";
}

TEST(CellSyntax, ConditionLists) {
  EXPECT_EQ(CellSyntax::ParseConditionList("3;1#3;2"), (ConditionList{{{3, 1}, {3, 2}}}));
  EXPECT_EQ(CellSyntax::ParseConditionList("3;1$3;2"), (ConditionList{{{3, 1}}, {{3, 2}}}));
  EXPECT_EQ(CellSyntax::ParseConditionList("3;105#7;12$18;2005"), (ConditionList{{{3, 105}, {7, 12}}, {{18, 2005}}}));
  EXPECT_EQ(CellSyntax::ParseConditionList("$##$"), ConditionList{});
  EXPECT_EQ(CellSyntax::ParseConditionList(""), ConditionList{});
}

TEST(CellSyntax, NumberListsDropZeroAndNegative) {
  EXPECT_EQ(CellSyntax::ParseNumberList("0$4$-1"), (std::vector<int32_t>{4}));
  EXPECT_EQ(CellSyntax::ParseNumberList("2$$3"), (std::vector<int32_t>{2, 3}));
  EXPECT_TRUE(CellSyntax::ParseNumberList("").empty());
}

TEST(CellSyntax, BlankPiecesAreDroppedAndUnreadablePiecesCountAsZero) {
  CellSyntax::BadPieces bad;
  EXPECT_EQ(CellSyntax::ParseEffectList(" $1; $;$ 2 ; 3 ", &bad), (EffectList{{1, 0}, {2, 3}}));
  EXPECT_TRUE(bad.empty());

  EXPECT_EQ(CellSyntax::ParseEffectList("a;1$2;b", &bad), (EffectList{{0, 1}, {2, 0}}));
  EXPECT_EQ(bad, (CellSyntax::BadPieces{"a", "b"}));

  bad.clear();
  EXPECT_EQ(CellSyntax::ParseConditionList("3;1#x$ # $4;4", &bad), (ConditionList{{{3, 1}, {0, 0}}, {{4, 4}}}));
  EXPECT_EQ(bad, (CellSyntax::BadPieces{"x"}));

  bad.clear();
  EXPECT_EQ(CellSyntax::ParseNumberList("2$ $5x$7", &bad), (std::vector<int32_t>{2, 7}));
  EXPECT_EQ(bad, (CellSyntax::BadPieces{"5x"}));

  // Without a list to collect them, unreadable pieces still count as 0.
  EXPECT_EQ(CellSyntax::ParseEffectList("q;5"), (EffectList{{0, 5}}));
}

TEST(CellSyntax, ListNumbersReadLikeCellNumbers) {
  CellSyntax::BadPieces bad;
  EXPECT_EQ(CellSyntax::ParseEffectList("1;-2147483648$2;2147483647$ 7 ; +8 $3;2147483648$4;+-5$-;6", &bad),
            (EffectList{{1, INT32_MIN}, {2, INT32_MAX}, {7, 8}, {3, 0}, {4, 0}, {0, 6}}));
  EXPECT_EQ(bad, (CellSyntax::BadPieces{"2147483648", "+-5", "-"}));
  EXPECT_EQ(CellSyntax::ParseInt("+-5"), std::nullopt);
  EXPECT_EQ(CellSyntax::ParseInt("0012"), 12);
}

}  // namespace
}  // namespace quenwick
