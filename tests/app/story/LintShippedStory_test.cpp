#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Lint.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

// The story the game ships must pass the checker story writers use.
TEST(LintShippedStoryTest, ReportsNothingForTheShippedStory) {
  GameManager::ResetForTests();
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunLint(std::string(QUENWICK_SOURCE_DIR) + "/assets/content", out, err);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace quenwick
