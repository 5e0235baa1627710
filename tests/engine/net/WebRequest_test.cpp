// Transfers over real local servers: sizes, downloads, the failures a player
// meets (no server, a missing file, a dropped connection) and the download
// cache that fetches a bundle once per version and keeps only checked zips.
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/net/DownloadCache.h"
#include "engine/resources/Resources.h"
#include "support/LocalServer.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;
using engine::CachedDownload;
using engine::WebRequest;
using Result = engine::WebRequest::Result;

// Drives a request by polling on the calling thread. After 30 seconds it returns without failing
// the test, so callers must check the result themselves.
template <typename Request>
void Wait(Request& request) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
    request.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Reads the raw bytes. A file that can't be opened gives an empty string, so compare against
// content known not to be empty.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a fresh folder with files to serve and an empty cache, and points the
// process-wide cache setting and Resources at it for the length of the test.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("quenwick-net-test-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same id may have left; copy_file below throws if its
    // target already exists.
    fs::remove_all(folder);
    fs::create_directories(folder / "served");
    fs::create_directories(folder / "cache");
    engine::DownloadCache::Override = (folder / "cache").string();
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a server can read it.
    std::ofstream(folder / "served" / "blob.bin", std::ios::binary) << std::string(5000, 'q');
    // A real bundle of the kind the game mounts, written by the build.
    fs::copy_file(fs::path(QUENWICK_BINARY_DIR) / "tests" / "bundle" / "test_bundle.zip",
                  folder / "served" / "bundle.zip");
    // Starts with the zip signature but has nothing valid behind it, so looking at the first bytes
    // alone would not reject it.
    std::ofstream(folder / "served" / "broken.zip", std::ios::binary) << "PK\x03\x04 this is not a whole zip";
    ASSERT_TRUE(engine::Resources::Init());
  }
  void TearDown() override {
    // The override is static and would otherwise carry over into later tests in the same process.
    engine::DownloadCache::Override.clear();
    engine::Resources::Shutdown();
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(WebRequestTest, SizeAndBodyComeOverHttpAndFtp) {
  for (const char* scheme : {"http", "ftp"}) {
    SCOPED_TRACE(scheme);
    LocalServer server(scheme, (folder / "served").string());
    ASSERT_GT(server.Port(), 0);
    auto head = WebRequest::Head(server.Url(scheme, "blob.bin"));
    Wait(*head);
    ASSERT_EQ(head->GetResult(), Result::Success) << head->Error();
    // The size is read under the same header name for both schemes, so callers need no special
    // case for FTP.
    EXPECT_EQ(head->ResponseHeader("content-length").value_or(""), "5000");
    // Asking for the size must not fetch the body: the header says 5000 while nothing has been
    // downloaded.
    EXPECT_EQ(head->DownloadedBytes(), 0u);

    // One target per scheme, so the FTP pass can't succeed on the file the HTTP pass left behind.
    const fs::path target = folder / (std::string(scheme) + ".bin");
    auto get = WebRequest::Download(server.Url(scheme, "blob.bin"), target.string());
    Wait(*get);
    ASSERT_EQ(get->GetResult(), Result::Success) << get->Error();
    EXPECT_EQ(get->DownloadedBytes(), 5000u);
    EXPECT_EQ(ReadAll(target), std::string(5000, 'q'));
  }
}

TEST_F(WebRequestTest, FailuresSayWhatKindTheyAre) {
  LocalServer http("http", (folder / "served").string());
  LocalServer dropping("drop", "100000");
  // A port nothing listens on: the server stopped before the request.
  int closedPort = 0;
  {
    LocalServer gone("http", (folder / "served").string());
    closedPort = gone.Port();
  }
  struct Case {
    std::string Url;
    Result Expected;
  };
  // A server that answers but has no such file gives ProtocolError. One that can't be reached, or
  // that hangs up part way, gives ConnectionError.
  const Case cases[] = {
      {http.Url("http", "missing.bin"), Result::ProtocolError},
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/blob.bin", Result::ConnectionError},
      {dropping.Url("http", "bundle.zip"), Result::ConnectionError},
      // Only transfer protocols: an address cannot make the game read a file.
      {"file:///etc/hostname", Result::ProtocolError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Url);
    auto get = WebRequest::Download(c.Url, (folder / "out.bin").string());
    Wait(*get);
    EXPECT_EQ(get->GetResult(), c.Expected) << get->Error();
    EXPECT_FALSE(get->Error().empty());
  }
  EXPECT_STREQ(WebRequest::ResultName(Result::ConnectionError), "ConnectionError");
  EXPECT_STREQ(WebRequest::ResultName(Result::ProtocolError), "ProtocolError");
}

TEST_F(WebRequestTest, TheCacheFetchesABundleOncePerVersion) {
  // Held by pointer so that the server can be stopped in the middle of the test.
  auto server = std::make_unique<LocalServer>("ftp", (folder / "served").string());
  const std::string url = server->Url("ftp", "bundle.zip");
  auto first = CachedDownload::Request(url, 3, &engine::Resources::CheckArchive);
  Wait(*first);
  ASSERT_EQ(first->GetResult(), Result::Success) << first->Error();
  EXPECT_FALSE(first->FromCache());
  EXPECT_GT(first->DownloadedBytes(), 0u);
  EXPECT_EQ(ReadAll(first->File()), ReadAll(folder / "served" / "bundle.zip"));

  // The same address and version comes from the cache with no server at all.
  server.reset();
  auto again = CachedDownload::Request(url, 3, &engine::Resources::CheckArchive);
  // No Wait here: a cache hit is complete as soon as Request returns, without a single Poll.
  EXPECT_TRUE(again->IsDone());
  EXPECT_EQ(again->GetResult(), Result::Success);
  EXPECT_TRUE(again->FromCache());
  EXPECT_EQ(again->File(), first->File());

  // A new version is a new download, and the old copy goes.
  auto gone = CachedDownload::Request(url, 4, &engine::Resources::CheckArchive);
  Wait(*gone);
  // The server is still down, so version 4 can't arrive, and the failed attempt must leave no file
  // under its cache path.
  EXPECT_EQ(gone->GetResult(), Result::ConnectionError);
  EXPECT_FALSE(fs::exists(engine::DownloadCache::PathFor(url, 4)));
  LocalServer back("ftp", (folder / "served").string());
  // The new server may sit on another port, so the address is asked for again and versions 1 and 2
  // are both fetched through it.
  const std::string url2 = back.Url("ftp", "bundle.zip");
  auto v1 = CachedDownload::Request(url2, 1, &engine::Resources::CheckArchive);
  Wait(*v1);
  auto v2 = CachedDownload::Request(url2, 2, &engine::Resources::CheckArchive);
  Wait(*v2);
  ASSERT_EQ(v2->GetResult(), Result::Success) << v2->Error();
  // Storing version 2 removes version 1 of the same address, so old versions don't pile up.
  EXPECT_FALSE(fs::exists(engine::DownloadCache::PathFor(url2, 1)));
  EXPECT_TRUE(fs::exists(engine::DownloadCache::PathFor(url2, 2)));
}

// All three files transfer without trouble and are turned down by the archive check, which is why
// the result is DataProcessingError and not a connection or protocol error.
TEST_F(WebRequestTest, OnlyWholeSafeZipsAreKept) {
  LocalServer server("http", (folder / "served").string());
  // One entry climbs out of the bundle's folder.
  {
    const std::string escaping = std::string(QUENWICK_TEST_DIR) + "/escaping.zip";
    fs::copy_file(escaping, folder / "served" / "escaping.zip");
  }
  for (const char* name : {"broken.zip", "escaping.zip", "blob.bin"}) {
    SCOPED_TRACE(name);
    const std::string url = server.Url("http", name);
    auto get = CachedDownload::Request(url, 1, &engine::Resources::CheckArchive);
    Wait(*get);
    EXPECT_EQ(get->GetResult(), Result::DataProcessingError);
    EXPECT_FALSE(get->Error().empty());
    EXPECT_FALSE(fs::exists(engine::DownloadCache::PathFor(url, 1)));
    // Neither the final file nor its .part companion may stay, or a later request could come upon
    // rejected data.
    EXPECT_FALSE(fs::exists(engine::DownloadCache::PathFor(url, 1) + ".part"));
  }
  // An empty optional means the archive was accepted. This shows that the check doesn't simply
  // refuse everything.
  EXPECT_FALSE(engine::Resources::CheckArchive((folder / "served" / "bundle.zip").string()).has_value());
}

}  // namespace
}  // namespace quenwick::testing
