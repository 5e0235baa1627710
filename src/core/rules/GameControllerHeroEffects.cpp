// Effects on the hero: characteristics, items, skills, titles, statuses, characters.
#include <optional>
#include <string>

#include "core/log/Log.h"
#include "core/rules/GameController.h"
#include "core/rules/PackedOperand.h"
#include "core/rules/RulesState.h"

namespace quenwick {

using namespace rules;

namespace {

// The message breaks off inside a Russian adjective, so the text passed as what must begin with
// the matching ending, as in "ую характеристику".
void ReportMissing(int32_t parameter, const std::string& what, int32_t num) {
  Log::Error("Тип " + std::to_string(parameter) + " в SetStat ссылается на отсутствующ" + what + " '" +
             std::to_string(num) + "'");
}

// A number not yet in the table starts from 0. Nothing stops the count at zero, so a decrease on a
// fresh number stores -1. Skill and title grants are counted in this same table under their own
// numbers.
void ChangeProgress(int32_t num, int32_t step) {
  if (NodesV2* run = Run()) {
    auto& progress = Ensure(run->StatsProgress);
    progress[num] = SaturatingAdd(progress[num], step);
  }
}

// How many grants a skill or title needs; absent when the content does not define it.
std::optional<int32_t> TimesNeeded(const std::shared_ptr<IntMap>& table, int32_t num) {
  // A table that is not loaded and a number missing from it give the same empty result, and the
  // callers report both as missing content.
  if (!table) return std::nullopt;
  const auto found = table->find(num);
  if (found == table->end()) return std::nullopt;
  return found->second;
}

}  // namespace

// Effects with a method of their own are passed on at once, and each method checks the run itself.
// The grouped cases leave the first switch, share one run check and act in the second, so a new
// grouped effect has to stand in both.
bool GameController::SetHeroStat(int32_t parameter, int32_t parameterValue) {
  switch (parameter) {
    case GameManager::STAT_CHARACTERISTICS_ADD:
      AddCharacteristic(parameterValue);
      return true;
    case GameManager::STAT_CHARACTERISTIC_RESTORED_TO_X:
      RestoreCharacteristic(parameterValue);
      return true;
    case GameManager::STAT_PARAMETER_SHOW:
      ShowParameter(parameterValue);
      return true;
    case GameManager::STAT_SKILL_ADD:
      AddSkill(parameterValue);
      return true;
    case GameManager::STAT_TITLE_ADD:
      AddTitle(parameterValue);
      return true;
    case GameManager::STAT_STATUS_DECREASE:
      ChangeProgress(parameterValue, -1);
      return true;
    case GameManager::STAT_STATUS_ADD:
      ChangeProgress(parameterValue, 1);
      return true;
    case GameManager::STAT_HERO_CHANGE:
      ChangeHero(parameterValue);
      return true;
    case GameManager::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X:
      ArmEventChange(parameterValue);
      return true;
    case GameManager::STAT_HERO_DESCRIPTION_ADD:
      AddHeroDescription(parameterValue);
      return true;
    case GameManager::STAT_HERO_DESCRIPTION_REMOVE:
      RemoveHeroDescription(parameterValue);
      return true;
    case GameManager::STAT_ITEM_ADD:
    case GameManager::STAT_ITEM_REMOVE:
    case GameManager::STAT_SKILL_REMOVE:
    case GameManager::STAT_STATUS_REMOVE:
    case GameManager::STAT_DEATH_TEXT_NUMS:
    case GameManager::STAT_HERO_IS_KNOWN:
      break;
    default:
      return false;
  }
  NodesV2* run = Run();
  if (!run) return true;
  // May be null. The run record is changed all the same, and RebuildHeroStrips can fill the strips
  // from it later.
  EventScreenHost* screen = EventScreen();
  switch (parameter) {
    case GameManager::STAT_ITEM_ADD:
      // An item already held causes neither a second icon nor a second notice.
      if (AddIfAbsent(run->Items, parameterValue)) {
        if (screen) screen->AddItem(parameterValue);
        BookNotice(BookTabs::Items, parameterValue);
      }
      break;
    case GameManager::STAT_ITEM_REMOVE:
      // The removal must stay on the left of the test: with the screen checked first, the item
      // would remain in the record whenever no event screen exists.
      if (RemoveFirst(run->Items, parameterValue) && screen) screen->RemoveItem(parameterValue);
      break;
    case GameManager::STAT_SKILL_REMOVE:
      if (RemoveFirst(run->Skills, parameterValue) && screen) screen->RemoveSkill(parameterValue);
      break;
    case GameManager::STAT_STATUS_REMOVE:
      // Drops the counter altogether, whereas a decrease keeps the entry even at zero or below.
      if (run->StatsProgress) run->StatsProgress->erase(parameterValue);
      break;
    case GameManager::STAT_DEATH_TEXT_NUMS: {
      // Decimal digits carry three numbers: 20315 gives characteristic 2, rest 315, and the pair 3
      // and 15. The sign is dropped from the characteristic alone; a negative operand leaves both
      // numbers of the pair negative or zero.
      const int32_t characteristic = std::abs(parameterValue / 10000);
      const int32_t rest = parameterValue - 10000 * (parameterValue / 10000);
      Ensure(run->DeathTextNums)[characteristic] =
          StatScript(rest / 100, parameterValue - 100 * (parameterValue / 100));
      break;
    }
    case GameManager::STAT_HERO_IS_KNOWN: {
      const PackedOperand packed = PackedOperand::Split(parameterValue, 100);
      Ensure(run->HeroKnown)[packed.High] = packed.Low;
      break;
    }
    default:
      break;
  }
  return true;
}

// Works on the live value even without a run; only the first showing and the armed event changes
// need the record. The order matters: show, add, limit to zero, test for death, then look for an
// event at the final value.
void GameController::AddCharacteristic(int32_t parameterValue) {
  const PackedOperand packed = PackedOperand::Characteristic(parameterValue);
  const int32_t c = packed.High;
  const auto definition = Definition(c);
  if (!HasParameter(c) || !definition) {
    ReportMissing(GameManager::STAT_CHARACTERISTICS_ADD, "ую характеристику", c);
    return;
  }
  // Characteristics count from 1 and the list from 0, so characteristic 1 sits at index 0. The
  // HasParameter check above has to come before this access.
  int32_t& value = GameManager::Parameters[c - 1];
  NodesV2* run = Run();
  // A parameter appears with its start value before the change counts against it.
  if (run && AddIfAbsent(run->VisibleParameters, c)) value = definition->StartValue;
  // With a start value of 5, a first change of -2 gives 3, whatever the list held before. Later
  // changes count from the current value.
  value = SaturatingAdd(value, packed.Low);
  // The death test compares with exactly zero, so it relies on this limit.
  if (value < 0) value = 0;
  // Assigned, not raised: a later gain in the same list can undo a death.
  GameManager::IsDeath = value == 0 && definition->IsDeath == 1;
  // An armed event fires when the value lands exactly on its number, not when it passes it: going
  // from 7 to 4 skips an event armed at 5. The entry is not removed here, so landing there again
  // sets the event again.
  if (run && run->EventNumChangeWhenCharacteristicX) {
    const auto triggers = run->EventNumChangeWhenCharacteristicX->find(c);
    if (triggers != run->EventNumChangeWhenCharacteristicX->end()) {
      const auto event = triggers->second.find(value);
      if (event != triggers->second.end()) GameManager::CurrentEventNum = event->second;
    }
  }
  if (EventScreenHost* screen = EventScreen()) screen->UpdateParameters();
}

// A positive x is a lower bound and a negative one an upper bound: x of 5 lifts 3 to 5 and leaves
// 8, while x of -5 brings 8 down to 5 and leaves 3. Zero changes nothing. Neither the death flag
// nor armed events are looked at here.
void GameController::RestoreCharacteristic(int32_t parameterValue) {
  const PackedOperand packed = PackedOperand::Characteristic(parameterValue);
  const int32_t c = packed.High;
  const int32_t x = packed.Low;
  if (!HasParameter(c)) {
    ReportMissing(GameManager::STAT_CHARACTERISTIC_RESTORED_TO_X, "ую характеристику", c);
    return;
  }
  int32_t& value = GameManager::Parameters[c - 1];
  if (x >= 1 && value < x) {
    value = x;
  } else if (x < 0 && value > -x) {
    value = -x;
  }
  if (EventScreenHost* screen = EventScreen()) screen->UpdateParameters();
}

// The start value is written just when the characteristic first becomes visible. Showing it again
// must not reset what the hero has gained or lost since.
void GameController::ShowParameter(int32_t characteristic) {
  const auto definition = Definition(characteristic);
  if (!HasParameter(characteristic) || !definition) {
    ReportMissing(GameManager::STAT_PARAMETER_SHOW, "ую характеристику", characteristic);
    return;
  }
  NodesV2* run = Run();
  if (!run || !AddIfAbsent(run->VisibleParameters, characteristic)) return;
  GameManager::Parameters[characteristic - 1] = definition->StartValue;
  if (EventScreenHost* screen = EventScreen()) screen->UpdateParameters();
}

// Each grant raises a counter, and the skill is given when the counter reaches the number in the
// content. With 3 needed, two grants leave 1 and 2, and the third gives the skill. An undefined
// skill is reported even when no run exists.
void GameController::AddSkill(int32_t skill) {
  const auto needed = TimesNeeded(GameManager::SkillsText, skill);
  if (!needed) {
    ReportMissing(GameManager::STAT_SKILL_ADD, "ий навык", skill);
    return;
  }
  NodesV2* run = Run();
  if (!run) return;
  auto& progress = Ensure(run->StatsProgress);
  // Counted even for a known skill: the table is shared and content may read it.
  progress[skill] = SaturatingAdd(progress[skill], 1);
  if (Contains(run->Skills, skill) || progress[skill] < *needed) return;
  // The count has served its purpose once the skill is given, so it does not stay behind in the
  // shared table.
  progress.erase(skill);
  Ensure(run->Skills).push_back(skill);
  if (EventScreenHost* screen = EventScreen()) screen->AddSkill(skill);
  BookNotice(BookTabs::Skills, skill);
}

// The counter belongs to the run but the earned title to the profile, so a first award needs both.
// Ownership is checked before the content table, which means a title already earned is not
// reported even if its definition is gone.
void GameController::AddTitle(int32_t title) {
  NodesV2* run = Run();
  const auto& profile = SaveLoadScript::NodesData;
  if (!profile) return;
  // Titles outlive the run: one earned before only clears a stale counter.
  if (Contains(profile->Titles, title)) {
    if (run && run->StatsProgress) run->StatsProgress->erase(title);
    return;
  }
  const auto needed = TimesNeeded(GameManager::TitlesText, title);
  if (!needed) {
    ReportMissing(GameManager::STAT_TITLE_ADD, "ий титул", title);
    return;
  }
  if (!run) return;
  auto& progress = Ensure(run->StatsProgress);
  progress[title] = SaturatingAdd(progress[title], 1);
  if (progress[title] < *needed) return;
  progress.erase(title);
  Ensure(profile->Titles).push_back(title);
  profile->LastTitle = title;
  BookNotice(BookTabs::Titles, title);
  // Stored at once: a title earned is kept even if this run is never saved.
  SaveLoadScript::Save(nullptr, false, 0);
}

// Keeps one change for each high part. If 2 maps to 7, the same effect again removes the entry,
// while one that maps 2 to 8 replaces it.
void GameController::ChangeHero(int32_t parameterValue) {
  NodesV2* run = Run();
  if (!run) return;
  const PackedOperand packed = PackedOperand::Split(parameterValue, 1000);
  auto& changes = Ensure(run->HeroChange);
  const auto found = changes.find(packed.High);
  // The same change twice undoes it, so content can toggle a disguise.
  if (found != changes.end() && found->second == packed.Low) {
    changes.erase(found);
  } else {
    changes[packed.High] = packed.Low;
  }
}

// Stores what AddCharacteristic looks up after a change. The last digit is the characteristic, the
// next three the value, the rest the event: 120053 means characteristic 3, value 5, event 12.
void GameController::ArmEventChange(int32_t parameterValue) {
  NodesV2* run = Run();
  if (!run) return;
  const int32_t characteristic = std::abs(parameterValue - 10 * (parameterValue / 10));
  const int32_t rest = parameterValue / 10;
  const int32_t atValue = rest - 1000 * (rest / 1000);
  const int32_t event = std::abs(rest / 1000);
  // Arming the same characteristic and value again replaces the event, while other values keep
  // theirs.
  Ensure(run->EventNumChangeWhenCharacteristicX)[characteristic][atValue] = event;
}

// The hero joins Characters even if the description is already known, but the notice appears just
// for a new description.
void GameController::AddHeroDescription(int32_t parameterValue) {
  NodesV2* run = Run();
  if (!run) return;
  const PackedOperand packed = PackedOperand::Split(parameterValue, 1000);
  AddIfAbsent(run->Characters, packed.High);
  // Access creates an empty list for a new hero. The search below then finds nothing and the push
  // fills it, so no empty list stays in the table.
  auto& descriptions = Ensure(run->HeroNewDescription)[packed.High];
  if (std::find(descriptions.begin(), descriptions.end(), packed.Low) != descriptions.end()) return;
  descriptions.push_back(packed.Low);
  BookNotice(BookTabs::Heroes, packed.High);
}

void GameController::RemoveHeroDescription(int32_t parameterValue) {
  NodesV2* run = Run();
  if (!run || !run->HeroNewDescription) return;
  const PackedOperand packed = PackedOperand::Split(parameterValue, 1000);
  auto& map = *run->HeroNewDescription;
  auto found = map.find(packed.High);
  if (found == map.end()) return;
  auto& descriptions = found.value();
  const auto description = std::find(descriptions.begin(), descriptions.end(), packed.Low);
  if (description != descriptions.end()) descriptions.erase(description);
  // A hero without descriptions leaves both the table and Characters. The list is tested before
  // the erase because the reference to it ends with the entry.
  if (!descriptions.empty()) return;
  map.erase(found);
  RemoveFirst(run->Characters, packed.High);
}

}  // namespace quenwick
