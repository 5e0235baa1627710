/*
 * Checks the animator descriptions in the source tree's assets through the same library and parser
 * that tests of made-up text use. The library turns a name into a path, asks its reader for the
 * text and parses it into a controller. The first two tests read real files, while the last passes
 * a counting reader to see how failures are remembered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

// Returns nothing when the file cannot be opened, which differs from an empty file: that gives an
// empty string.
std::optional<std::string> ReadAsset(const std::string& path) {
  std::ifstream file(std::string(QUENWICK_SOURCE_DIR) + "/assets/" + path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ShippedAnimatorsTest, EveryDescriptionParses) {
  AnimatorControllerLibrary library(ReadAsset);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QUENWICK_SOURCE_DIR) + "/assets/anim")) {
    if (entry.path().extension() != ".json") continue;
    EXPECT_NE(library.Get(entry.path().stem().string()), nullptr) << entry.path();
    ++count;
  }
  // Without this, a folder holding no descriptions would pass unnoticed.
  EXPECT_GE(count, 1);
}

TEST(ShippedAnimatorsTest, TheCardTurnsAwayAndBackWithItsCallbacks) {
  AnimatorControllerLibrary library(ReadAsset);
  Animator card(library.Get("Card"));
  std::vector<std::string> calls;
  // As the card does: closed from the edge-on point until its turn-in has ended.
  card.RegisterOperation("ChangeCard1", [&] {
    calls.push_back("ChangeCard1");
    card.SetBool("Closed", true);
  });
  card.RegisterOperation("ChangeCard2", [&] {
    calls.push_back("ChangeCard2");
    card.SetBool("Closed", false);
  });
  card.SetTrigger("Close");
  card.Advance(0.1);
  EXPECT_TRUE(calls.empty());
  // Brings the total to 0.25 s, where ChangeCard1 is due.
  card.Advance(0.15);
  EXPECT_EQ(calls, (std::vector<std::string>{"ChangeCard1"}));
  card.Advance(0.5);
  EXPECT_TRUE(card.IsInState("ClosedHold"));  // the closed pose is held
  // The turn-in starts while "Closed" still holds and must not fall back to the closed pose.
  card.SetTrigger("Open");
  card.Advance(0.1);
  EXPECT_TRUE(card.IsInState("Opening"));
  card.Advance(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"ChangeCard1", "ChangeCard2"}));
  EXPECT_TRUE(card.IsInState("Shown"));
}

TEST(AnimatorControllerLibraryTest, MissingAndBrokenAreReportedOnce) {
  int reads = 0;
  AnimatorControllerLibrary library([&](const std::string& path) -> std::optional<std::string> {
    ++reads;
    // Valid JSON of the wrong shape, so the parser refuses it after a successful read.
    if (path == "anim/Broken.json") return std::string("{\"states\": 3}");
    return std::nullopt;
  });
  testing::LogCapture log;
  EXPECT_EQ(library.Get("Gone"), nullptr);
  EXPECT_EQ(library.Get("Gone"), nullptr);
  EXPECT_EQ(library.Get("Broken"), nullptr);
  // Three lookups but two reads: the failed "Gone" is remembered, so it is neither read nor
  // reported again.
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(log.Warnings(),
            (std::vector<std::string>{"animator \"anim/Gone.json\" not found",
                                      "animator \"anim/Broken.json\" is broken: \"states\" is not a list"}));
}

}  // namespace
}  // namespace quenwick::engine
