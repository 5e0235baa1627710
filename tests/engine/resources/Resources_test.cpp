/*
 * Builds a small tree of pictures and zips in a temporary folder, mounts it through the static
 * Resources functions and checks which mount answers for a name, when a picture is decoded and
 * what is refused. The fixture mounts the built-in folder first and the bundle last. Tests that
 * need the story folder or a downloaded zip mount those themselves. As the mounts are shared
 * static state, Shutdown has to follow Init before the next test starts. The pictures differ in
 * width, so a width is enough to tell which file was loaded.
 */
#include "engine/resources/Resources.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

namespace fs = std::filesystem;

// Fills the picture with one opaque red, so any pixel can stand for the rest. It also creates the
// folders above the path, which later plain file writes into the same folder rely on.
void WritePng(const fs::path& path, int width, Uint8 red, int height = 1) {
  fs::create_directories(path.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, red, 0, 0, 255));
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The CRC-32 that both zip and PNG use, worked out bit by bit. The term 0u - (crc & 1u) is all
// ones when the low bit is set and zero otherwise, so the polynomial is mixed in only for a set
// bit.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Lowest byte first, as zip wants its numbers: 0x04034b50 in four bytes goes out as 50 4b 03 04.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Highest byte first, as PNG wants its numbers: 13 goes out as 00 00 00 0d.
void PutBig(std::string& out, std::uint32_t value) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A zip whose entries are stored as they are, as a bundle server may send it.
void WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& files) {
  // Each file adds to both strings in one pass, and the directory is joined on afterwards because
  // it has to follow all the entries.
  std::string zip, directory;
  for (const auto& [name, data] : files) {
    // Taken before the entry is written, since the directory must point at the start of its
    // header. The first entry is at 0, the second at 30 plus the lengths of the first name and its
    // data.
    const auto offset = static_cast<std::uint32_t>(zip.size());
    const std::uint32_t crc = Crc32(data), size = static_cast<std::uint32_t>(data.size());
    Put(zip, 0x04034b50, 4);
    // Version, flags, method, time and date. Method 0 means stored, and 0x21 is the first of
    // January 1980, the earliest day the format can hold.
    for (std::uint32_t v : {20u, 0u, 0u, 0u, 0x21u}) Put(zip, v, 2);
    // The packed and the unpacked size are the same number because nothing is compressed.
    for (std::uint32_t v : {crc, size, size}) Put(zip, v, 4);
    Put(zip, static_cast<std::uint32_t>(name.size()), 2);
    Put(zip, 0, 2);
    zip += name + data;
    Put(directory, 0x02014b50, 4);
    for (std::uint32_t v : {20u, 20u, 0u, 0u, 0u, 0x21u}) Put(directory, v, 2);
    for (std::uint32_t v : {crc, size, size}) Put(directory, v, 4);
    // Only the name has a length here; the extra field, comment, disk number and internal
    // attributes are zero.
    for (std::uint32_t v : {static_cast<std::uint32_t>(name.size()), 0u, 0u, 0u, 0u}) Put(directory, v, 2);
    Put(directory, 0, 4);
    Put(directory, offset, 4);
    directory += name;
  }
  const auto directoryAt = static_cast<std::uint32_t>(zip.size());
  zip += directory;
  Put(zip, 0x06054b50, 4);
  // Two disk numbers, then the count of entries on this disk and in all, which agree in a zip of
  // one part.
  for (std::uint32_t v : {0u, 0u, static_cast<std::uint32_t>(files.size()), static_cast<std::uint32_t>(files.size())})
    Put(zip, v, 2);
  Put(zip, static_cast<std::uint32_t>(directory.size()), 4);
  Put(zip, directoryAt, 4);
  Put(zip, 0, 2);
  // The unnamed stream closes at the end of this statement, so the zip is whole on disk before
  // anyone mounts it.
  std::ofstream(path, std::ios::binary) << zip;
}

