/*
 * Saves a run through a store in a temporary folder, clears the state in memory and loads the run
 * back through a second store on the same folder. Number preferences are checked on the way.
 */
#include "game/bindings/GamePrefsStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;

TEST(GamePrefsStore, RunsAndProfileGoThroughTheSqliteFile) {
  std::string pattern = (fs::temp_directory_path() / "quenwick-prefs-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const fs::path folder = pattern;
  GameManager::ResetForTests();
  SaveLoadScript::ResetForTests();
  {
    auto store = GamePrefsStore::InstallForSaves(folder);
    SaveLoadScript::Awake();
    SaveLoadScript::Start();
    SaveLoadScript::Nodes->Items->assign({5, 6});
    SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
    store->Checkpoint();
    EXPECT_TRUE(store->SetInt("ScreenWidth", 1280));
    EXPECT_EQ(store->GetInt("ScreenWidth"), 1280);
    // The engine's store takes 64-bit numbers, but 2 to the 40th does not fit in 32 bits, so
    // GetInt gives nothing instead of a cut-off number.
    EXPECT_TRUE(store->Engine().SetInt("Huge", int64_t{1} << 40));
    EXPECT_FALSE(store->GetInt("Huge"));
  }
  // With the records in memory reset, the items checked below have to come from the file.
  SaveLoadScript::ResetForTests();
  GamePrefsStore::InstallForSaves(folder);
  SaveLoadScript::Awake();
  ASSERT_TRUE(SaveLoadScript::SaveExists(true, 0));
  ASSERT_TRUE(SaveLoadScript::Load(SaveLoadScript::Nodes, true, 0, false));
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{5, 6}));
  SaveLoadScript::ResetForTests();
  GameManager::ResetForTests();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quenwick
