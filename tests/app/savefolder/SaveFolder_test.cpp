// Where the game keeps its saves and the profile, and how a player's store
// from the earlier folder is carried over once.
#include "app/SaveFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/save/SaveLoadScript.h"
#include "engine/storage/KeyValueStore.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// Keeps one variable of the environment for the test and puts it back after.
class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name) : _name(name) {
    if (const char* value = std::getenv(name)) _saved = value;
  }
  ~EnvironmentVariable() {
    if (_saved)
      setenv(_name, _saved->c_str(), 1);
    else
      unsetenv(_name);
  }
  void Set(const fs::path& value) { setenv(_name, value.c_str(), 1); }
  void Unset() { unsetenv(_name); }

 private:
  const char* _name;
  std::optional<std::string> _saved;
};

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quenwick-savefolder-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root = pattern;
    home.Set(root / "home");
    xdg.Set(root / "xdg");
  }
  void TearDown() override {
    SaveLoadScript::Store.reset();
    fs::remove_all(root);
  }

  // Opens the store as the game does at start, and closes it again.
  std::shared_ptr<GamePrefsStore> Start(const std::optional<std::string>& dataDir = std::nullopt) {
    std::ostringstream err;
    auto store = OpenSaveStore(dataDir, err);
    EXPECT_NE(store, nullptr) << err.str();
    EXPECT_EQ(err.str(), "");
    return store;
  }
  static void Stop(std::shared_ptr<GamePrefsStore>& store) {
    SaveLoadScript::Store.reset();
    store.reset();
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  const std::string profileKey = SaveLoadScript::PROFILE_KEY;
  const std::string slotKey = SaveLoadScript::SlotKey(1);
  fs::path root;
  EnvironmentVariable home{"HOME"}, xdg{"XDG_DATA_HOME"};
  LogCapture log;
};

TEST_F(SaveFolderTest, TheEarlierStoreIsCarriedIntoTheDataHomeOnceAndLeftAsItWas) {
  const fs::path earlierFolder = root / "xdg" / "Quenwick" / "Quenwick";
  EXPECT_EQ(KeyValueStore::EarlierFolder(), earlierFolder);
  {
    // Still open while the game starts: what it wrote sits in the write-ahead
    // log, not yet in the file, and must come along too.
    KeyValueStore earlier(earlierFolder);
    ASSERT_TRUE(earlier.SetString(profileKey, "profile of a long game"));
    ASSERT_TRUE(earlier.SetString(slotKey, "the run in slot 1"));
    ASSERT_TRUE(earlier.SetInt("Volume", 7));
    ASSERT_TRUE(fs::exists(earlierFolder / "prefs.sqlite3-wal"));

    auto store = Start();
    EXPECT_EQ(store->Engine().FilePath(), root / "xdg" / "quenwick" / "prefs.sqlite3");
    EXPECT_EQ(store->GetString(profileKey), "profile of a long game");
    EXPECT_EQ(store->GetString(slotKey), "the run in slot 1");
    EXPECT_EQ(store->GetInt("Volume"), 7);  // a number stays a number
    // The save manager reads the carried store: the player's slot is there.
    EXPECT_TRUE(SaveLoadScript::SaveExists(true, 1));
    Stop(store);

    // The earlier store is only read.
    EXPECT_EQ(earlier.GetString(slotKey), "the run in slot 1");
    ASSERT_TRUE(earlier.SetString(SaveLoadScript::SlotKey(2), "played in the earlier build afterwards"));
  }

  // The second start finds its own store and copies nothing again.
  auto store = Start();
  EXPECT_EQ(store->GetString(slotKey), "the run in slot 1");
  EXPECT_FALSE(store->HasKey(SaveLoadScript::SlotKey(2)));
  Stop(store);
}

