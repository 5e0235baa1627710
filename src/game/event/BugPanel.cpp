/*
 * Fills in the fault message for a bug type and number, then opens the panel's own node through
 * ScreenServices, which closes it too.
 */
#include "game/event/BugPanel.h"

#include <string>

#include "core/l10n/Localize.h"
#include "engine/scene/Node.h"

namespace quenwick {

namespace {

std::string ReplaceAll(std::string text, const std::string& placeholder, const std::string& value) {
  // The search resumes past the inserted value, so a value containing the placeholder cannot loop
  // forever.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

}  // namespace

void BugPanel::SetBug(int bugType, int number) {
  const std::string text =
      ReplaceAll(Localize::getLocalization("BUG_TYPE_" + std::to_string(bugType)), "{0}", std::to_string(number));
  if (BugText != nullptr) BugText->Content = text;
  _services.OpenInterface(GetNode());
}

void BugPanel::CloseButton() { _services.CloseInterface(GetNode()); }

}  // namespace quenwick
