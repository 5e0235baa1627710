/*
 * Checks the containers and storage that loaded story content lives in. InlineList and InlineMap
 * are given room for two elements here, and the tests step across that edge, where elements have
 * to change their place. ConditionList gets the same treatment with groups of growing length. The
 * arena tests count live objects and live arenas separately: a record is destroyed with its last
 * strong handle, but its storage stays until the builder and the last handle of either kind are
 * gone.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/content/InlineList.h"
#include "core/content/InlineMap.h"
#include "core/content/RecordArena.h"
#include "core/content/StatScript.h"

namespace quenwick {
namespace {

std::vector<int32_t> Values(const InlineList<int32_t, 2>& list) { return {list.begin(), list.end()}; }

TEST(InlineList, KeepsOrderAndValuesInsideAndPastItsOwnRoom) {
  // The counts sit around the inline room of two: 2 just fills it, 3 is the first to leave it, and
  // 100 goes far past it.
  for (int32_t count : {0, 1, 2, 3, 9, 100}) {
    InlineList<int32_t, 2> list;
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < count; ++i) {
      list.push_back(i * 7 - 3);
      expected.push_back(i * 7 - 3);
    }
    EXPECT_EQ(Values(list), expected) << count;
    EXPECT_EQ(list.size(), expected.size());
    EXPECT_EQ(list.empty(), expected.empty());
    EXPECT_GE(list.capacity(), list.size());
  }
}

TEST(InlineList, CopiesAndMovesAreIndependentWhetherInlineOrNot) {
  for (int32_t count : {1, 2, 5}) {
    InlineList<int32_t, 2> original;
    for (int32_t i = 0; i < count; ++i) original.push_back(i + 1);
    const auto expected = Values(original);

    InlineList<int32_t, 2> copy = original;
    // Writing through the copy and then reading the original would expose a shared heap block when
    // count is 5, and a shared element when it is 1 or 2.
    copy[0] = 99;
    EXPECT_EQ(Values(original), expected) << "a copy shares nothing with its source";

    InlineList<int32_t, 2> moved = std::move(original);
    EXPECT_EQ(Values(moved), expected);
    EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty and usable
    original.push_back(5);
    EXPECT_EQ(Values(original), std::vector<int32_t>{5});

    // The target starts with three elements, already past its inline room, so assigning has to get
    // rid of old heap contents, and for counts 1 and 2 it also has to shrink.
    InlineList<int32_t, 2> assigned{42, 43, 44};
    assigned = moved;
    EXPECT_EQ(Values(assigned), expected);
    assigned = std::move(copy);
    EXPECT_EQ(assigned[0], 99);
    // An assignment that cleared its target before reading the source would lose the 99 here. The
    // reference keeps the compiler from warning about a plain self-assignment.
    auto& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned[0], 99) << "assigning a list to itself keeps it";
  }
}

TEST(InlineList, AddsACopyOfItsOwnElementWhileGrowing) {
  InlineList<std::string, 2> list{"a long text that sits on the heap", "b"};
  // The list is full at two, so this push grows it while its argument still refers to an element
  // in the old storage. The new element has to be built before that storage is given up, or the
  // copy would read a dead string.
  list.push_back(list[0]);
  list.emplace_back(list[1]);
  EXPECT_EQ(
      std::vector<std::string>(list.begin(), list.end()),
      (std::vector<std::string>{"a long text that sits on the heap", "b", "a long text that sits on the heap", "b"}));
}

TEST(InlineList, OwnsItsElementsExactlyOnce) {
  auto shared = std::make_shared<int32_t>(7);
  {
    InlineList<std::shared_ptr<int32_t>, 2> list;
    for (int i = 0; i < 5; ++i) list.push_back(shared);
    // The local handle plus five in the list make 6. The copy adds five for 11, the move adds
    // none, erase and pop_back drop one each for 9, and clearing the first list drops five. The 4
    // left are the local handle and three in moved.
    EXPECT_EQ(shared.use_count(), 6);
    auto copy = list;
    EXPECT_EQ(shared.use_count(), 11);
    auto moved = std::move(copy);
    EXPECT_EQ(shared.use_count(), 11) << "a move takes the handles over without copying them";
    moved.erase(moved.begin() + 1);
    moved.pop_back();
    EXPECT_EQ(shared.use_count(), 9);
    list.clear();
    EXPECT_EQ(shared.use_count(), 4);
  }
  EXPECT_EQ(shared.use_count(), 1) << "every handle is let go when the lists go";
}

TEST(InlineList, ErasesAndComparesByValue) {
  InlineList<int32_t, 2> list{1, 2, 3, 4};
  // erase returns the position of the element that slid into the gap: removing 2 leaves the
  // iterator on 3.
  auto next = list.erase(list.begin() + 1);
  EXPECT_EQ(*next, 3);
  EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(list, (InlineList<int32_t, 2>{1, 3, 4}));
  // A list that is merely the start of another is not equal to it, so the length counts too.
  EXPECT_NE(list, (InlineList<int32_t, 2>{1, 3}));
  EXPECT_THROW(list.at(3), std::out_of_range);
}

TEST(ConditionList, KeepsLongListsWhole) {
  // Past the room the list has inside itself, groups move to the heap together.
  ConditionList list;
  std::vector<std::vector<StatScript>> expected;
  // Group g gets g parts, so the four groups hold 1, 2, 3 and 4 parts, ten in all. Each part is
  // added between BeginGroup and EndGroup, which mark where its group starts and stops.
  for (int32_t g = 1; g <= 4; ++g) {
    list.BeginGroup();
    expected.emplace_back();
    for (int32_t p = 0; p < g; ++p) {
      list.Add({g, p});
      expected.back().push_back({g, p});
    }
    list.EndGroup();
  }
  std::vector<std::vector<StatScript>> groups;
  for (auto group : list) groups.emplace_back(group.begin(), group.end());
  EXPECT_EQ(groups, expected);
  // The source is cleared before the copy is read, so a copy that still pointed into the source's
  // storage would show up here.
  ConditionList copy = list;
  list.clear();
  groups.clear();
  for (auto group : copy) groups.emplace_back(group.begin(), group.end());
  EXPECT_EQ(groups, expected);
}

TEST(InlineMap, FindsAddsAndErasesInTheOrderOfAdding) {
  InlineMap<int32_t, std::string, 2> map;
  EXPECT_TRUE(map.try_emplace(3, "three").second);
  EXPECT_TRUE(map.emplace(1, "one").second);
  EXPECT_FALSE(map.try_emplace(3, "again").second) << "a key already there keeps its value";
  // The third key goes past the room of two. The next line then changes an entry added before that
  // growth, which must still be found under its key.
  map[7] = "seven";
  map[1] += "!";
  std::vector<std::pair<int32_t, std::string>> entries(map.begin(), map.end());
  // Entries come out as 3, 1, 7: neither sorted nor moved by the later change to key 1.
  EXPECT_EQ(entries, (std::vector<std::pair<int32_t, std::string>>{{3, "three"}, {1, "one!"}, {7, "seven"}}));
  EXPECT_EQ(map.at(7), "seven");
  EXPECT_THROW(map.at(8), std::out_of_range);
  EXPECT_EQ(map.find(8), map.end());
  EXPECT_EQ(map.erase(1), 1u);
  EXPECT_EQ(map.erase(1), 0u);
  EXPECT_FALSE(map.contains(1));
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.begin()->second, "three");
}

// Counts its living instances, so a test can see exactly when a record's destructor runs. Copying
// is deleted, so a record has to be built in place and the count cannot be upset by copies. Text
// owns heap memory of its own, which would leak if a record's storage were released without
// running the destructor.
struct Counted {
  explicit Counted(int32_t value) : Value(value) { ++Alive; }
  ~Counted() { --Alive; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  int32_t Value;
  std::string Text = "a text long enough to have a heap block of its own";
  static inline int Alive = 0;
};

TEST(RecordArena, RecordsOutliveTheirBuilderAndTheArenaGoesWithTheLast) {
  const size_t arenasBefore = RecordArena::LiveArenas();
  std::shared_ptr<Counted> kept;
  std::weak_ptr<Counted> watched;
  {
    RecordBuilder records;
    std::vector<std::shared_ptr<Counted>> made;
    for (int32_t i = 0; i < 50000; ++i) made.push_back(records.Make<Counted>(i));
    EXPECT_GT(records.Arena().BlockCount(), 1u) << "enough records to fill more than one block";
    EXPECT_EQ(made[12345]->Value, 12345);
    // One strong handle to the last record and one weak handle to the first outlive the builder
    // and the vector, which both go at the closing brace.
    kept = made[49999];
    watched = made[0];
    EXPECT_EQ(Counted::Alive, 50000);
  }
  EXPECT_EQ(Counted::Alive, 1) << "records no one holds are destroyed with the last handle";
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(RecordArena::LiveArenas(), arenasBefore + 1) << "a held record keeps its storage";
  // A record read after its builder and every other record went: ASan in the
  // test build reports it if its storage was freed.
  EXPECT_EQ(kept->Value, 49999);
  EXPECT_EQ(kept->Text, "a text long enough to have a heap block of its own");
  // Dropping the last strong handle runs the destructor, yet the arena stays: the weak handle
  // still needs its control block, which lies in the arena.
  kept.reset();
  EXPECT_EQ(Counted::Alive, 0);
  EXPECT_EQ(RecordArena::LiveArenas(), arenasBefore + 1) << "a weak handle keeps its record's block too";
  watched.reset();
  EXPECT_EQ(RecordArena::LiveArenas(), arenasBefore);
}

TEST(RecordArena, AlignsRecordsAndGivesALargeOneABlockOfItsOwn) {
  struct alignas(64) Wide {
    int32_t Value = 3;
  };
  RecordBuilder records;
  // A one-byte record goes first, so the next one cannot owe its 64-byte alignment to being the
  // first thing in the arena.
  auto small = records.Make<int8_t>(int8_t{1});
  auto wide = records.Make<Wide>();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(wide.get()) % 64, 0u);
  const size_t blocks = records.Arena().BlockCount();
  // A record of 3 MiB adds exactly one block. Its last byte is written before another record is
  // made and read again afterwards, to show that the two do not overlap.
  auto large = records.Make<std::array<char, (size_t{3} << 20)>>();
  large->back() = 'z';
  EXPECT_EQ(records.Arena().BlockCount(), blocks + 1);
  auto after = records.Make<Wide>();
  EXPECT_EQ(after->Value, 3);
  EXPECT_EQ(large->back(), 'z');
  EXPECT_EQ(*small, 1);
}

TEST(RecordArena, CountsRecordsDroppedWhileTheLoadWasBuilding) {
  const size_t arenasBefore = RecordArena::LiveArenas();
  { RecordBuilder records; }
  EXPECT_EQ(RecordArena::LiveArenas(), arenasBefore) << "a builder that made nothing leaves nothing";

  for (int dropped : {1, 3}) {
    std::shared_ptr<Counted> kept;
    {
      RecordBuilder records;
      // The returned handle is dropped at once, so the record dies while the builder is still at
      // work. Such deaths have to be counted both before and after kept is made: miscounting would
      // either free the arena under kept or leave it alive after kept is reset.
      for (int i = 0; i < dropped; ++i) records.Make<Counted>(i);
      kept = records.Make<Counted>(100);
      for (int i = 0; i < dropped; ++i) records.Make<Counted>(i);
    }
    EXPECT_EQ(RecordArena::LiveArenas(), arenasBefore + 1) << dropped;
    EXPECT_EQ(kept->Value, 100);
    kept.reset();
    EXPECT_EQ(RecordArena::LiveArenas(), arenasBefore) << dropped;
  }

  {
    RecordBuilder records;
    // Here the number of living records falls back to zero after each Make. The arena must not go
    // at that moment, because the builder still allocates from it; it goes with the builder.
    for (int i = 0; i < 4; ++i) records.Make<Counted>(i);
  }
  EXPECT_EQ(RecordArena::LiveArenas(), arenasBefore) << "every record dropped before the builder let go";
}

}  // namespace
}  // namespace quenwick