// The head of a PNG that claims a size, and nothing after it: the size is all
// the game reads before it decides to decode.
std::string PngHead(std::uint32_t width, std::uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string chunk = "IHDR";
  PutBig(chunk, width);
  PutBig(chunk, height);
  // The explicit length keeps the three zero bytes; without it the string would end at the first
  // of them and the chunk would come out too short.
  chunk += std::string("\x08\x06\x00\x00\x00", 5);
  // Four bytes of width, four of height and the five above make 13. The length leaves out the
  // chunk's type, while the checksum below covers it.
  PutBig(png, 13);
  png += chunk;
  PutBig(png, Crc32(chunk));
  return png;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folders, and the
    // removal clears what an earlier run with the same id left.
    root = fs::temp_directory_path() / ("quenwick-resources-" + std::to_string(::getpid()));
    fs::remove_all(root);
    WritePng(root / "builtin/pictures/Shared.png", 2, 100);
    WritePng(root / "builtin/pictures/OnlyBuiltIn.png", 4, 100);
    WritePng(root / "story/pictures/Shared.png", 5, 200);
    std::ofstream(root / "builtin/pictures/Broken.png") << "not a picture";
    {
      // A good header over a body cut short: the size is known, the pixels are not.
      std::ifstream whole(root / "builtin/pictures/OnlyBuiltIn.png", std::ios::binary);
      // The extra parentheses matter: without them this line would declare a function instead of
      // reading the file.
      std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
      // The signature takes 8 bytes and the header chunk 25, so 40 bytes hold the whole size and
      // only 7 bytes of what follows.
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

// Shared is 2 wide in the built-in folder and 5 wide in the story folder. Loading it before and
// after the story mount shows that an earlier load does not fix the answer for later ones.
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
  // Index 3 is the last pixel of the only row, so the row's pitch plays no part.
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
  // Asked for straight after the prefetch, so it must give finished pixels whether or not the
  // worker is done.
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
  // Reading the size logs nothing; the one error comes with the first request for pixels, and
  // AlphaAt adds no second.
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(cut->Surface(), nullptr);
  EXPECT_EQ(cut->AlphaAt(0, 0), 0.0f);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("CutShort"), std::string::npos);
}

// A picture past the size limit is refused before it is decoded, from a
// story folder and from a downloaded bundle alike, and said once; one at the
// limit is taken.
TEST_F(ResourcesTest, PicturesLargerThanTheLimitAreRefusedAndSaidOnce) {
  constexpr int SIDE = Resources::MAX_PICTURE_SIDE;
  // The last argument is the height and the one before it the red, so TooTall is 1 wide and SIDE +
  // 1 high.
  WritePng(root / "story/pictures/TooWide.png", SIDE + 1, 10);
  WritePng(root / "story/pictures/TooTall.png", 1, 10, SIDE + 1);
  WritePng(root / "story/pictures/AtTheLimit.png", SIDE, 10);
  // Each side within the limit, the whole past it: 6000 x 6000 is 36 million pixels.
  std::ofstream(root / "story/pictures/TooMany.png", std::ios::binary) << PngHead(6000, 6000);
  // Really writing 20000 x 20000 pixels would take 1.6 billion bytes in memory at four bytes each;
  // the bare head makes the same claim in 33.
  std::ofstream(root / "story/pictures/Immense.png", std::ios::binary) << PngHead(20000, 20000);
  WriteZip(root / "download.zip", {{"pictures/BundledTooWide.png", ReadAll(root / "story/pictures/TooWide.png")}});
  ASSERT_TRUE(Resources::MountFirst((root / "story").string()));
  ASSERT_TRUE(Resources::MountLast((root / "download.zip").string()));
  // Makes sure the name is answered by the zip, so that the refusal below is a test of the bundle.
  ASSERT_EQ(Resources::WhereIs("pictures/BundledTooWide.png"), (root / "download.zip").string());

  testing::LogCapture log;
  for (const char* name : {"TooWide", "TooTall", "TooMany", "Immense", "BundledTooWide"}) {
    SCOPED_TRACE(name);
    log.Clear();
    EXPECT_EQ(Resources::LoadPicture(name), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(std::string("picture ") + name + " is "), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("larger than the game shows"), std::string::npos) << log.Errors()[0];
    // Asked for again (a screen asks each frame): refused without a word more.
    EXPECT_EQ(Resources::LoadPicture(name), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  auto atLimit = Resources::LoadPicture("AtTheLimit");
  ASSERT_NE(atLimit, nullptr);
  EXPECT_EQ(atLimit->Width(), SIDE);
  ASSERT_NE(atLimit->Surface(), nullptr);
}

TEST_F(ResourcesTest, MissingBrokenAndEscapingNamesGiveNothing) {
  testing::LogCapture log;
  EXPECT_EQ(Resources::LoadPicture("Nowhere"), nullptr);
  // Checked before Broken is loaded, because the log keeps adding up: a missing picture is silent,
  // a broken one is an error.
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(Resources::LoadPicture("Broken"), nullptr);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Broken"), std::string::npos);
  for (const char* name : {"../builtin/pictures/Shared", "a/../../b", "/etc/passwd", "", "."}) {
    EXPECT_EQ(Resources::LoadPicture(name), nullptr) << name;
    EXPECT_FALSE(Resources::ReadBytes(name).has_value()) << name;
  }
  // The path leads back to a file that exists, and is refused all the same for its dots.
  EXPECT_FALSE(Resources::ReadText("pictures/../pictures/Shared.png").has_value());
}

TEST(ResourcesFolder, TheBuiltInFolderIsFoundBesideTheProgram) {
  const std::filesystem::path program = Resources::ProgramFolder();
  ASSERT_FALSE(program.empty());
  // Compares the folders themselves and not their spelling, so a link or a different form of the
  // path still matches.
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
