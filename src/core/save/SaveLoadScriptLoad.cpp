// The reading half of the save manager: slot and profile loads, the checkpoint
// restore and what happens to a text that does not parse.
#include <algorithm>

#include "core/log/Log.h"
#include "core/save/LocalDateTime.h"
#include "core/save/SaveLoadScript.h"
#include "core/save/SaveTextReader.h"
#include "core/state/GameManager.h"

namespace quenwick {

namespace {

template <class Collection>
std::shared_ptr<Collection> CopyOrEmpty(const std::shared_ptr<Collection>& source) {
  return source ? std::make_shared<Collection>(*source) : std::make_shared<Collection>();
}

template <class Collection>
std::shared_ptr<Collection> SameOrEmpty(const std::shared_ptr<Collection>& source) {
  return source ? source : std::make_shared<Collection>();
}

void LogDamaged(const std::string& what, const SaveTextError& error) {
  Log::Error(what + " не читается: " + error.Describe() + "; состояние игры не изменилось");
}

}  // namespace

bool SaveLoadScript::LoadMob(const std::shared_ptr<NodesV2>& nodes, const std::string& saveData, bool isGame) {
  if (isGame) {
    if (!nodes) return false;
    // The reader gives every field it fills a new collection, so a side record
    // holding the same handles can take the fault without touching the run.
    NodesV2 scratch;
    scratch.TakeFieldsOf(*nodes);
    if (SaveTextReader::Run(scratch, saveData)) return false;
    nodes->TakeFieldsOf(scratch);
    return true;
  }
  if (!NodesData) NodesData = std::make_shared<NodesDataV1>();
  NodesDataV1 scratch = *NodesData;
  bool reservedFlag = ReservedFlag;
  if (SaveTextReader::Profile(scratch, reservedFlag, saveData)) return false;
  *NodesData = std::move(scratch);
  ReservedFlag = reservedFlag;
  return true;
}

bool SaveLoadScript::Load(std::shared_ptr<NodesV2>& record, bool isGame, int32_t slot, bool saveCheck) {
  if (!isGame) {
    if (!NodesData) NodesData = std::make_shared<NodesDataV1>();
    NodesDataV1 scratch = *NodesData;
    scratch.Titles = NewIntList();
    scratch.OpenedResults = NewIntList();
    scratch.OpenedFinals = NewIntList();
    scratch.RandomDataProgress = NewIntListMap();
    scratch.LastTitle = 0;
    scratch.ShowResults = true;
    scratch.WeatherEffects = true;
    scratch.FonAnimations = true;
    scratch.DieCount = 0;
    scratch.FontNum = 0;
    scratch.TextSize = 0;
    bool reservedFlag = ReservedFlag;
    const std::optional<std::string> text = Store ? Store->GetString(PROFILE_KEY) : std::nullopt;
    if (text) {
      if (auto error = SaveTextReader::Profile(scratch, reservedFlag, *text)) {
        LogDamaged("Профиль \"Data\"", *error);
        KeepDamagedText(PROFILE_KEY, *text);
        return false;
      }
    }
    *NodesData = std::move(scratch);
    ReservedFlag = reservedFlag;
    return true;
  }

  if (!record) record = std::make_shared<NodesV2>();
  const std::string key = SlotKey(slot);
  // The slot is read into a record of its own with the emptied collections of a
  // fresh one: only a text that reads to the end replaces the live record.
  NodesV2 scratch;
  scratch.TakeScalarsOf(*record);
  scratch.SavesData = record->SavesData;
  const std::optional<std::string> text = Store ? Store->GetString(key) : std::nullopt;
  // A store found damaged by this read has lost every slot: the player hears why.
  TellStoreTrouble();
  // A slot that is there but holds no text (a value of another kind, written
  // by hand or by another program) is as damaged as a text that does not read;
  // loading it would start an empty run.
  if (!text && Store && Store->HasKey(key)) {
    Log::Error("Сохранение в слоте " + std::to_string(slot) + " (\"" + key +
               "\") не читается: значение не является текстом; состояние игры не изменилось");
    if (!saveCheck && GameManager::CanvasGame) GameManager::CanvasGame->ShowSaveDamaged(slot, SaveDamagedText(slot));
    return false;
  }
  if (text) {
    if (auto error = SaveTextReader::Run(scratch, *text)) {
      LogDamaged("Сохранение в слоте " + std::to_string(slot) + " (\"" + key + "\")", *error);
      KeepDamagedText(key, *text);
      if (!saveCheck && GameManager::CanvasGame) GameManager::CanvasGame->ShowSaveDamaged(slot, SaveDamagedText(slot));
      return false;
    }
  }
  record->TakeFieldsOf(scratch);
  if (!saveCheck) GameManager::LastSaveNum = slot;
  if (!text) return true;

  if (!saveCheck && record->SavesData) {
    GameManager::ChapterNum = record->SavesData->ChapterNum;
    GameManager::CheckpointChapterNum = GameManager::ChapterNum;
  }
  if (!saveCheck && GameManager::IsCheckpoint && CheckpointNodes) ApplyCheckpoint(*record);
  if (saveCheck) return true;

  MapCheckpointNodes = std::make_shared<NodesV2>(*record);
  SetLiveParameters(*record->Parameters);
  if (GameManager::CanvasGame && GameManager::CanvasGame->EventScreen())
    GameManager::CanvasGame->EventScreen()->UpdateParameters();
  return true;
}

void SaveLoadScript::ApplyCheckpoint(NodesV2& record) {
  NodesV2& checkpoint = *CheckpointNodes;
  record.Parameters = CopyOrEmpty(checkpoint.Parameters);
  record.Characters = CopyOrEmpty(checkpoint.Characters);
  record.Items = CopyOrEmpty(checkpoint.Items);
  record.Skills = CopyOrEmpty(checkpoint.Skills);
  record.MapActiveBuildings = CopyOrEmpty(checkpoint.MapActiveBuildings);
  record.VisibleParameters = CopyOrEmpty(checkpoint.VisibleParameters);
  record.OpenedGates = CopyOrEmpty(checkpoint.OpenedGates);
  record.FlagProgressData = CopyOrEmpty(checkpoint.FlagProgressData);
  record.Music = CopyOrEmpty(checkpoint.Music);
  // Progress made after the checkpoint must keep showing in it, so these maps
  // are handed over, not copied. An absent one is created in the checkpoint
  // too, or the two would drift apart.
  checkpoint.StatsProgress = SameOrEmpty(checkpoint.StatsProgress);
  checkpoint.HeroChange = SameOrEmpty(checkpoint.HeroChange);
  checkpoint.HeroKnown = SameOrEmpty(checkpoint.HeroKnown);
  checkpoint.MapRandomEventTypeNum = SameOrEmpty(checkpoint.MapRandomEventTypeNum);
  checkpoint.PathStartEventChange = SameOrEmpty(checkpoint.PathStartEventChange);
  checkpoint.DeathTextNums = SameOrEmpty(checkpoint.DeathTextNums);
  record.StatsProgress = checkpoint.StatsProgress;
  record.HeroChange = checkpoint.HeroChange;
  record.HeroKnown = checkpoint.HeroKnown;
  record.MapRandomEventTypeNum = checkpoint.MapRandomEventTypeNum;
  record.PathStartEventChange = checkpoint.PathStartEventChange;
  record.DeathTextNums = checkpoint.DeathTextNums;
  // Copying a map of maps copies the inner maps and lists by value.
  record.EventNumChangeWhenCharacteristicX = CopyOrEmpty(checkpoint.EventNumChangeWhenCharacteristicX);
  record.HeroNewDescription = CopyOrEmpty(checkpoint.HeroNewDescription);
}

void SaveLoadScript::SetLiveParameters(const std::vector<int32_t>& parameters) {
  GameManager::Parameters.assign(parameters.begin(), parameters.end());
  const size_t count = GameManager::CharacteristicsText ? GameManager::CharacteristicsText->size() : 0;
  if (GameManager::Parameters.size() < count) GameManager::Parameters.resize(count, 0);
}

bool SaveLoadScript::RestoreAfterFailedLoad() {
  const bool checkpoint = GameManager::IsCheckpoint && CheckpointNodes && CheckpointNodes->Parameters;
  const std::shared_ptr<NodesV2>& source = checkpoint ? CheckpointNodes : MapCheckpointNodes;
  if (!source || !source->Parameters) {
    Log::Error("Нет снимка, из которого можно восстановить героя после неудачной загрузки");
    return false;
  }
  if (!Nodes) Nodes = std::make_shared<NodesV2>();
  Nodes->Parameters = std::make_shared<std::vector<int32_t>>(*source->Parameters);
  SetLiveParameters(*Nodes->Parameters);
  if (GameManager::CanvasGame && GameManager::CanvasGame->EventScreen())
    GameManager::CanvasGame->EventScreen()->UpdateParameters();
  return true;
}

bool SaveLoadScript::KeepDamagedText(const std::string& key, const std::string& text) {
  if (!Store) return false;
  // The slot list reads every slot each time it is shown: one copy per damaged
  // text is enough, so the latest copy's key is remembered beside the slot.
  const std::string latestKey = key + ".damaged";
  if (auto latest = Store->GetString(latestKey)) {
    if (Store->GetString(*latest) == text) return true;
  }
  std::string copyKey = key + DAMAGED_SUFFIX + FormatLocalDateTime(LocalNow());
  for (int32_t n = 2; Store->HasKey(copyKey) && Store->GetString(copyKey) != text; ++n) {
    copyKey = key + DAMAGED_SUFFIX + FormatLocalDateTime(LocalNow()) + "." + std::to_string(n);
  }
  if (Store->SetString(copyKey, text) && Store->SetString(latestKey, copyKey)) {
    std::erase_if(_uncopiedDamaged, [&](const auto& entry) { return entry.first == key; });
    Log::Error("Повреждённое сохранение \"" + key + "\" скопировано в \"" + copyKey + "\"");
    return true;
  }
  Log::Error("Не удалось сохранить копию повреждённого сохранения \"" + key + "\": оно не будет перезаписано");
  std::erase_if(_uncopiedDamaged, [&](const auto& entry) { return entry.first == key; });
  _uncopiedDamaged.emplace_back(key, text);
  return false;
}

bool SaveLoadScript::MayOverwrite(const std::string& key) {
  const auto pending = std::find_if(_uncopiedDamaged.begin(), _uncopiedDamaged.end(),
                                    [&](const auto& entry) { return entry.first == key; });
  if (pending == _uncopiedDamaged.end()) return true;
  const std::string text = pending->second;
  return KeepDamagedText(key, text);
}

}  // namespace quenwick
