#include <cstdlib>

#include "engine/ui/LayoutGroup.h"
#include "game/event/ConsequencePrefab.h"
#include "game/event/ItemScript.h"
#include "game/event/ParameterPrefabScript.h"
#include "game/event/ScreenRules.h"
#include "game/event/UIScript.h"

namespace quenwick {

namespace {

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

// The lesser of the two the way the spacing rules want it: a spacing that is
// not a number (a full row of one icon) gives way to the bound.
float Lesser(float a, float b) { return a < b ? a : b; }

// Child `index` of the row, made from the template when the row is short.
engine::Node* IconAt(engine::Node* row, size_t index, engine::Node* prefab) {
  while (row->ChildCount() <= index) {
    if (prefab == nullptr) return nullptr;
    prefab->Clone(row)->SetActive(true);
  }
  return row->Child(index);
}

void HideFrom(engine::Node* row, size_t from) {
  for (size_t i = from; i < row->ChildCount(); ++i) row->Child(i)->SetActive(false);
}

void SetSpacing(engine::Node* row, float spacing) {
  if (auto* layout = row->GetBehaviour<engine::HorizontalLayoutGroup>()) layout->Spacing = spacing;
}

}  // namespace

void UIScript::UpdateParameters() {
  const auto& run = SaveLoadScript::Nodes;
  const auto& values = GameManager::Parameters;
  const float iconWidth = LifePrefab != nullptr ? LifePrefab->Rect.Size.X : 0.0f;
  const bool lifeMode = !run || !run->VisibleParameters || run->VisibleParameters->size() < 2;
  if (lifeMode) {
    Show(LifePanel, true);
    Show(ParametersPanel, false);
    if (LifePanel == nullptr) return;
    const int n = values.empty() ? 0 : values[0];
    for (int i = 0; i < n; ++i) {
      if (engine::Node* icon = IconAt(LifePanel, static_cast<size_t>(i), LifePrefab)) icon->SetActive(true);
    }
    HideFrom(LifePanel, static_cast<size_t>(n < 0 ? 0 : n));
    const float count = static_cast<float>(n);
    SetSpacing(LifePanel, Lesser((LifePanel->Rect.Size.X - iconWidth * count) / (count - 1.0f), 10.0f));
    return;
  }
  Show(LifePanel, false);
  Show(ParametersPanel, true);
  for (size_t i = 0; i < Parameters.size(); ++i) {
    engine::Node* row = Parameters[i];
    if (row == nullptr) continue;
    const int32_t k = static_cast<int32_t>(i) + 1;
    if (!screen::ListHas(run->VisibleParameters, k)) {
      row->SetActive(false);
      continue;
    }
    row->SetActive(true);
    int a = i < values.size() ? values[i] : 0;
    for (int j = 0; j < a; ++j) {
      engine::Node* icon = IconAt(row, static_cast<size_t>(j), LifePrefab);
      if (icon == nullptr) break;
      if (auto* script = icon->GetBehaviour<ParameterPrefabScript>()) script->SetIcon(static_cast<int>(i), true);
      icon->SetActive(true);
    }
    HideFrom(row, static_cast<size_t>(a < 0 ? 0 : a));
    const auto definition = GameManager::CharacteristicsText ? GameManager::CharacteristicsText->find(k)
                                                             : decltype(GameManager::CharacteristicsText->end()){};
    const bool death = GameManager::CharacteristicsText && definition != GameManager::CharacteristicsText->end() &&
                       definition->second->IsDeath != 0;
    if (a <= 0 && !death) {
      if (engine::Node* icon = IconAt(row, 0, LifePrefab)) {
        if (auto* script = icon->GetBehaviour<ParameterPrefabScript>()) script->SetIcon(static_cast<int>(i), false);
        icon->SetActive(true);
      }
      a = 1;
    }
    const float count = static_cast<float>(a);
    SetSpacing(row, Lesser((row->Rect.Size.X - iconWidth * count) / (count - 1.0f), -85.0f));
  }
}

void UIScript::FillStrip(engine::Node* strip, int num, bool item) {
  if (!GameManager::ItemsAndSkillsOnInterface || strip == nullptr) return;
  engine::Node* icon = nullptr;
  if (ItemsParent != nullptr && ItemsParent->ChildCount() > 0) {
    icon = ItemsParent->Child(0);
  } else if (ItemPrefab != nullptr) {
    icon = ItemPrefab->Clone(strip);
    icon->SetActive(true);
  }
  if (icon == nullptr) return;
  if (auto* script = icon->GetBehaviour<ItemScript>()) {
    if (item) {
      script->SetItem(num);
    } else {
      script->SetSkill(num);
    }
  }
  icon->SetParent(strip);
  if (!strip->ActiveSelf()) strip->SetActive(true);
}

void UIScript::EmptyStrip(engine::Node* strip, int num, bool all) {
  if (!GameManager::ItemsAndSkillsOnInterface || strip == nullptr) return;
  for (size_t i = 0; i < strip->ChildCount();) {
    engine::Node* icon = strip->Child(i);
    auto* script = icon->GetBehaviour<ItemScript>();
    if (all || (script != nullptr && script->GetNum() == num)) {
      if (ItemsParent != nullptr) {
        icon->SetParent(ItemsParent);
      } else {
        icon->SetActive(false);
        ++i;
      }
      if (!all) break;
    } else {
      ++i;
    }
  }
  if (strip->ChildCount() == 0) strip->SetActive(false);
}

void UIScript::AddItem(int num) { FillStrip(ItemsPanel, num, true); }
void UIScript::AddSkill(int num) { FillStrip(SkillsPanel, num, false); }
void UIScript::RemoveItem(int num) { EmptyStrip(ItemsPanel, num, false); }
void UIScript::RemoveSkill(int num) { EmptyStrip(SkillsPanel, num, false); }
void UIScript::RemoveAllItems() { EmptyStrip(ItemsPanel, 0, true); }
void UIScript::RemoveAllSkills() { EmptyStrip(SkillsPanel, 0, true); }

void UIScript::SetUsedItem(int type, int num) {
  if (UsedItemPanel == nullptr) return;
  UsedItemPanel->SetActive(false);
  std::string name = std::to_string(num);
  if (type == GameManager::STAT_ITEM_NEED || type == GameManager::STAT_ITEM_NO) {
    name = "ITEM_" + name;
  } else if (type == GameManager::STAT_SKILL_NEED || type == GameManager::STAT_SKILL_NO) {
    name = "SKILL_" + name;
  }
  if (UsedItem != nullptr) UsedItem->Picture = _services.GetSprite(name);
  UsedItemPanel->SetActive(true);
}

void UIScript::SetConsequencesPanel(bool active, const std::shared_ptr<GameEventsAnswerResults>& result) {
  if (ConsequencesPanel == nullptr) return;
  if (!active || !result || ConsequencesParent == nullptr) {
    ConsequencesPanel->SetActive(false);
    return;
  }
  size_t n = 0;
  auto fill = [this, &n](int key, int value) {
    engine::Node* entry = nullptr;
    if (n + 2 < ConsequencesParent->ChildCount()) {
      entry = ConsequencesParent->Child(n + 2);
    } else if (ConsequencePrefab != nullptr) {
      entry = ConsequencePrefab->Clone(ConsequencesParent);
    }
    if (entry != nullptr) {
      if (auto* script = entry->GetBehaviour<quenwick::ConsequencePrefab>()) script->SetConsequence(key, value);
      entry->SetActive(true);
    }
    ++n;
  };
  for (const StatScript& effect : result->Stats) {
    switch (effect.Key) {
      case GameManager::STAT_CHARACTERISTICS_ADD: {
        const int points = std::abs(effect.Value % 1000);
        for (int i = 0; i < points; ++i) fill(effect.Key, effect.Value);
        break;
      }
      case GameManager::STAT_ITEM_ADD:
      case GameManager::STAT_ITEM_REMOVE:
      case GameManager::STAT_SKILL_ADD:
      case GameManager::STAT_SKILL_REMOVE:
        fill(effect.Key, effect.Value);
        break;
      default:
        break;
    }
  }
  for (size_t i = n + 2; i < ConsequencesParent->ChildCount(); ++i) ConsequencesParent->Child(i)->SetActive(false);
  if (auto* grid = ConsequencesParent->GetBehaviour<engine::GridLayoutGroup>()) {
    grid->ConstraintCount = static_cast<int>(n < 5 ? n : 5);
  }
  ConsequencesPanel->SetActive(true);
}

}  // namespace quenwick
