// The showcase video decoder and player on the video the build cuts from the
// game's pictures, and on damaged copies of it.
#include "engine/video/VideoDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

namespace quenwick::engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* CLIP = "video/showcase.mp4";

std::vector<std::uint8_t> BuiltVideo() {
  std::ifstream in(fs::path(QUENWICK_BUILT_ASSETS) / CLIP, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether a picture has more than one colour in it.
bool HasDetail(const Picture& picture) {
  SDL_Surface* surface = picture.Surface();
  if (surface == nullptr) return false;
  const auto* first = static_cast<const Uint32*>(surface->pixels);
  for (int y = 0; y < surface->h; y += 7) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; x += 7) {
      if (row[x] != *first) return true;
    }
  }
  return false;
}

std::vector<Uint32> Pixels(const Picture& picture) {
  SDL_Surface* surface = picture.Surface();
  std::vector<Uint32> pixels;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    pixels.insert(pixels.end(), row, row + surface->w);
  }
  return pixels;
}

TEST(VideoDecoderTest, TheBuiltVideoGivesPicturesOfItsSizeInTimeOrderAndStartsOver) {
  std::string error;
  auto decoder = VideoDecoder::Open(BuiltVideo(), error);
  ASSERT_NE(decoder, nullptr) << error;
  EXPECT_EQ(decoder->Width(), 640);
  EXPECT_EQ(decoder->Height(), 360);
  EXPECT_NEAR(decoder->FrameSeconds(), 1.0 / 25.0, 1e-9);

  ASSERT_TRUE(decoder->Next());
  EXPECT_DOUBLE_EQ(decoder->FrameTime(), 0.0);
  const Sprite first = decoder->FramePicture("first");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width(), 640);
  EXPECT_EQ(first->Height(), 360);
  EXPECT_TRUE(HasDetail(*first));

  double last = decoder->FrameTime();
  while (decoder->Next()) {
    EXPECT_NEAR(decoder->FrameTime() - last, 1.0 / 25.0, 1e-6);
    last = decoder->FrameTime();
  }
  EXPECT_TRUE(decoder->Error().empty()) << decoder->Error();
  // Six seconds at 25 pictures a second.
  EXPECT_GE(decoder->FramesDecoded(), 149);
  EXPECT_LE(decoder->FramesDecoded(), 151);
  const Sprite end = decoder->FramePicture("end");
  ASSERT_NE(end, nullptr);
  EXPECT_NE(Pixels(*end), Pixels(*first));

  ASSERT_TRUE(decoder->Rewind());
  ASSERT_TRUE(decoder->Next());
  EXPECT_DOUBLE_EQ(decoder->FrameTime(), 0.0);
  EXPECT_EQ(Pixels(*decoder->FramePicture("again")), Pixels(*first));
}

TEST(VideoDecoderTest, WhatIsNoVideoIsRefusedWithAReason) {
  const std::vector<std::uint8_t> whole = BuiltVideo();
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
  } cases[] = {
      {"empty", {}},
      {"text", std::vector<std::uint8_t>(4096, 'x')},
      {"the first bytes only", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 64)},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(VideoDecoder::Open(c.Bytes, error), nullptr) << c.Name;
    EXPECT_FALSE(error.empty()) << c.Name;
  }
}

