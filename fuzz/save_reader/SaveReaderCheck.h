#pragma once

// What must hold for any stored text, however damaged: shared by the fuzz
// target and by the ordinary test that replays the inputs the fuzzer kept.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/save/PrefsStore.h"
#include "core/save/SaveLoadScript.h"
#include "core/save/SaveTextReader.h"
#include "core/save/SaveTextWriter.h"
#include "core/state/GameManager.h"

namespace quenwick::fuzzing {

class MapStore : public PrefsStore {
 public:
  std::map<std::string, std::string> Values;
  bool HasKey(const std::string& key) override { return Values.contains(key); }
  std::optional<std::string> GetString(const std::string& key) override {
    auto found = Values.find(key);
    if (found == Values.end()) return std::nullopt;
    return found->second;
  }
  bool SetString(const std::string& key, const std::string& value) override {
    Values[key] = value;
    return true;
  }
  std::optional<int32_t> GetInt(const std::string&) override { return std::nullopt; }
  bool SetInt(const std::string&, int32_t) override { return false; }
};

inline LocalDateTime FixedTime() {
  using namespace std::chrono;
  return local_days{year{2026} / 1 / 2} + hours{3} + minutes{4} + seconds{5};
}

// Empty when everything held; otherwise what went wrong.
inline std::string CheckSaveText(std::string_view text) {
  GameManager::ResetForTests();
  SaveLoadScript::ResetForTests();

  // A text that reads must write back to a text that reads to the same text.
  NodesV2 run;
  if (!SaveTextReader::Run(run, text)) {
    const std::string once = SaveTextWriter::Run(run, FixedTime());
    NodesV2 again;
    if (auto error = SaveTextReader::Run(again, once))
      return "run text written from a read does not read: " + error->Describe();
    if (SaveTextWriter::Run(again, FixedTime()) != once) return "run text changes on a second round trip";
  }
  NodesDataV1 profile;
  bool flag = false;
  if (!SaveTextReader::Profile(profile, flag, text)) {
    const std::string once = SaveTextWriter::Profile(profile, flag);
    NodesDataV1 again;
    bool flagAgain = false;
    if (auto error = SaveTextReader::Profile(again, flagAgain, once)) {
      return "profile text written from a read does not read: " + error->Describe();
    }
    if (SaveTextWriter::Profile(again, flagAgain) != once) return "profile text changes on a second round trip";
  }

  // Through the save manager: a failed load leaves the live records alone.
  auto store = std::make_shared<MapStore>();
  store->Values["Game1"] = std::string(text);
  store->Values["Data"] = std::string(text);
  SaveLoadScript::Store = store;
  SaveLoadScript::Awake();
  SaveLoadScript::Nodes->Items->assign({42});
  SaveLoadScript::NodesData->Titles = NewIntList();
  SaveLoadScript::NodesData->Titles->assign({7});
  GameManager::IsCheckpoint = !text.empty() && text[0] == '1';
  SaveLoadScript::CheckpointNodes = std::make_shared<NodesV2>();
  if (!SaveLoadScript::Load(SaveLoadScript::Nodes, true, 1, false)) {
    if (*SaveLoadScript::Nodes->Items != std::vector<int32_t>{42}) return "a failed run load changed the record";
    if (store->Values["Game1"] != text) return "a failed run load changed the stored text";
  }
  if (!SaveLoadScript::Load(SaveLoadScript::Nodes, false, 0, false)) {
    if (*SaveLoadScript::NodesData->Titles != std::vector<int32_t>{7}) return "a failed profile load changed it";
  }
  GameManager::ResetForTests();
  SaveLoadScript::ResetForTests();
  return {};
}

}  // namespace quenwick::fuzzing
