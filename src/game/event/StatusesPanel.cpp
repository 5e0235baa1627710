#include "game/event/StatusesPanel.h"

#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick {

std::string StatusesPanel::BuildText() {
  std::string text;
  const auto& run = SaveLoadScript::Nodes;
  const auto& statuses = GameManager::StatusesText;
  if (!run || !run->StatsProgress || !statuses) return text;
  for (const auto& [num, progress] : *run->StatsProgress) {
    const auto found = statuses->find(num);
    if (found == statuses->end()) continue;
    text += std::to_string(num) + "   " + std::to_string(progress) + " / " + std::to_string(found->second->Point) +
            "   " + found->second->Name + "\r\n";
  }
  return text;
}

void StatusesPanel::OnEnable() {
  if (StatusesText == nullptr) return;
  std::string text = BuildText();
  // An empty list would read as a panel that failed to fill: say there is nothing.
  if (text.empty() && Localize::containsLocalizationKey("NO_STATUSES")) text = Localize::getLocalization("NO_STATUSES");
  StatusesText->Content = text;
}

}  // namespace quenwick
