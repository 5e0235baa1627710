// The idle showcase as a player sees it, through `quenwick shot` with the
// software renderer: the video's pictures on the screen instead of the menu,
// kept to their proportions on a screen of another shape, and the menu back
// after a movement of the pointer.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Shot.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;

struct Shot {
  SDL_Surface* Surface = nullptr;
  explicit Shot(const fs::path& path) {
    if (SDL_Surface* loaded = IMG_Load(path.string().c_str())) {
      Surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Shot() { SDL_FreeSurface(Surface); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  Uint32 At(int x, int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(Surface->pixels) + y * Surface->pitch)[x];
  }
};

// The share of sampled pixels that differ by more than a few levels.
double Differing(const Shot& a, const Shot& b) {
  int differing = 0, sampled = 0;
  for (int y = 0; y < a.Surface->h; y += 9) {
    for (int x = 0; x < a.Surface->w; x += 9) {
      const Uint32 p = a.At(x, y), q = b.At(x, y);
      int distance = 0;
      for (int shift = 0; shift < 24; shift += 8)
        distance += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
      if (distance > 24) ++differing;
      ++sampled;
    }
  }
  return static_cast<double>(differing) / sampled;
}

bool Black(Uint32 rgba) { return (rgba & 0x00FFFFFFu) == 0; }

class ShowcaseShotTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("quenwick-showcase-shot-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The shipped story with settings that turn the showcase on.
    fs::create_directories(root / "story");
    for (const auto& entry : fs::directory_iterator(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "content")) {
      fs::copy_file(entry.path(), root / "story" / entry.path().filename());
    }
    std::ifstream in(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "game.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["Showcase"] = {{"Video", "video/showcase.mp4"}, {"WaitDelay", 2}};
    std::ofstream(root / "story" / "game.json") << settings.dump(2);
    std::ofstream(root / "script.shot") << "start menu\nwait 1\nshot menu\nwait 2\nshot video\nwait 3.5\nshot later\n"
                                           "move 900 500\nframes 2\nshot back\n";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_P(ShowcaseShotTest, TheVideoIsDrawnInsteadOfTheMenuAndTheMenuComesBack) {
  const auto [width, height] = GetParam();
  ShotOptions options;
  options.Script = (root / "script.shot").string();
  options.OutFolder = (root / "out").string();
  options.ContentFolder = (root / "story").string();
  options.Width = width;
  options.Height = height;
  std::ostringstream err;
  ASSERT_EQ(RunShot(options, err), 0) << err.str();

  const Shot menu(root / "out" / "menu.png"), video(root / "out" / "video.png"), later(root / "out" / "later.png"),
      back(root / "out" / "back.png");
  for (const Shot* shot : {&menu, &video, &later, &back}) {
    ASSERT_NE(shot->Surface, nullptr);
    ASSERT_EQ(shot->Surface->w, width);
    ASSERT_EQ(shot->Surface->h, height);
  }
  EXPECT_GT(Differing(menu, video), 0.6);
  // The video moves on (from the village at dusk into the library).
  EXPECT_GT(Differing(video, later), 0.3);
  // Wider or narrower than the video, the rest of the screen is black.
  const float videoWidth = height * 16.0f / 9.0f;
  if (videoWidth < width - 4) {
    EXPECT_TRUE(Black(video.At(1, height / 2)));
    EXPECT_TRUE(Black(video.At(width - 2, height / 2)));
  } else if (videoWidth > width + 4) {
    EXPECT_TRUE(Black(video.At(width / 2, 1)));
    EXPECT_TRUE(Black(video.At(width / 2, height - 2)));
  }
  EXPECT_FALSE(Black(video.At(width / 2, height / 2)));
  // What the menu itself moves meanwhile (its background's drift) is little.
  EXPECT_LT(Differing(menu, back), 0.2);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ShowcaseShotTest,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1440, 1080}, std::pair{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace quenwick
