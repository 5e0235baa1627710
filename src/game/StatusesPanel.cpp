/*
 * Fills the panel's text with the run's status progress when the panel is enabled; progress made
 * while it stays open is not picked up here until the next enable.
 */
#include "game/StatusesPanel.h"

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
    // Number 7 with progress 3, a Point of 10 and the name N gives "7   3 / 10   N" and a line
    // break.
    text += std::to_string(num) + "   " + std::to_string(progress) + " / " + std::to_string(found->second->Point) +
            "   " + found->second->Name + "\r\n";
  }
  return text;
}

void StatusesPanel::OnEnable() {
  if (StatusesText != nullptr) StatusesText->Content = BuildText();
}

}  // namespace quenwick
