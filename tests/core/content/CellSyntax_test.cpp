/*
 * Pins down how the text of a table cell becomes numbers, effect lists and grouped conditions. A
 * `$` parts entries, `;` parts the numbers within one, and `#` keeps conditions in the same group.
 * Blank pieces vanish, while unreadable ones count as 0 and are handed back through BadPieces when
 * the caller passes one. The same cells are also read in the middle of a longer text, where values
 * and reported pieces must match those of the cell alone.
 */
#include "core/content/CellSyntax.h"

#include <gtest/gtest.h>

namespace quenwick {
namespace {

// The whole cell must be one number, though blanks around it are allowed. One past the int32
// range, 2147483648, gives no value instead of wrapping round.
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

// A missing second number becomes 0, so "5" reads as {5, 0}. Numbers after the second are ignored:
// "3;4;9" keeps only {3, 4}.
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
  // The `#` keeps 3;105 and 7;12 in one group, and the `$` starts a second group with 18;2005.
  EXPECT_EQ(CellSyntax::ParseConditionList("3;105#7;12$18;2005"), (ConditionList{{{3, 105}, {7, 12}}, {{18, 2005}}}));
  // Separators alone leave neither conditions nor empty groups.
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
  // Split at `$`, the blank piece and the lone ";" are dropped, "1; " gives {1, 0} and " 2 ; 3 "
  // gives {2, 3}. None of this counts as a bad piece.
  EXPECT_EQ(CellSyntax::ParseEffectList(" $1; $;$ 2 ; 3 ", &bad), (EffectList{{1, 0}, {2, 3}}));
  EXPECT_TRUE(bad.empty());

  EXPECT_EQ(CellSyntax::ParseEffectList("a;1$2;b", &bad), (EffectList{{0, 1}, {2, 0}}));
  EXPECT_EQ(bad, (CellSyntax::BadPieces{"a", "b"}));

  // Emptied so that the next comparison sees only the pieces of the next call.
  bad.clear();
  // The unreadable x stays in the first group as {0, 0}, while the blank piece after the second
  // `#` adds nothing.
  EXPECT_EQ(CellSyntax::ParseConditionList("3;1#x$ # $4;4", &bad), (ConditionList{{{3, 1}, {0, 0}}, {{4, 4}}}));
  EXPECT_EQ(bad, (CellSyntax::BadPieces{"x"}));

  bad.clear();
  // Here 5x is read as 0, and number lists drop zeros, so it is missing from the result and shows
  // up only among the bad pieces.
  EXPECT_EQ(CellSyntax::ParseNumberList("2$ $5x$7", &bad), (std::vector<int32_t>{2, 7}));
  EXPECT_EQ(bad, (CellSyntax::BadPieces{"5x"}));

