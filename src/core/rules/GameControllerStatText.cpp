// The consequence text a result card shows for one of its effects.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/l10n/Localize.h"
#include "core/rules/GameController.h"
#include "core/rules/PackedOperand.h"
#include "core/rules/RulesState.h"

namespace quenwick {

using namespace rules;

namespace {

// One inline picture per point: the rich-text renderer swaps each tag for a
// sprite. Past what a line holds the last picture is followed by "x N" for the
// points it stands for, as on the hero panel, so a huge change costs one line.
std::string Icons(const char* kind, int32_t characteristic, int64_t count) {
  const std::string tag = "<sprite name=\"" + std::string(kind) + std::to_string(characteristic) + "\">";
  const int64_t shown = count <= GameController::STAT_TEXT_ICONS_MAX ? count : GameController::STAT_TEXT_ICONS_COUNTED;
  std::string text;
  for (int64_t i = 0; i < shown; ++i) text += tag;
  if (shown < count) text += " x " + std::to_string(count - shown + 1);
  return text;
}

std::string Gained(int32_t characteristic, int64_t count) { return Icons("AddParameter_", characteristic, count); }
std::string Lost(int32_t characteristic, int64_t count) { return Icons("RemoveParameter_", characteristic, count); }

std::string Notice(const std::string& headerKey, const std::string& prefix, int32_t num) {
  return Localize::getLocalization(headerKey) + "\r\n" + Localize::getLocalization(prefix + std::to_string(num));
}

bool RunHas(IntList NodesV2::*field, int32_t value) {
  const NodesV2* run = Run();
  return run && Contains(run->*field, value);
}

std::optional<std::string> CharacteristicAddText(int32_t bonusValue) {
  const PackedOperand packed = PackedOperand::Characteristic(bonusValue);
  if (packed.Low > 0) return Gained(packed.High, packed.Low);
  if (packed.Low == 0) return std::string();
  if (!HasParameter(packed.High)) return std::nullopt;
  // Never more lost points shown than the characteristic has.
  const int64_t current = std::max(0, GameManager::Parameters[packed.High - 1]);
  return Lost(packed.High, std::min<int64_t>(std::abs(packed.Low), current));
}

std::optional<std::string> CharacteristicRestoreText(int32_t bonusValue) {
  const PackedOperand packed = PackedOperand::Characteristic(bonusValue);
  if (!HasParameter(packed.High)) return std::nullopt;
  const int64_t current = GameManager::Parameters[packed.High - 1];
  const int64_t target = packed.Low;
  if (target >= 1 && current < target) return Gained(packed.High, target - current);
  if (target < 0 && current > -target) return Lost(packed.High, current + target);
  return std::string();
}

}  // namespace

std::optional<std::string> GameController::GetStatText(int stat, int bonusValue) {
  switch (stat) {
    case GameManager::STAT_CHARACTERISTICS_ADD:
      return CharacteristicAddText(bonusValue);
    case GameManager::STAT_CHARACTERISTIC_RESTORED_TO_X:
      return CharacteristicRestoreText(bonusValue);
    case GameManager::STAT_ITEM_ADD:
      if (RunHas(&NodesV2::Items, bonusValue)) return std::nullopt;
      return Notice("ITEM_ADD", "ITEM_", bonusValue);
    case GameManager::STAT_ITEM_REMOVE:
      if (!RunHas(&NodesV2::Items, bonusValue)) return std::nullopt;
      return Notice("ITEM_REMOVE", "ITEM_", bonusValue);
    case GameManager::STAT_SKILL_ADD:
      if (RunHas(&NodesV2::Skills, bonusValue)) return std::nullopt;
      return Notice("SKILL_ADD", "SKILL_", bonusValue);
    case GameManager::STAT_SKILL_REMOVE:
      if (!RunHas(&NodesV2::Skills, bonusValue)) return std::nullopt;
      return Notice("SKILL_REMOVE", "SKILL_", bonusValue);
    case GameManager::STAT_TITLE_ADD:
      // The badge shows on every grant, also while the title is still being earned.
      if (EventScreenHost* screen = EventScreen()) screen->SetTitle(bonusValue);
      return Notice("TITLE_ADD", "TITLE_", bonusValue);
    default:
      return std::nullopt;
  }
}

}  // namespace quenwick
