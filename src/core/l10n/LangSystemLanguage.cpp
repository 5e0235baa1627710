// The language-list half of LangSystem; the table loader lives with the content.
#include <algorithm>

#include "core/content/LangSystem.h"
#include "core/save/SaveLoadScript.h"

namespace quenwick {

void LangSystem::SetLanguage() {
  const auto& profile = SaveLoadScript::NodesData;
  if (!profile || !profile->Language) return;
  const auto found = std::find(_langArray.begin(), _langArray.end(), *profile->Language);
  if (found != _langArray.end()) _langIndex = static_cast<int32_t>(found - _langArray.begin()) + 1;
}

void LangSystem::SwitchButton(bool plus) {
  const auto count = static_cast<int32_t>(_langArray.size());
  if (count == 0) return;
  // An index left outside the list (a shorter table than before) re-enters it
  // at the nearest end instead of reading past it.
  if (plus) {
    _langIndex = (_langIndex >= count || _langIndex < 1) ? 1 : _langIndex + 1;
  } else {
    _langIndex = (_langIndex <= 1 || _langIndex > count) ? count : _langIndex - 1;
  }
  if (SaveLoadScript::NodesData) SaveLoadScript::NodesData->Language = _langArray[_langIndex - 1];
}

bool LangSystem::CheckLang(const std::string& lang) {
  return std::find(_langArray.begin(), _langArray.end(), lang) != _langArray.end();
}

}  // namespace quenwick
