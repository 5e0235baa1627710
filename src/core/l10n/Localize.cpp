/*
 * Looks up texts for the profile's language in the table held by GameManager. A failed lookup is
 * logged and also returned as a visible message, so callers cannot tell it from a text by testing
 * for an empty string. Keys are matched exactly as passed, with no change of case.
 */
#include "core/l10n/Localize.h"

#include "core/log/Log.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick {

namespace {

std::string ProfileLanguage() {
  const auto& profile = SaveLoadScript::NodesData;
  if (!profile || !profile->Language) return {};
  return *profile->Language;
}

}  // namespace

std::string Localize::getLocalization(const std::string& key) {
  const auto& table = GameManager::LocalizeText;
  // A table that is not loaded is reported like a missing key.
  if (table) {
    const auto row = table->find(key);
    if (row != table->end()) {
      const std::string language = ProfileLanguage();
      const auto text = row->second.find(language);
      if (text != row->second.end()) return std::string(text->second);
      Log::Error("!!! В локализации для ключа " + key + " нет языка " + language);
      return "!!! В локализации для ключа " + key + " нет языка " + language + " !!! ";
    }
  }
  Log::Error("!!! В локализации нет ключа " + key);
  return "!!! В локализации нет ключа " + key + " !!! ";
}

bool Localize::containsLocalizationKey(const std::string& key) {
  const auto& table = GameManager::LocalizeText;
  return table && table->contains(key);
}

}  // namespace quenwick
