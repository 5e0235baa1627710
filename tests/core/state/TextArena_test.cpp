#include "core/state/TextArena.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace quenwick {
namespace {

struct Written {
  const char* At;
  size_t Size;
  char Fill;
};

Written Write(TextArena& arena, size_t size, char fill) {
  char* at = arena.Allocate(size);
  for (size_t i = 0; i < size; ++i) at[i] = fill;
  return {at, size, fill};
}

bool ReadsBack(const Written& text) {
  return std::string_view(text.At, text.Size).find_first_not_of(text.Fill) == std::string_view::npos;
}

// Every text keeps its own bytes while the arena fills block after block and
// a text too big for a block comes between.
TEST(TextArena, TextsStayWholeOverSeveralBlocks) {
  TextArena arena;
  std::vector<Written> texts;
  const size_t textSize = 1000;
  const size_t perBlock = TextArena::BLOCK_SIZE / textSize;
  for (size_t i = 0; i < perBlock * 3; ++i) {
    texts.push_back(Write(arena, textSize, static_cast<char>('a' + i % 26)));
    if (i == perBlock + 7) texts.push_back(Write(arena, TextArena::BLOCK_SIZE * 2 + 3, '#'));
  }
  EXPECT_GE(arena.BlockCount(), 4u);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(ReadsBack(texts[i])) << i;

  TextArena moved = std::move(arena);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(ReadsBack(texts[i])) << "after a move " << i;
}

TEST(TextArena, ABigTextLeavesTheBlockBeingFilledInUse) {
  TextArena arena;
  const char* first = arena.Allocate(10);
  ASSERT_EQ(arena.BlockCount(), 1u);
  const char* big = arena.Allocate(TextArena::BLOCK_SIZE + 1);
  EXPECT_EQ(arena.BlockCount(), 2u);
  EXPECT_NE(big, first + 10);
  EXPECT_EQ(arena.Allocate(10), first + 10) << "the small texts go on where they were";
  EXPECT_EQ(arena.BlockCount(), 2u);
  // An empty text needs no room, and must not start a block either.
  arena.Allocate(0);
  EXPECT_EQ(arena.BlockCount(), 2u);
}

}  // namespace
}  // namespace quenwick
