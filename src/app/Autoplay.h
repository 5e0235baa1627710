#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace quenwick {

struct AutoplayOptions {
  // Without a folder the built-in story is played.
  std::optional<std::string> ContentFolder;
  int Runs = 100;
  // Run r plays with seed Seed + r: a failure is replayed with --runs 1 and its seed.
  uint32_t Seed = 1;
  // Key presses a run may make before it counts as played out.
  int Steps = 400;
  // Presses in a row after which a game where nothing changed counts as stuck.
  int StillSteps = 300;
  // Called before each step, for tests that break the game's state on purpose.
  std::function<void(int run, int step)> BeforeStep;
};

struct AutoplayReport {
  int RunsPlayed = 0;
  bool Failed = false;
  uint32_t FailedSeed = 0;
  int FailedStep = 0;
  std::string Failure;
  // What the runs reached, and what there is to reach.
  std::set<int32_t> Events, Answers, Results, ChapterEnds, Finals;
  std::set<int32_t> StoryEvents, StoryAnswers, StoryResults, ReachableEvents, ReachableResults;
  // The results no run can show, each with why.
  std::map<int32_t, std::string> UnreachableResults;
  // Walks the hero set out on across the moving-points map; times the chapter map was shown.
  int MapWalks = 0, ChapterMapVisits = 0;
  // Finals played, each time one began (a run goes on into a new game after one).
  int FinalsPlayed = 0;
  // Runs that saved to a slot of their own (or loaded one).
  int RunsWithASlot = 0;
  double Seconds = 0;
};

// Plays the game's own scene headless on the virtual clock with a random
// player pressing the keys the game reads (cards, next, menus, the book, the
// map), and checks after every press that no story-fault panel is open, that
// there is one parameter per characteristic, that the run and the profile
// read back from their save texts to the same texts, that the event shown is
// in the story, and that the game does not stand still. Stops at the first
// failure. Progress goes to `progress`, one line rewritten in place.
AutoplayReport RunAutoplay(const AutoplayOptions& options, std::ostream& progress);

// The command: plays, prints the coverage and the failure with its seed.
// Returns 1 on a failure or when the story cannot be played.
int RunAutoplayCommand(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quenwick