  // Without a list to collect them, unreadable pieces still count as 0.
  EXPECT_EQ(CellSyntax::ParseEffectList("q;5"), (EffectList{{0, 5}}));
}

TEST(CellSyntax, ListNumbersReadLikeCellNumbers) {
  CellSyntax::BadPieces bad;
  // Both int32 limits fit. One past the upper limit, a double sign and a bare "-" each become 0
  // and are reported, but the other number of the pair is kept, as in {0, 6}.
  EXPECT_EQ(CellSyntax::ParseEffectList("1;-2147483648$2;2147483647$ 7 ; +8 $3;2147483648$4;+-5$-;6", &bad),
            (EffectList{{1, INT32_MIN}, {2, INT32_MAX}, {7, 8}, {3, 0}, {4, 0}, {0, 6}}));
  EXPECT_EQ(bad, (CellSyntax::BadPieces{"2147483648", "+-5", "-"}));
  EXPECT_EQ(CellSyntax::ParseInt("+-5"), std::nullopt);
  EXPECT_EQ(CellSyntax::ParseInt("0012"), 12);
}

// The loader reads cells in place inside the whole file's text, where the
// parsers may look past a cell's end; a cell must read the same there as on
// its own, whatever follows it, faults and all.
TEST(CellSyntax, CellsInsideATextReadAsOnTheirOwn) {
  const std::string cells[] = {
      "",
      "5",
      "-5",
      "0$4$-1",
      "1;2005$2;117",
      "1;-1005$-3;0",
      "3;4;9",
      "3;4;-",
      "3;4;x",
      ";5",
      "5;",
      "5;;6",
      "$$2;7$",
      "-",
      "--5",
      "5-3",
      "1234567;-7654321",
      "12345678;99999999",
      "123456789;1",
      "3;1#3;2",
      "3;105#7;12$18;2005",
      "$##$",
      "3;1#x$ # $4;4",
      "1; 2",
      "+3;4",
      "1;2$3;4$5;6$7;8$9;10$11;12$13;14$15;16$17;18$19;20$21;22$23;24",
      "1;2$3;4$5;6$7;8$9;10$11;12$13;14$15;16$17;18$19;20$21;22$23;24$25;26",
      "64;-3000$1;2#3;4$5;6#7;8#9;10$11;12#13;14$15;16#17;18$19;20#21;22",
  };
  // Digits, separators and signs after the cell, as the next cells of a row hold.
  for (const std::string after : {"\t", "7", "123456789", "$;#-", "\t1;2\t3$4\r\n"}) {
    for (const auto& cell : cells) {
      // The trailing nines leave plenty of text after the cell, and a parser that took in any of
      // them would get a different number.
      std::string text = cell + after + std::string(100, '9');
      // The view ends with the cell, while `textEnd` marks how far the parsers may look. Both
      // point into `text`, which must stay alive and unchanged during the calls.
      std::string_view inText(text.data(), cell.size());
      const char* textEnd = text.data() + text.size();
      const std::string alone = cell;
      const std::string where = "cell '" + cell + "' followed by '" + after + "'";

      CellSyntax::BadPieces badInText, badAlone;
      EXPECT_EQ(CellSyntax::ParseEffectList(inText, &badInText, textEnd), CellSyntax::ParseEffectList(alone, &badAlone))
          << where;
      EXPECT_EQ(CellSyntax::ParseConditionList(inText, &badInText, textEnd),
                CellSyntax::ParseConditionList(alone, &badAlone))
          << where;
      EXPECT_EQ(CellSyntax::ParseNumberList(inText, &badInText, textEnd), CellSyntax::ParseNumberList(alone, &badAlone))
          << where;
      EXPECT_EQ(CellSyntax::ParseInt(inText, textEnd), CellSyntax::ParseInt(alone)) << where;
      // Stops here on a mismatch, because the loop below indexes both lists by the size of one.
      ASSERT_EQ(badInText.size(), badAlone.size()) << where;
      for (size_t i = 0; i < badAlone.size(); ++i) EXPECT_EQ(badInText[i], badAlone[i]) << where;
    }
  }
}

// Blank fields are skipped rather than read as 0, so ";5" gives {5, 0} and "5;;6" gives {5, 6}.
// The third field of "3;4;-" is not even reported. A `#` does not separate anything in an effect
// list, which makes "2#3" one unreadable number.
TEST(CellSyntax, ListsOfEveryShapeReadAsWritten) {
  struct Case {
    const char* cell;
    EffectList effects;
    CellSyntax::BadPieces bad;
  } cases[] = {
      {"3;4;-", {{3, 4}}, {}},
      {";5", {{5, 0}}, {}},
      {"5;", {{5, 0}}, {}},
      {"5;;6", {{5, 6}}, {}},
      {"1234567;-7654321", {{1234567, -7654321}}, {}},
      {"12345678;99999999", {{12345678, 99999999}}, {}},
      {"-0;007", {{0, 7}}, {}},
      {"--5;1", {{0, 1}}, {"--5"}},
      {"5-3;2", {{0, 2}}, {"5-3"}},
      {"-;3", {{0, 3}}, {"-"}},
      {"1;2#3", {{1, 0}}, {"2#3"}},
  };
  for (const auto& c : cases) {
    CellSyntax::BadPieces bad;
    EXPECT_EQ(CellSyntax::ParseEffectList(c.cell, &bad), c.effects) << "cell '" << c.cell << "'";
    EXPECT_EQ(bad, c.bad) << "cell '" << c.cell << "'";
  }
  CellSyntax::BadPieces bad;
  // The first group is {1, 2} and the unreadable 5-3 as {0, 0}. In the second, the lone ";"
  // between the `#` signs is dropped, leaving {-4, -6} and {7, 0}.
  EXPECT_EQ(CellSyntax::ParseConditionList("1;2#5-3$-4;-6#;#7", &bad),
            (ConditionList{{{1, 2}, {0, 0}}, {{-4, -6}, {7, 0}}}));
  EXPECT_EQ(bad, (CellSyntax::BadPieces{"5-3"}));

  // A cell longer than the fast path takes reads the same.
  EXPECT_EQ(
      CellSyntax::ParseEffectList("1;2$3;4$5;6$7;8$9;10$11;12$13;14$15;16$17;18$19;20$21;22$23;24$25;26$27;28").size(),
      14u);
  // Groups of 2, 3, 4 and 6 conditions, so a boundary put in the wrong place would show.
  EXPECT_EQ(CellSyntax::ParseConditionList("1;1#2;2$3;3#4;4#5;5$6;6#7;7#8;8#9;9$10;10#11;11#12;12#13;13#14;14#15;15"),
            (ConditionList{{{1, 1}, {2, 2}},
                           {{3, 3}, {4, 4}, {5, 5}},
                           {{6, 6}, {7, 7}, {8, 8}, {9, 9}},
                           {{10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}}}));
}

TEST(ConditionList, KeepsItsGroupsInOrder) {
  // Built directly, the list keeps its empty middle group, unlike a parsed cell, where blank
  // groups disappear.
  const ConditionList list{{{3, 1}, {7, 2}}, {}, {{18, 5}}};
  EXPECT_EQ(list.size(), 3u) << "an empty group written out is kept: it never holds";
  EXPECT_FALSE(list.empty());
  std::vector<std::vector<StatScript>> groups;
  for (auto group : list) groups.emplace_back(group.begin(), group.end());
  EXPECT_EQ(groups, (std::vector<std::vector<StatScript>>{{{3, 1}, {7, 2}}, {}, {{18, 5}}}));
  // Equality takes the group boundaries into account: the same three conditions without the empty
  // group make a different list.
  EXPECT_NE(list, (ConditionList{{{3, 1}, {7, 2}}, {{18, 5}}}));
  const ConditionList none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.begin(), none.end());
}

}  // namespace
}  // namespace quenwick
