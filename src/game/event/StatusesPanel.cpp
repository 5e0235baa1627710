#include "game/event/StatusesPanel.h"

#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick {

namespace {

void Replace(std::string& text, const std::string& placeholder, const std::string& value) {
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string StatusesPanel::BuildText() {
  std::string text;
  const auto& run = SaveLoadScript::Nodes;
  const auto& statuses = GameManager::StatusesText;
  if (!run || !run->StatsProgress || !statuses) return text;
  for (const auto& [num, progress] : *run->StatsProgress) {
    const auto found = statuses->find(num);
    if (found == statuses->end()) continue;
    // The player reads the status's name in their language and how far it has
    // come; the table's label stands in for a story that names none.
    const std::string key = "STATUS_" + std::to_string(num);
    const std::string name =
        Localize::containsLocalizationKey(key) ? Localize::getLocalization(key) : found->second->Name;
    std::string line = Localize::containsLocalizationKey("STATUS_PROGRESS")
                           ? Localize::getLocalization("STATUS_PROGRESS")
                           : std::string("{0}: {1} / {2}");
    Replace(line, "{0}", name);
    Replace(line, "{1}", std::to_string(progress));
    Replace(line, "{2}", std::to_string(found->second->Point));
    text += line + "\r\n";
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
