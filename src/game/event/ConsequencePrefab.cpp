/*
 * Puts one entry into one of three looks by toggling the same few child nodes and rewriting their
 * text or picture. SetConsequence sets the base look: it brings the picture back, hides both
 * counters and lets the key choose icon, name and cross. SetCount only changes the texts on top of
 * that, so it belongs after SetConsequence, while SetMore needs no earlier call. Child references
 * may be null, and a missing part is passed over.
 */
#include "game/event/ConsequencePrefab.h"

#include <cstdlib>
#include <string>

#include "core/l10n/Localize.h"
#include "core/state/GameManager.h"
#include "engine/scene/Node.h"

namespace quenwick {

void ConsequencePrefab::RemapReferences(const engine::CloneMap& map) {
  map.Remap(ConsequenceImage);
  map.Remap(RedCross);
  map.Remap(ConsequenceText);
  map.Remap(CountText);
  map.Remap(MoreText);
}

namespace {

void ShowText(engine::Text* text, bool shown) {
  if (text != nullptr) text->GetNode()->SetActive(shown);
}

}  // namespace

// Swaps the name for the counter but leaves the picture, the cross and the entry's own visibility
// as they are.
void ConsequencePrefab::SetCount(int points) {
  if (CountText == nullptr) return;
  CountText->Content = "x " + std::to_string(points);
  ShowText(ConsequenceText, false);
  ShowText(CountText, true);
}

void ConsequencePrefab::SetMore(int entries) {
  if (ConsequenceImage != nullptr) ConsequenceImage->GetNode()->SetActive(false);
  if (RedCross != nullptr) RedCross->SetActive(false);
  ShowText(ConsequenceText, false);
  ShowText(CountText, false);
  if (MoreText != nullptr) {
    MoreText->Content = "+" + std::to_string(entries);
    ShowText(MoreText, true);
  }
  GetNode()->SetActive(true);
}

void ConsequencePrefab::SetConsequence(int key, int value) {
  ScreenServices& services = _services;
  auto setCross = [this](bool shown) {
    if (RedCross != nullptr) RedCross->SetActive(shown);
  };
  // The string parameter hides the outer int key inside this lambda.
  auto setName = [this, &services](const std::string& key) {
    if (ConsequenceText == nullptr) return;
    services.SetLocalizationKey(*ConsequenceText, key);
    ConsequenceText->GetNode()->SetActive(true);
  };
  // An entry reused from an earlier showing may have been a count or the "+N" one.
  if (ConsequenceImage != nullptr) ConsequenceImage->GetNode()->SetActive(true);
  ShowText(CountText, false);
  ShowText(MoreText, false);
  switch (key) {
    case GameManager::STAT_CHARACTERISTICS_ADD: {
      setCross(false);
      ShowText(ConsequenceText, false);
      // The thousands give the icon and the sign gives the set: 3000 takes index 2 of the add
      // icons, -2000 index 1 of the remove icons.
      const int index = std::abs(value / 1000) - 1;
      if (ConsequenceImage != nullptr) {
        ConsequenceImage->Picture =
            value <= 0 ? services.GetIconsCharacteristicsRemove(index) : services.GetIconsCharacteristicsAdd(index);
      }
      break;
    }
    case GameManager::STAT_ITEM_ADD:
    case GameManager::STAT_ITEM_REMOVE:
      // Gain and loss share the same name and icon; only the cross tells them apart.
      setCross(key == GameManager::STAT_ITEM_REMOVE);
      setName("ITEM_" + std::to_string(value));
      if (ConsequenceImage != nullptr) {
        ConsequenceImage->Picture = services.GetIconOrStub("ITEM_" + std::to_string(value));
      }
      break;
    case GameManager::STAT_SKILL_ADD:
    case GameManager::STAT_SKILL_REMOVE:
      setCross(key == GameManager::STAT_SKILL_REMOVE);
      setName("SKILL_" + std::to_string(value));
      if (ConsequenceImage != nullptr) {
        ConsequenceImage->Picture = services.GetIconOrStub("SKILL_" + std::to_string(value));
      }
      break;
    default:
      break;
  }
  GetNode()->SetActive(true);
}

}  // namespace quenwick
