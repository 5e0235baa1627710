#include "engine/resources/Resources.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

namespace fs = std::filesystem;

void WritePng(const fs::path& path, int width, Uint8 red) {
  fs::create_directories(path.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, red, 0, 0, 255));
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("quenwick-resources-" + std::to_string(::getpid()));
    fs::remove_all(root);
    WritePng(root / "builtin/pictures/Shared.png", 2, 100);
    WritePng(root / "builtin/pictures/OnlyBuiltIn.png", 4, 100);
    WritePng(root / "story/pictures/Shared.png", 5, 200);
    std::ofstream(root / "builtin/pictures/Broken.png") << "not a picture";
    {
      // A good header over a body cut short: the size is known, the pixels are not.
      std::ifstream whole(root / "builtin/pictures/OnlyBuiltIn.png", std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
      std::ofstream(root / "builtin/pictures/CutShort.png", std::ios::binary) << bytes.substr(0, 40);
    }
    ASSERT_TRUE(Resources::Init());
    ASSERT_TRUE(Resources::MountBuiltIn((root / "builtin").string()));
    ASSERT_TRUE(Resources::MountLast(std::string(QUENWICK_TEST_DIR) + "/fixtures/bundle.zip"));
  }
  void TearDown() override {
    Resources::Shutdown();
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(ResourcesTest, BuiltInComesBeforeTheBundleAndTheStoryFolderBeforeBoth) {
  EXPECT_EQ(Resources::LoadPicture("Shared")->Width(), 2);
  EXPECT_EQ(Resources::LoadPicture("Bundled")->Width(), 3);
  EXPECT_EQ(Resources::ReadText("text/note.txt"), "from the bundle");
  ASSERT_TRUE(Resources::MountFirst((root / "story").string()));
  auto shared = Resources::LoadPicture("Shared");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Width(), 5);
  EXPECT_EQ(Resources::LoadPicture("OnlyBuiltIn")->Width(), 4);
  EXPECT_EQ(Resources::WhereIs("pictures/Shared.png"), (root / "story").string());
  // One decoded copy while someone holds it.
  EXPECT_EQ(Resources::LoadPicture("Shared"), shared);
}

TEST_F(ResourcesTest, PicturesKnowTheirSizeAtOnceAndDecodeWhenFirstAsked) {
  auto picture = Resources::LoadPicture("OnlyBuiltIn");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 4);
  EXPECT_EQ(picture->Height(), 1);
  EXPECT_FALSE(picture->Decoded());
  // A mount made after the load does not change what the picture shows.
  ASSERT_TRUE(Resources::MountFirst((root / "story").string()));
  SDL_Surface* pixels = picture->Surface();
  ASSERT_NE(pixels, nullptr);
  EXPECT_TRUE(picture->Decoded());
  EXPECT_EQ(pixels->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(static_cast<const Uint32*>(pixels->pixels)[3], pixels->format, &r, &g, &b, &a);
  EXPECT_EQ(r, 100);
  EXPECT_EQ(a, 255);
  EXPECT_EQ(picture->Surface(), pixels);  // decoded once
}

TEST_F(ResourcesTest, APrefetchedPictureHasTheSamePixelsAndOutlivesNoOne) {
  auto ahead = Resources::LoadPicture("Shared");
  ASSERT_NE(ahead, nullptr);
  ahead->Prefetch();
  ahead->Prefetch();  // once is enough; again is nothing
  SDL_Surface* pixels = ahead->Surface();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, 2);
  EXPECT_FLOAT_EQ(ahead->AlphaAt(1, 0), 1.0f);
  // Dropped while its worker may still run: the worker finishes first.
  Resources::ClearCache();
  auto dropped = Resources::LoadPicture("OnlyBuiltIn");
  dropped->Prefetch();
  dropped.reset();
}

TEST_F(ResourcesTest, APictureThatCannotBeDecodedDrawsNothingAndSaysSo) {
  testing::LogCapture log;
  auto cut = Resources::LoadPicture("CutShort");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->Width(), 4);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(cut->Surface(), nullptr);
  EXPECT_EQ(cut->AlphaAt(0, 0), 0.0f);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("CutShort"), std::string::npos);
}

TEST_F(ResourcesTest, MissingBrokenAndEscapingNamesGiveNothing) {
  testing::LogCapture log;
  EXPECT_EQ(Resources::LoadPicture("Nowhere"), nullptr);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(Resources::LoadPicture("Broken"), nullptr);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Broken"), std::string::npos);
  for (const char* name : {"../builtin/pictures/Shared", "a/../../b", "/etc/passwd", "", "."}) {
    EXPECT_EQ(Resources::LoadPicture(name), nullptr) << name;
    EXPECT_FALSE(Resources::ReadBytes(name).has_value()) << name;
  }
  EXPECT_FALSE(Resources::ReadText("pictures/../pictures/Shared.png").has_value());
}

TEST(ResourcesFolder, TheBuiltInFolderIsFoundBesideTheProgram) {
  const std::filesystem::path program = Resources::ProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_TRUE(std::filesystem::equivalent(program, std::filesystem::path(QUENWICK_BINARY_DIR) / "tests"));
  EXPECT_EQ(std::filesystem::path(Resources::DefaultBuiltInFolder()), program / "assets");
  EXPECT_TRUE(std::filesystem::equivalent(Resources::DefaultBuiltInFolder(), QUENWICK_BUILT_ASSETS));
}

TEST(ResourcesFonts, TheBuiltAssetFolderHasTheThreeFaces) {
  ASSERT_TRUE(Resources::Init());
  ASSERT_TRUE(Resources::MountBuiltIn(QUENWICK_BUILT_ASSETS));
  for (const char* font : {"EBGaramond", "DejaVuSans", "OpenDyslexic"}) {
    auto bytes = Resources::LoadFont(font);
    ASSERT_TRUE(bytes.has_value()) << font;
    EXPECT_GT(bytes->size(), 10000u) << font;
  }
  EXPECT_FALSE(Resources::LoadFont("NoSuchFace").has_value());
  Resources::Shutdown();
}

}  // namespace
}  // namespace quenwick::engine