TEST_F(SaveFolderTest, AStoreThatHoldsAnythingIsNeverOverwritten) {
  {
    KeyValueStore current(root / "xdg" / "quenwick");
    ASSERT_TRUE(current.SetString(slotKey, "the new build's run"));
  }
  {
    KeyValueStore earlier(KeyValueStore::EarlierFolder());
    ASSERT_TRUE(earlier.SetString(slotKey, "an old run"));
    ASSERT_TRUE(earlier.SetString(profileKey, "an old profile"));
  }
  auto store = Start();
  EXPECT_EQ(store->GetString(slotKey), "the new build's run");
  EXPECT_FALSE(store->HasKey(profileKey));
  Stop(store);
}

TEST_F(SaveFolderTest, WithoutXdgDataHomeBothFoldersAreUnderTheHome) {
  xdg.Unset();
  {
    KeyValueStore earlier(root / "home" / ".local" / "share" / "Quenwick" / "Quenwick");
    ASSERT_TRUE(earlier.SetString(slotKey, "a run"));
  }
  auto store = Start();
  EXPECT_EQ(store->Engine().FilePath(), root / "home" / ".local" / "share" / "quenwick" / "prefs.sqlite3");
  EXPECT_EQ(store->GetString(slotKey), "a run");
  Stop(store);
}

TEST_F(SaveFolderTest, AFolderGivenOnTheCommandLineGetsNothingCarriedIntoIt) {
  {
    KeyValueStore earlier(KeyValueStore::EarlierFolder());
    ASSERT_TRUE(earlier.SetString(slotKey, "a run"));
  }
  auto store = Start((root / "chosen").string());
  EXPECT_EQ(store->Engine().FilePath(), root / "chosen" / "prefs.sqlite3");
  EXPECT_FALSE(store->HasKey(slotKey));
  EXPECT_FALSE(fs::exists(root / "xdg" / "quenwick"));
  Stop(store);
}

TEST_F(SaveFolderTest, ADamagedEarlierStoreIsLeftAloneAndTheGameStartsFresh) {
  const fs::path earlierFile = KeyValueStore::EarlierFolder() / "prefs.sqlite3";
  fs::create_directories(earlierFile.parent_path());
  const std::string garbage(8192, '\x5a');
  std::ofstream(earlierFile, std::ios::binary) << garbage;

  auto store = Start();
  EXPECT_FALSE(store->HasKey(slotKey));
  EXPECT_TRUE(store->SetString(slotKey, "a new run"));
  EXPECT_EQ(store->GetString(slotKey), "a new run");
  Stop(store);
  // Not moved aside, not repaired: the player's file stays exactly as it was.
  EXPECT_EQ(Read(earlierFile), garbage);
  EXPECT_EQ(std::distance(fs::directory_iterator(earlierFile.parent_path()), fs::directory_iterator()), 1);
  EXPECT_FALSE(log.Errors().empty());
}

// The game starts all the same, and the store tells it, once, that no save
// can be kept, so the player hears of it in the game's own window.
TEST_F(SaveFolderTest, AFolderThatCannotBeMadeIsSaidAndTheStoreSaysItIsUnavailable) {
  std::ofstream(root / "file") << "not a folder";
  std::ostringstream err;
  const fs::path folder = root / "file" / "saves";
  auto store = OpenSaveStore(folder.string(), err);
  ASSERT_NE(store, nullptr);
  EXPECT_NE(err.str().find("cannot make the save folder"), std::string::npos) << err.str();
  EXPECT_EQ(SaveLoadScript::Store, store);
  EXPECT_FALSE(store->SetString("Game0", "a run"));
  EXPECT_FALSE(store->GetString("Game0"));
  const auto trouble = store->TakeTrouble();
  ASSERT_TRUE(trouble);
  EXPECT_EQ(trouble->What, PrefsStore::Trouble::Kind::Unavailable);
  EXPECT_EQ(trouble->Where, (folder / "prefs.sqlite3").string());
  EXPECT_FALSE(store->GetString("Game0"));
  EXPECT_FALSE(store->TakeTrouble()) << "a store that stays shut is told of once";
}

}  // namespace
}  // namespace quenwick::testing
