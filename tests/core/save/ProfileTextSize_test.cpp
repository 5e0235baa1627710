// The player's text size is kept in the profile text: a section of its own
// after the others, written only when the player changed the size, so a
// profile at the written size reads the same to every version of the game.
#include <gtest/gtest.h>

#include <string>

#include "core/save/SaveTextReader.h"
#include "core/save/SaveTextWriter.h"

namespace quenwick {
namespace {

const std::string AS_WRITTEN = "@$@$False$0$0$0$@$False$@$0$0$False$0$@";

TEST(ProfileTextSizeTest, AChangedSizeIsWrittenAfterTheOtherSectionsAndReadBack) {
  for (int32_t step : {1, 2}) {
    NodesDataV1 profile;
    profile.TextSize = step;
    const std::string text = SaveTextWriter::Profile(profile, false);
    EXPECT_EQ(text, AS_WRITTEN + "$" + std::to_string(step));
    NodesDataV1 back;
    bool flag = false;
    EXPECT_FALSE(SaveTextReader::Profile(back, flag, text));
    EXPECT_EQ(back.TextSize, step);
  }
}

TEST(ProfileTextSizeTest, TheWrittenSizeAddsNothingAndAnOlderProfileReadsAsTheWrittenSize) {
  NodesDataV1 profile;
  EXPECT_EQ(SaveTextWriter::Profile(profile, false), AS_WRITTEN);
  NodesDataV1 back;
  bool flag = false;
  EXPECT_FALSE(SaveTextReader::Profile(back, flag, AS_WRITTEN));
  EXPECT_EQ(back.TextSize, 0);
}

TEST(ProfileTextSizeTest, ASizeThatIsNotANumberIsADamagedProfile) {
  NodesDataV1 back;
  bool flag = false;
  const auto error = SaveTextReader::Profile(back, flag, AS_WRITTEN + "$large");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Section, 14);
}

}  // namespace
}  // namespace quenwick
