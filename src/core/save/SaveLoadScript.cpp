#include "core/save/SaveLoadScript.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/content/LangSystem.h"
#include "core/l10n/Localize.h"
#include "core/log/Log.h"
#include "core/save/SaveTextWriter.h"
#include "core/state/GameManager.h"

namespace quenwick {

namespace {

int32_t CharacteristicsCount() {
  return GameManager::CharacteristicsText ? static_cast<int32_t>(GameManager::CharacteristicsText->size()) : 0;
}

// "pt_BR.UTF-8", "zh-Hant", "uk": the language is the leading letters.
std::string LanguagePart(const std::string& device) {
  std::string language;
  for (char c : device) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return language;
}

}  // namespace

std::string SaveLoadScript::SlotKey(int32_t slot) { return SLOT_KEY_PREFIX + std::to_string(slot); }

bool SaveLoadScript::SaveExists(bool isGame, int32_t slot) {
  if (!Store) return false;
  return Store->HasKey(isGame ? SlotKey(slot) : std::string(PROFILE_KEY));
}

bool SaveLoadScript::SaveMob(const std::shared_ptr<NodesV2>& nodes, bool isGame, int32_t saveNum) {
  std::string key;
  std::string text;
  if (isGame) {
    if (!nodes) {
      Log::Error("Нет записи забега для сохранения в слот " + std::to_string(saveNum));
      return false;
    }
    key = SlotKey(saveNum);
    text = SaveTextWriter::Run(*nodes);
  } else {
    if (!NodesData) return false;
    key = PROFILE_KEY;
    text = SaveTextWriter::Profile(*NodesData, ReservedFlag);
  }
  if (!Store || !MayOverwrite(key)) return false;
  return Store->SetString(key, text);
}

bool SaveLoadScript::Save(const std::shared_ptr<NodesV2>& record, bool isGame, int32_t slot) {
  GameManager::LastSaveNum = slot;
  if (!isGame) return SaveMob(record, false, 0);
  if (record && GameManager::GameProcess) record->CurrentFonNum = GameManager::CurrentFonNum;
  const bool runStored = SaveMob(record, true, slot);
  const bool profileStored = SaveMob(record, false, 0);
  // The indicator promises the game is safe; it is not shown for a save that failed.
  if (runStored && profileStored && GameManager::CanvasGame) GameManager::CanvasGame->ShowSaveIndicator();
  TellStoreTrouble();
  return runStored && profileStored;
}

void SaveLoadScript::SaveGame(const std::shared_ptr<NodesV2>& record, bool endFlag) {
  if (!record) return;
  if (endFlag) {
    if (record->NewOpenedPaths) {
      GameManager::OpenedPaths.insert(GameManager::OpenedPaths.end(), record->NewOpenedPaths->begin(),
                                      record->NewOpenedPaths->end());
    }
    if (record->NewClosedPaths) {
      GameManager::ClosedPaths.insert(GameManager::ClosedPaths.end(), record->NewClosedPaths->begin(),
                                      record->NewClosedPaths->end());
    }
    if (Nodes) {
      Nodes->NewOpenedPaths = NewIntList();
      Nodes->NewClosedPaths = NewIntList();
    }
  }
  if (!record->Parameters) record->Parameters = NewIntList();
  record->Parameters->assign(GameManager::Parameters.begin(), GameManager::Parameters.end());
  MapCheckpointNodes = std::make_shared<NodesV2>(*record);
  Save(record, true, 0);
}

void SaveLoadScript::SaveGameCreate(bool isSaving) {
  Nodes = std::make_shared<NodesV2>();
  Nodes->Parameters->assign(static_cast<size_t>(CharacteristicsCount()), 0);
  MapCheckpointNodes = std::make_shared<NodesV2>(*Nodes);
  if (isSaving) Save(Nodes, true, 0);
}

std::string SaveLoadScript::ProfileLanguageFor(const std::string& deviceLanguage) {
  struct Mapping {
    const char* Device;
    const char* Code;
  };
  static constexpr Mapping TABLE[] = {
      {"ru", "ru_RU"}, {"be", "ru_RU"}, {"zh", "cn_CN"}, {"fr", "fr_FR"}, {"de", "de_DE"},
      {"hu", "hu_HU"}, {"it", "it_IT"}, {"ja", "jp_JP"}, {"ko", "kr_KR"}, {"pl", "pl_PL"},
      {"pt", "br_BR"}, {"es", "es_ES"}, {"tr", "tr_TR"},
  };
  const std::string language = LanguagePart(deviceLanguage);
  // Ukrainian players get Russian rather than English when the story has no
  // Ukrainian, whether or not it has Russian.
  if (language == "uk") return LangSystem::CheckLang("ua_UA") ? "ua_UA" : "ru_RU";
  for (const auto& mapping : TABLE) {
    if (language == mapping.Device) return LangSystem::CheckLang(mapping.Code) ? mapping.Code : "en_US";
  }
  return "en_US";
}

// A profile that reads but names no language the story has (cut short before
// its language, edited by hand, kept from another story) would show error
// texts on every screen for good: it takes the device's language, or else the
// story's first, and keeps it from its next store on.
void SaveLoadScript::RepairLanguage(NodesDataV1& profile) {
  if (LangSystem::_langArray.empty()) return;
  if (profile.Language && LangSystem::CheckLang(*profile.Language)) return;
  std::string language = ProfileLanguageFor(DeviceLanguage ? DeviceLanguage() : std::string());
  if (!LangSystem::CheckLang(language)) language = LangSystem::_langArray.front();
  profile.Language = language;
}

void SaveLoadScript::SaveDataCreate() {
  if (!NodesData) NodesData = std::make_shared<NodesDataV1>();
  NodesDataV1& profile = *NodesData;
  profile.Titles = NewIntList();
  profile.OpenedResults = NewIntList();
  profile.OpenedFinals = NewIntList();
  profile.RandomDataProgress = NewIntListMap();
  profile.ShowResults = true;
  profile.WeatherEffects = true;
  profile.FonAnimations = true;
  profile.LastTitle = 0;
  profile.DieCount = 0;
  profile.FontNum = 0;
  profile.TextSize = 0;
  profile.MusicVolume = 0.5f;
  profile.SoundVolume = 0.5f;
  profile.Language = ProfileLanguageFor(DeviceLanguage ? DeviceLanguage() : std::string());
  Save(Nodes, false, 0);
}

void SaveLoadScript::Awake() {
  NodesData = std::make_shared<NodesDataV1>();
  Nodes = std::make_shared<NodesV2>();
}

void SaveLoadScript::Start() {
  if (!NodesData) NodesData = std::make_shared<NodesDataV1>();
  if (!Nodes) Nodes = std::make_shared<NodesV2>();
  bool damaged = false;
  if (SaveExists(false, 0)) {
    damaged = !Load(Nodes, false, 0, false);
    // The damaged text is kept aside by now: start over with a fresh profile
    // rather than run without a language.
    if (damaged) SaveDataCreate();
  } else {
    SaveDataCreate();
  }
  RepairLanguage(*NodesData);
  LangSystem::SetLanguage();
  if (GameManager::CanvasGame) {
    GameManager::CanvasGame->SetBackgroundMusicVolume(NodesData->MusicVolume * GameManager::TrackVolume);
    // The profile is no save slot: its notice says what the player lost.
    if (damaged) GameManager::CanvasGame->ShowSaveDamaged(0, Localize::getLocalization("PROFILE_DAMAGED"));
  }
  // A store that was damaged or will not open would otherwise only show as
  // saves gone without a word.
  TellStoreTrouble();
}

std::string SaveLoadScript::SaveDamagedText(int32_t slot) { return Filled("SAVE_DAMAGED", std::to_string(slot)); }

std::string SaveLoadScript::Filled(const char* key, const std::string& value) {
  std::string text = Localize::getLocalization(key);
  const size_t at = text.find("{0}");
  if (at == std::string::npos) return text + " " + value;
  return text.replace(at, 3, value);
}

void SaveLoadScript::TellStoreTrouble() {
  // The news waits in the store until there is a screen to give it on.
  if (!Store || !GameManager::CanvasGame) return;
  const std::optional<PrefsStore::Trouble> trouble = Store->TakeTrouble();
  if (!trouble) return;
  // The player's home reads shorter as "~", as a file manager shows it.
  std::string where = trouble->Where;
  if (const char* home = std::getenv("HOME"); home && *home && where.starts_with(std::string(home) + "/")) {
    where = "~" + where.substr(std::string(home).size());
  }
  if (trouble->What == PrefsStore::Trouble::Kind::Damaged) {
    Log::Error("Файл сохранений был повреждён: он отложен как " + trouble->Where + ", начат новый");
    GameManager::CanvasGame->ShowSaveDamaged(0, Filled("STORE_DAMAGED", where));
  } else {
    Log::Error("Файл сохранений не открывается: " + trouble->Where + "; игра ничего не сохранит");
    GameManager::CanvasGame->ShowSaveDamaged(0, Filled("STORE_UNAVAILABLE", where));
  }
}

void SaveLoadScript::ResetForTests() {
  Nodes.reset();
  CheckpointNodes.reset();
  MapCheckpointNodes.reset();
  NodesData.reset();
  Store.reset();
  DeviceLanguage = nullptr;
  ReservedFlag = false;
  _uncopiedDamaged.clear();
}

}  // namespace quenwick
