#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ToolStory.h"
#include "core/state/GameManager.h"
#include "support/SceneFixture.h"

namespace quenwick {
namespace {

using testing::StoryFolder;

// A small story, a result in it, and whether a run can pick it: each case
// has one the order of play rules out and its twin where the story allows it.
struct FlowCase {
  const char* Name;
  std::function<void(StoryFolder&)> Write;
  int32_t Result;
  // Empty when a run can pick it; else what the reason says.
  std::string Why;
};

// Event 1's one answer, dealt with `DealEffects`, resolves to result 101
// when `FirstConditions` hold, else to 102 (with `SecondEffects`, when
// `SecondConditions` hold); both lead to event 2, whose result leads to `after`.
struct TwoResults {
  std::string DealEffects{}, FirstConditions{}, SecondEffects{}, SecondConditions{};
};
void TwoResultsThenEventTwo(StoryFolder& story, const TwoResults& first, int after) {
  story.Hero()
      .Event(1)
      .Answer(1, 11, "", first.DealEffects)
      .Result(1, 11, 101, 2, "", first.FirstConditions)
      .Result(1, 11, 102, 2, first.SecondEffects, first.SecondConditions)
      .Event(2)
      .Answer(2, 21)
      .Result(2, 21, 201, after);
}

// Event 1 grants skill 5 by its second result, which the first needs.
void SkillLaterInTheEvent(StoryFolder& story, int after) {
  story.Table("skills.txt", {"5\t1"});
  TwoResultsThenEventTwo(story, {.FirstConditions = "7;5", .SecondEffects = "6;5", .SecondConditions = "8;5"}, after);
}

// Health starts at 3; event 1 takes one each time until it is below 2.
void HealthTakenOnce(StoryFolder& story, int after) {
  TwoResultsThenEventTwo(
      story, {.FirstConditions = "42;1002", .SecondEffects = "1;-1001", .SecondConditions = "41;1001"}, after);
}

// A series of `draws` from pool 3: event 81 grants skill 5, event 82 deals
// answer 821 only to a hero who knows it.
void DrawsFromAPool(StoryFolder& story, int draws) {
  story.Hero()
      .Table("skills.txt", {"5\t1"})
      .Event(1)
      .Answer(1, 11)
      .Result(1, 11, 101, 2, "11;30" + std::to_string(draws))
      .Event(81, "", 1, 1, 3)
      .Answer(81, 811)
      .Result(81, 811, 8101, 0, "6;5")
      .Event(82, "", 1, 1, 3)
      .Answer(82, 821, "7;5")
      .Result(82, 821, 8201, 0)
      .Answer(82, 822)
      .Result(82, 822, 8202, 0)
      .Event(2)
      .Answer(2, 21)
      .Result(2, 21, 201, 0);
}

// Event 1 can take all of health 3; event 2 asks for none left, which only
// an immortal hero (`pathEffects` 27;1) lives to see.
void DeathOnTheWay(StoryFolder& story, const std::string& pathEffects) {
  story.Hero(pathEffects)
      .Event(1)
      .Answer(1, 11)
      .Result(1, 11, 101, 2, "1;-1003")
      .Answer(1, 12)
      .Result(1, 12, 102, 2)
      .Event(2)
      .Answer(2, 21)
      .Result(2, 21, 201, 0, "", "42;1001")
      .Result(2, 21, 202, 0);
}

// Item 7 and a point of status 21 come together: a hero without the item
// has not reached the status.
void TwoThingsThatComeTogether(StoryFolder& story) {
  story.Hero()
      .Table("items.txt", {"7"})
      .Table("statuses.txt", {"21\t1\tTrust"})
      .Event(1)
      .Answer(1, 11)
      .Result(1, 11, 101, 2, "2;7$25;21")
      .Answer(1, 12)
      .Result(1, 12, 102, 2)
      .Event(2)
      .Answer(2, 21, "4;7")
      .Result(2, 21, 201, 0, "", "22;2101")
      .Result(2, 21, 202, 0)
      .Answer(2, 22, "3;7")
      .Result(2, 22, 203, 0, "", "22;2101");
}

// Answer 11 gives item 7 as it is dealt, after its result was resolved on
// what the hero held before.
void ItemGivenAsTheCardIsDealt(StoryFolder& story, int after) {
  story.Table("items.txt", {"7"});
  TwoResultsThenEventTwo(story, {.DealEffects = "2;7", .FirstConditions = "3;7"}, after);
}

// On the shipped moving-points map (paths 2 and 3 have their places on the
// first map): path 1 opens path 2; event 2 of path 2 asks for status 21 by
// result 201, else 202 opens path 3, closing path 2 first when
// `closesFirst`; only event 3 of path 3 gives the status.
void StatusOfALaterPath(StoryFolder& story, bool closesFirst) {
  story.Hero()
      .Table("statuses.txt", {"21\t1\tTrust"})
      .Table("paths.txt", {"2\t2\t\t", "3\t3\t\t"})
      .Event(1)
      .Answer(1, 11)
      .Result(1, 11, 101, 0, "12;2$14")
      .Event(2)
      .Answer(2, 21)
      .Result(2, 21, 201, 0, "14", "22;2101")
      .Result(2, 21, 202, 0, std::string(closesFirst ? "17;2$" : "") + "12;3$14")
      .Event(3)
      .Answer(3, 31)
      .Result(3, 31, 301, 0, "25;21$17;3$14");
}

void PrintTo(const FlowCase& flowCase, std::ostream* out) { *out << flowCase.Name; }

class StoryFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(StoryFlowTest, APickIsReachableOnlyWhereThePlayCanBringItsConditions) {
  GameManager::ResetForTests();
  StoryFolder story;
  GetParam().Write(story);
  ToolStory loaded;
  std::string error;
  ASSERT_TRUE(LoadToolStory(story.Write().string(), loaded, error)) << error;
  const int32_t result = GetParam().Result;
  if (GetParam().Why.empty()) {
    EXPECT_TRUE(loaded.Results.Reachable.contains(result))
        << "barred: " << (loaded.Results.Unreachable.contains(result) ? loaded.Results.Unreachable.at(result) : "");
  } else {
    ASSERT_TRUE(loaded.Results.Unreachable.contains(result)) << result << " is taken as reachable";
    EXPECT_EQ(loaded.Results.Unreachable.at(result), GetParam().Why);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoryFlowTest,
    ::testing::Values(
        FlowCase{"SkillGrantedLaterInTheSameEvent", [](StoryFolder& s) { SkillLaterInTheEvent(s, 0); }, 101,
                 "at event 1 skill 5 is never known there"},
        FlowCase{"SkillGrantedBeforeTheEventComesAgain", [](StoryFolder& s) { SkillLaterInTheEvent(s, 1); }, 101, ""},
        FlowCase{"ValueNeverLoweredThatFar", [](StoryFolder& s) { HealthTakenOnce(s, 0); }, 101,
                 "at event 1 characteristic 1 is never below 2 there (it is 3)"},
        FlowCase{"ValueLoweredOnEachVisit", [](StoryFolder& s) { HealthTakenOnce(s, 1); }, 101, ""},
        FlowCase{"OneDrawMeetsOnePoolEvent", [](StoryFolder& s) { DrawsFromAPool(s, 1); }, 8201,
                 "answer 821 is never dealt at event 82: skill 5 is never known there"},
        FlowCase{"TwoDrawsMeetBoth", [](StoryFolder& s) { DrawsFromAPool(s, 2); }, 8201, ""},
        FlowCase{"ADeathEndsThePick", [](StoryFolder& s) { DeathOnTheWay(s, ""); }, 201,
                 "at event 2 characteristic 1 is never below 1 there (it is 3)"},
        FlowCase{"AnImmortalHeroGoesOn", [](StoryFolder& s) { DeathOnTheWay(s, "27;1"); }, 201, ""},
        FlowCase{"AStatusOnlyWithAnItem", TwoThingsThatComeTogether, 201,
                 "at event 2 status 21 never reaches 1 there (it is none)"},
        FlowCase{"TheStatusWithTheItem", TwoThingsThatComeTogether, 203, ""},
        FlowCase{"ResolvedBeforeTheDealGivesTheItem", [](StoryFolder& s) { ItemGivenAsTheCardIsDealt(s, 0); }, 101,
                 "at event 1 item 7 is never carried there"},
        FlowCase{"TheItemOfAnEarlierDeal", [](StoryFolder& s) { ItemGivenAsTheCardIsDealt(s, 1); }, 101, ""},
        FlowCase{"AStatusOfAPathThatOpensOnceThisOneIsClosed", [](StoryFolder& s) { StatusOfALaterPath(s, true); }, 201,
                 "at event 2 status 21 never reaches 1 there (it is none)"},
        FlowCase{"AStatusOfAPathOpenBesideThisOne", [](StoryFolder& s) { StatusOfALaterPath(s, false); }, 201, ""}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick
