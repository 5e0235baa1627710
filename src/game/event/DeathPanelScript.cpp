/*
 * On enable, walks the run's values in order and stops at the first that is used up, visible to
 * the player and marked as a cause of death. That one supplies both the text key and the
 * background.
 */
#include "game/event/DeathPanelScript.h"

#include "core/rules/RandomSource.h"
#include "game/event/ScreenRules.h"
#include "game/event/UIScript.h"

namespace quenwick {

void DeathPanelScript::OnEnable() {
  const auto& run = SaveLoadScript::Nodes;
  const auto& table = GameManager::CharacteristicsText;
  if (!run || !table) return;
  const auto& values = GameManager::Parameters;
  for (size_t i = 0; i < values.size(); ++i) {
    // Table keys start at 1, so values[0] belongs to key 1.
    const int32_t k = static_cast<int32_t>(i) + 1;
    const auto definition = table->find(k);
    if (values[i] > 0 || !screen::ListHas(run->VisibleParameters, k) || definition == table->end() ||
        definition->second->IsDeath != 1) {
      continue;
    }
    int32_t n = 1;
    if (run->DeathTextNums) {
      const auto bounds = run->DeathTextNums->find(k);
      if (bounds != run->DeathTextNums->end()) {
        // Range leaves out its upper end, hence the + 1: bounds 1 and 3 draw 1, 2 or 3.
        n = RandomSource::Current().Range(bounds->second.Key, bounds->second.Value + 1);
      }
    }
    _deathKey = "DEATH_TEXT_" + std::to_string(k) + "_" + std::to_string(n);
    if (DeathText != nullptr) _services.SetLocalizationKey(*DeathText, _deathKey);
    if (UIPanel != nullptr) UIPanel->SetDeathFon(definition->second->DeathFon);
    return;
  }
}

}  // namespace quenwick