// A file cut short or scrambled in the middle decodes what it can and ends:
// every call returns, and the number of calls is bounded by the file.
TEST(VideoDecoderTest, ADamagedStreamEndsInsteadOfHanging) {
  const std::vector<std::uint8_t> whole = BuiltVideo();
  ASSERT_GT(whole.size(), 10000u);
  std::vector<std::uint8_t> scrambled = whole;
  for (std::size_t i = scrambled.size() / 3; i < scrambled.size() * 2 / 3; i += 3) scrambled[i] ^= 0x5A;
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
  } cases[] = {
      {"cut in half", std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2)},
      {"scrambled", scrambled},
  };
  for (const auto& c : cases) {
    std::string error;
    auto decoder = VideoDecoder::Open(c.Bytes, error);
    if (decoder == nullptr) {
      EXPECT_FALSE(error.empty()) << c.Name;
      continue;
    }
    int calls = 0;
    while (decoder->Next() && calls < 1000) {
      ++calls;
      if (Sprite picture = decoder->FramePicture("frame")) {
        EXPECT_EQ(picture->Width(), 640) << c.Name;
      }
    }
    EXPECT_LT(calls, 1000) << c.Name;
    EXPECT_TRUE(decoder->Rewind() || !decoder->Error().empty()) << c.Name;
  }
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Resources::Init());
    ASSERT_TRUE(Resources::MountBuiltIn(Resources::DefaultBuiltInFolder()));
    Node* node = scene.CreateRoot("Video");
    image = node->AddBehaviour<Image>();
    player = node->AddBehaviour<VideoPlayer>();
    player->Target = image;
    player->Clip = CLIP;
    player->ErrorReceived = [this](const std::string& reason) { errors.push_back(reason); };
  }
  void TearDown() override { Resources::Shutdown(); }

  Scene scene;
  Image* image = nullptr;
  VideoPlayer* player = nullptr;
  std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PicturesComeWhenTheyAreDueAndTheClipLoops) {
  ASSERT_TRUE(player->Play());
  ASSERT_NE(image->Picture, nullptr);
  EXPECT_EQ(player->FramesShown(), 1);
  const Sprite first = image->Picture;
  // Half a picture's time: the same picture stays up.
  player->Advance(0.02);
  EXPECT_EQ(image->Picture, first);
  player->Advance(0.02);
  EXPECT_NE(image->Picture, first);
  EXPECT_EQ(player->FramesShown(), 2);

  // Frames of a sixtieth for the whole clip and a second more.
  for (int i = 0; i < 7 * 60; ++i) player->Advance(1.0 / 60.0);
  EXPECT_EQ(player->Loops(), 1);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_GE(player->FramesShown(), 7 * 25 - 2);
  EXPECT_LE(player->FramesShown(), 7 * 25 + 2);
  EXPECT_EQ(image->Picture->Width(), 640);
  EXPECT_TRUE(errors.empty());

  player->Stop();
  EXPECT_EQ(image->Picture, nullptr);
  ASSERT_TRUE(player->Play());
  EXPECT_EQ(Pixels(*image->Picture), Pixels(*first));
}

TEST_F(VideoPlayerTest, AClipThatDoesNotLoopStopsOnItsLastPicture) {
  player->IsLooping = false;
  ASSERT_TRUE(player->Play());
  // Playing again from the start is one playback, not two side by side.
  ASSERT_TRUE(player->Play());
  Sprite last;
  for (int i = 0; i < 7 * 50 && player->IsPlaying(); ++i) {
    player->Advance(0.02);
    last = image->Picture;
  }
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->Loops(), 0);
  // Every picture of the clip was shown, the last one included.
  std::string error;
  auto decoder = VideoDecoder::Open(BuiltVideo(), error);
  ASSERT_NE(decoder, nullptr) << error;
  while (decoder->Next()) {
  }
  EXPECT_EQ(player->FramesShown(), decoder->FramesDecoded());
  ASSERT_NE(image->Picture, nullptr);
  EXPECT_EQ(image->Picture, last);
  EXPECT_EQ(Pixels(*image->Picture), Pixels(*decoder->FramePicture("end")));
  EXPECT_TRUE(errors.empty());
}

// A long frame does not make the next frame decode the whole lag: a few
// pictures at most, and the clock waits for the video.
TEST_F(VideoPlayerTest, ALongFrameDecodesAFewPicturesAndLetsTheRestGo) {
  ASSERT_TRUE(player->Play());
  player->Advance(1.0 / 3.0);
  EXPECT_EQ(player->FramesShown(), 2);
  // The picture decoded ahead when playing started and four more.
  EXPECT_NEAR(player->Time(), 5.0 / 25.0, 1e-9);
  player->Advance(0.04);
  EXPECT_EQ(player->FramesShown(), 3);
}

// On the loop, the player sleeps until its next picture is due, so a loop
// that dozes while nothing moves still wakes in time for each one, and the
// pictures follow the clock even at a time scale of 0.
TEST_F(VideoPlayerTest, OnTheLoopPicturesFollowTheClockAndTheLoopWakesForEach) {
  Time::ResetForTests();
  Time::SetTimeScale(0.0);
  ManualClock clock;
  MainLoop loop(scene, clock);
  ASSERT_TRUE(player->Play());
  for (int frame = 0; frame < 50; ++frame) {
    EXPECT_FALSE(loop.Busy());
    const double wake = loop.SecondsUntilNextRoutine();
    EXPECT_GE(wake, 0.0);
    EXPECT_LE(wake, 0.04 + 1e-9);
    clock.Advance(0.02);
    loop.Tick();
  }
  // A second of frames: the first picture and 25 more.
  EXPECT_EQ(player->FramesShown(), 26);
  EXPECT_NEAR(player->Time(), 1.0, 1e-9);
  player->Stop();
  EXPECT_LT(loop.SecondsUntilNextRoutine(), 0.0);
  Time::ResetForTests();
}

TEST_F(VideoPlayerTest, AMissingOrDamagedClipFailsOnceAndIsNotReadAgain) {
  player->Clip = "video/none.mp4";
  EXPECT_FALSE(player->Play());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(image->Picture, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_FALSE(player->Play());
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace quenwick::engine
