#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/save/PrefsStore.h"
#include "core/save/SaveLoadScript.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuSceneTest.h"
#include "game/shell/GameCanvas.h"

namespace quenwick::testing {

// The game's own store with a switch that makes every write fail, as a full
// disk or a read-only folder would, and a count of the writes tried per key.
class SwitchableStore : public PrefsStore {
 public:
  explicit SwitchableStore(std::shared_ptr<PrefsStore> inner) : _inner(std::move(inner)) {}

  bool FailWrites = false;
  std::map<std::string, int> Writes;

  bool HasKey(const std::string& key) override { return _inner->HasKey(key); }
  std::optional<std::string> GetString(const std::string& key) override { return _inner->GetString(key); }
  bool SetString(const std::string& key, const std::string& value) override {
    ++Writes[key];
    return !FailWrites && _inner->SetString(key, value);
  }
  std::optional<int32_t> GetInt(const std::string& key) override { return _inner->GetInt(key); }
  bool SetInt(const std::string& key, int32_t value) override {
    ++Writes[key];
    return !FailWrites && _inner->SetInt(key, value);
  }

 private:
  std::shared_ptr<PrefsStore> _inner;
};

// The shipped scene on the shipped story, as the menu tests have it, with
// the save manager writing through a store that can be made to fail.
class PanelsTest : public MenuSceneTest {
 protected:
  void SavesReady() override {
    writes = std::make_shared<SwitchableStore>(store);
    SaveLoadScript::Store = writes;
  }

  // Builds the game again over the same save folder, as a restart of the
  // program would.
  void Restart(bool newGame = false) {
    Close();
    Open({}, newGame);
  }

  // A new run on its first event, its cards dealt.
  void StartRun() {
    Open({}, true);
    RunFor(3.0);
    ASSERT_EQ(GameManager::GameState, States::Game);
  }

  // What the notice line over everything says, or nothing when it is down.
  std::string Notice() const {
    engine::Node* notice = game->Canvas->Fades.SaveDamagedText;
    if (notice == nullptr || !notice->ActiveInHierarchy()) return {};
    return notice->GetBehaviour<engine::Text>()->Content;
  }
  std::size_t SoundsPlaying() const { return game->Canvas->Music.PlayingSounds().size(); }

  std::shared_ptr<SwitchableStore> writes;
};

}  // namespace quenwick::testing
