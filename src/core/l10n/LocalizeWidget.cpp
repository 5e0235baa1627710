// The per-widget half of Localize: one text widget following the profile's
// language and font.
#include <cmath>

#include "core/l10n/Localize.h"
#include "core/l10n/TextCase.h"
#include "core/log/Log.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick {

// Must run before Start(): ApplyLanguage() writes back the font size remembered here. Upper-casing
// the key now lets SetLocalizationKey() compare like with like.
void Localize::Awake(LocalizeTarget* target) {
  LocalizeKey = ToUpperText(LocalizeKey);
  _target = target;
  if (_target != nullptr) _fontSize = _target->FontSize();
}

void Localize::Start() { ApplyLanguage(); }

void Localize::OnEnable() { CheckLanguage(); }

void Localize::FixedUpdate() { CheckLanguage(); }

// Compares the profile with the language and font last applied, so a fixed step without a change
// leaves the widget untouched.
void Localize::CheckLanguage() {
  const auto& profile = SaveLoadScript::NodesData;
  if (!profile) return;
  if (profile->Language.value_or(std::string()) != _lang || profile->FontNum != _fontNum) ApplyLanguage();
}

void Localize::ApplyLanguage() {
  const auto& profile = SaveLoadScript::NodesData;
  // Stored before SetText(), which reads `_lang`, and kept even if the lookup then fails;
  // otherwise each fixed step would try again and log the same error.
  _lang = profile ? profile->Language.value_or(std::string()) : std::string();
  _fontNum = profile ? profile->FontNum : 0;
  if (_target != nullptr) {
    _target->SetFont(_fontNum);
    // Starts from the size read in Awake(), not the widget's present one, so repeated calls cannot
    // shrink it; 18.7 gives 18 each time.
    _target->SetFontSize(static_cast<int>(std::trunc(_fontSize)));
  }
  SetText();
}

void Localize::SetLocalizationKey(const std::string& key) {
  const std::string upper = ToUpperText(key);
  if (upper == LocalizeKey) return;
  LocalizeKey = upper;
  SetText();
}

void Localize::SetText() {
  // Without a language there is nothing to look up, so the widget keeps its text and no error is
  // logged.
  if (_lang.empty()) return;
  if (LocalizeKey.empty()) {
    Log::Error(LocalizeKey + " ключ локализации пуст");
    return;
  }
  const auto& table = GameManager::LocalizeText;
  // With no table, `row` is a placeholder iterator; the `!table` test below must come first so
  // that it is never compared.
  const auto row = table ? table->find(LocalizeKey) : decltype(table->end()){};
  if (!table || row == table->end()) {
    Log::Error("В словаре нет ключа " + LocalizeKey);
    return;
  }
  const auto& texts = row->second;
  auto text = texts.find(_lang);
  if (text == texts.end()) {
    Log::Error("Для ключа локализации " + LocalizeKey + " нет перевода для языка " + _lang);
    // Unlike getLocalization(), a widget falls back to en_US, then ru_RU, after logging the gap.
    text = texts.find("en_US");
    if (text == texts.end()) text = texts.find("ru_RU");
    // Nothing to fall back on: the widget keeps what it showed.
    if (text == texts.end()) return;
  }
  std::string shown(text->second);
  // Case is applied before joining, so prefix and postfix keep their own.
  if (textStyle == TextStyle::Upper) shown = ToUpperText(shown);
  if (textStyle == TextStyle::Lower) shown = ToLowerText(shown);
  if (_target != nullptr) _target->SetText(prefix + shown + postfix);
}

}  // namespace quenwick
