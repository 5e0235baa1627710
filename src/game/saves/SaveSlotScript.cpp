#include "game/saves/SaveSlotScript.h"

#include <chrono>
#include <ctime>

#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/platform/LocalTime.h"
#include "game/saves/SaveConfirmPanel.h"
#include "game/saves/SaveGamePanel.h"

namespace quenwick {

namespace {
constexpr float DISABLED_TEXT_ALPHA = 0.45f;
}  // namespace

std::string SaveSlotScript::ShortDateTime(LocalDateTime time) {
  using namespace std::chrono;
  const local_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  std::tm parts{};
  parts.tm_year = static_cast<int>(date.year()) - 1900;
  parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  parts.tm_hour = static_cast<int>(clock.hours().count());
  parts.tm_min = static_cast<int>(clock.minutes().count());
  parts.tm_sec = static_cast<int>(clock.seconds().count());
  parts.tm_wday = static_cast<int>(weekday{day}.c_encoding());
  parts.tm_yday = static_cast<int>((day - local_days{date.year() / January / 1}).count());
  parts.tm_isdst = -1;
  return engine::LocalTime::ShortDate(parts) + " " + engine::LocalTime::ShortTime(parts);
}

std::string SaveSlotScript::Caption(int saveNum, const NodesSaveDataV1& summary) {
  std::string caption;
  if (summary.ChapterNum < 0) {
    caption = SaveGamePanel::WithNumber("SAVE_SLOT", saveNum);
  } else {
    // Chapter 0 is the story before its first chapter end: still the first chapter.
    const int chapter = summary.ChapterNum <= 1 ? 1 : summary.ChapterNum;
    const char* flag = summary.FlagProcess ? "FLAG_PROCESS" : summary.FlagEnd ? "FLAG_END" : "FLAG_BEGIN";
    caption = Localize::getLocalization("CHAPTER") + " " + std::to_string(chapter) + ", " +
              Localize::getLocalization("PATH_" + std::to_string(summary.LastPath)) + ", " +
              Localize::getLocalization(flag) + ", " + ShortDateTime(summary.SaveTime);
  }
  if (saveNum == 0) caption += ", " + Localize::getLocalization("AUTOSAVE");
  return caption;
}

void SaveSlotScript::SetSave(int saveNum) {
  static const std::vector<std::string> noFonts;
  const std::vector<std::string>& fonts = Panel != nullptr ? Panel->Services().Fonts() : noFonts;
  if (SaveText != nullptr && !fonts.empty() && SaveLoadScript::NodesData) {
    const int font = SaveLoadScript::NodesData->FontNum;
    if (font >= 0 && font < static_cast<int>(fonts.size())) SaveText->Font = fonts[static_cast<std::size_t>(font)];
  }
  _saveNum = saveNum;
  _damaged = false;
  // A slot that cannot be pressed reads faded, not only its ground.
  if (SaveText != nullptr && SlotControl != nullptr) {
    SaveText->Tint = SaveText->Tint.WithAlpha(SlotControl->Interactable() ? 1.0f : DISABLED_TEXT_ALPHA);
  }
  if (!SaveLoadScript::SaveExists(true, saveNum)) {
    _isEmpty = true;
    // The autosave slot, which only the game writes, says so even while empty.
    if (SaveText != nullptr) {
      SaveText->Content = saveNum == 0 && Localize::containsLocalizationKey("AUTOSAVE_EMPTY")
                              ? Localize::getLocalization("AUTOSAVE_EMPTY")
                              : "-" + Localize::getLocalization("EMPTY") + "-";
    }
    return;
  }
  _isEmpty = false;
  auto record = std::make_shared<NodesV2>();
  // A text that does not read is kept aside by the save manager and shown as
  // damaged here, instead of taking the whole list down with it.
  if (!SaveLoadScript::Load(record, true, saveNum, true)) {
    _damaged = true;
    if (SaveText != nullptr) SaveText->Content = SaveGamePanel::WithNumber("SAVE_SLOT_DAMAGED", saveNum);
    return;
  }
  const NodesSaveDataV1 summary = record->SavesData ? *record->SavesData : NodesSaveDataV1();
  if (SaveText != nullptr) SaveText->Content = Caption(saveNum, summary);
}

void SaveSlotScript::SlotButton() {
  SaveConfirmPanel* confirm = Panel != nullptr ? Panel->Confirm : nullptr;
  if (GameManager::SaveGameState == SaveStates::Load) {
    if (_isEmpty) return;
    if (Panel != nullptr) Panel->PlayClick();
    // Loading would only fail on the black: say so here, where the slot is.
    if (_damaged) {
      if (Panel != nullptr) Panel->Services().ShowNotice(SaveLoadScript::SaveDamagedText(_saveNum));
      return;
    }
    if (confirm != nullptr) confirm->SetSaveNum(_saveNum, false);
    return;
  }
  if (Panel != nullptr) Panel->PlayClick();
  if (_isEmpty) {
    if (Panel != nullptr && Panel->SaveToSlot(_saveNum)) Panel->Close();
    return;
  }
  // A damaged slot is overwritten only after asking; its text is kept aside.
  if (confirm != nullptr) confirm->SetSaveNum(_saveNum, true);
}

void SaveSlotScript::RemapReferences(const engine::CloneMap& map) {
  map.Remap(SaveText);
  map.Remap(SlotControl);
  map.Remap(Panel);
}

}  // namespace quenwick
