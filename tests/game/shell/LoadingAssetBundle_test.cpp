// The download screen of a build that fetches part of its pictures, on the
// shipped scene with settings that ask for a bundle served by a local FTP or
// HTTP server: the size and progress lines, the pictures the bundle brings,
// the cache on the next start, a failed transfer and a missing network.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/l10n/Localize.h"
#include "engine/net/DownloadCache.h"
#include "engine/ui/Text.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/LoadingAssetBundlePanelScript.h"
#include "support/LocalServer.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;

class LoadingAssetBundleTest : public SceneTest {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("quenwick-bundle-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "served");
    engine::DownloadCache::Override = (folder / "cache").string();
    fs::copy_file(fs::path(QUENWICK_BINARY_DIR) / "tests" / "bundle" / "test_bundle.zip",
                  folder / "served" / "bundle.zip");
  }
  void TearDown() override {
    SceneTest::TearDown();
    engine::DownloadCache::Override.clear();
    fs::remove_all(folder);
  }

  // The shipped settings with a bundle at `url`.
  fs::path Settings(const std::string& url) {
    std::ifstream in(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "game.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["HasAssetBundle"] = true;
    settings["BundleURL"] = url;
    settings["BundleVersion"] = 2;
    const fs::path path = folder / "game.json";
    std::ofstream(path) << settings.dump(2);
    return path;
  }

  void OpenWith(const std::string& url, std::function<void(LoadingAssetBundlePanelScript&)> change = {}) {
    SceneSetup setup;
    setup.NewGame = false;
    setup.SettingsFile = Settings(url);
    setup.BeforeStart = [change](GameScene& built) {
      if (change) change(*Screen(built));
    };
    Open(setup);
  }

  static LoadingAssetBundlePanelScript* Screen(GameScene& built) {
    return built.Canvas->LoadingAssetBundlePanel->GetBehaviour<LoadingAssetBundlePanelScript>();
  }
  LoadingAssetBundlePanelScript& Screen() { return *Screen(*game); }

  // Plays frames while the transfer has real time to move, until `done` holds.
  bool PlayUntil(const std::function<bool()>& done, double wallSeconds = 20.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      RunFor(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool MenuShown() { return Shown(game->Canvas->MainMenuPanel); }

  fs::path folder;
};

TEST(LoadingAssetBundleSizeTest, SizeTextsDropTheFraction) {
  struct Case {
    std::uint64_t Bytes;
    const char* Text;
  };
  for (const Case& c : {Case{0, "0B"}, Case{1023, "1023B"}, Case{1024, "1KB"}, Case{1048575, "1023KB"},
                        Case{1572864, "1MB"}, Case{(1ULL << 30) * 3 + 5, "3GB"}, Case{1ULL << 40, "0"}}) {
    EXPECT_EQ(LoadingAssetBundlePanelScript::GetSizeFromBytes(c.Bytes), c.Text) << c.Bytes;
  }
}

TEST_F(LoadingAssetBundleTest, DownloadsTheBundleAndOpensTheMenuWithItsPictures) {
  for (const char* scheme : {"ftp", "http"}) {
    SCOPED_TRACE(scheme);
    fs::remove_all(folder / "cache");
    LocalServer server(scheme, (folder / "served").string());
    ASSERT_GT(server.Port(), 0);
    OpenWith(server.Url(scheme, "bundle.zip"));
    ASSERT_TRUE(Shown(game->Canvas->LoadingAssetBundlePanel));
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(Screen().LoadingText->Content, Localize::getLocalization("DATA_LOADING"));
    // Asked for before the bundle came: the miss must not stick.
    EXPECT_EQ(game->Canvas->GetSprite("Fon_90"), nullptr);

    ASSERT_TRUE(PlayUntil([&] { return MenuShown(); }));
    EXPECT_FALSE(Shown(game->Canvas->LoadingAssetBundlePanel));
    EXPECT_EQ(Screen().BundleSize(),
              LoadingAssetBundlePanelScript::GetSizeFromBytes(fs::file_size(folder / "served" / "bundle.zip")));
    EXPECT_NE(game->Canvas->GetSprite("Fon_90"), nullptr);
    EXPECT_NE(game->Canvas->GetSprite("Card_bundle"), nullptr);
    EXPECT_TRUE(fs::exists(engine::DownloadCache::PathFor(server.Url(scheme, "bundle.zip"), 2)));
    Close();
  }
}

TEST_F(LoadingAssetBundleTest, TheNextStartTakesTheCachedBundleWithNoServer) {
  std::string url;
  {
    LocalServer server("ftp", (folder / "served").string());
    url = server.Url("ftp", "bundle.zip");
    OpenWith(url);
    ASSERT_TRUE(PlayUntil([&] { return MenuShown(); }));
    Close();
  }
  OpenWith(url);
  ASSERT_TRUE(PlayUntil([&] { return MenuShown(); }, 5.0));
  EXPECT_NE(game->Canvas->GetSprite("Fon_90"), nullptr);
}

TEST_F(LoadingAssetBundleTest, ABrokenTransferShowsItsFailureThenTriesAgain) {
  LocalServer dropping("drop", "100000");
  int attempts = 0;
  // A build whose probe picture comes with the bundle: without it the screen
  // keeps trying.
  OpenWith(dropping.Url("http", "bundle.zip"), [&attempts](LoadingAssetBundlePanelScript& screen) {
    screen.ProbeFound = [&attempts] {
      ++attempts;
      return false;
    };
  });
  ASSERT_TRUE(PlayUntil([&] { return Screen().ProgressText->Content.rfind("ConnectionError - ", 0) == 0; }));
  EXPECT_EQ(Screen().BundleSize(), "97KB");
  EXPECT_FALSE(MenuShown());
  // The failure line stays three seconds, then the probe sends it round again.
  RunFor(2.5);
  EXPECT_EQ(attempts, 0);
  ASSERT_TRUE(PlayUntil([&] { return attempts > 0; }));
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(Screen().IsDownloading() || Screen().IsDownloaded());
}

TEST_F(LoadingAssetBundleTest, WithoutANetworkItSaysSoAndWaitsForOne) {
  LocalServer server("http", (folder / "served").string());
  bool online = false;
  OpenWith(server.Url("http", "missing.zip"), [&online, this](LoadingAssetBundlePanelScript& screen) {
    screen.HasConnection = [&online] { return online; };
    screen.ProbeFound = [this] { return game->Canvas->GetSprite("Card_bundle") != nullptr; };
  });
  ASSERT_TRUE(PlayUntil([&] { return Screen().IsDownloaded(); }));
  RunFor(0.2);
  EXPECT_EQ(Screen().LoadingText->Content, Localize::getLocalization("DATA_NO_INTERNET"));
  // No failure line without a network: the player is told to wait, not why.
  EXPECT_EQ(Screen().ProgressText->Content.find("Error"), std::string::npos);
  RunFor(4.0);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(Screen().LoadingText->Content, Localize::getLocalization("DATA_NO_INTERNET"));

  // The network comes back and the bundle is where it should be.
  fs::copy_file(folder / "served" / "bundle.zip", folder / "served" / "missing.zip");
  online = true;
  ASSERT_TRUE(PlayUntil([&] { return MenuShown(); }));
  EXPECT_NE(game->Canvas->GetSprite("Card_bundle"), nullptr);
}

}  // namespace
}  // namespace quenwick::testing
