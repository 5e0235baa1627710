#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/event/ConsequencePrefab.h"
#include "game/event/ItemScript.h"
#include "game/event/ParameterPrefabScript.h"
#include "game/event/ScreenRules.h"
#include "game/event/UIScript.h"
#include "game/shell/UINavi.h"

namespace quenwick {

namespace {

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

// The row's "x N" label, kept as its last child so the layout puts it right
// after the shown icons; null for a row without one.
engine::Node* CountOf(engine::Node* row) {
  const size_t n = row->ChildCount();
  return n > 0 && row->Child(n - 1)->Name == UIScript::COUNT_NAME ? row->Child(n - 1) : nullptr;
}

size_t IconCount(engine::Node* row) { return row->ChildCount() - (CountOf(row) != nullptr ? 1 : 0); }

// Icon `index` of the row, made from the template when the row is short.
engine::Node* IconAt(engine::Node* row, size_t index, engine::Node* prefab) {
  while (IconCount(row) <= index) {
    if (prefab == nullptr) return nullptr;
    prefab->Clone(row)->SetActive(true);
    if (engine::Node* count = CountOf(row); count == nullptr && row->ChildCount() > 1) {
      // The clone went after the label: the label moves back to the end.
      engine::Node* label = row->Child(row->ChildCount() - 2);
      if (label->Name == UIScript::COUNT_NAME) label->SetSiblingIndex(row->ChildCount() - 1);
    }
  }
  return row->Child(index);
}

void HideFrom(engine::Node* row, size_t from) {
  for (size_t i = from; i < IconCount(row); ++i) row->Child(i)->SetActive(false);
}

void SetSpacing(engine::Node* row, float spacing) {
  if (auto* layout = row->GetBehaviour<engine::HorizontalLayoutGroup>()) layout->Spacing = spacing;
}

}  // namespace

int UIScript::IconsShown(int count, float rowWidth, float iconWidth) {
  if (count <= 0) return 0;
  const float pitch = iconWidth + HERO_ICON_GAP;
  const int fit = pitch > 0.0f ? std::max(1, static_cast<int>((rowWidth + HERO_ICON_GAP) / pitch)) : 1;
  if (count <= fit) return count;
  return std::max(1, fit - COUNT_PITCHES);
}

// Shows `count` icons of the row as far as they fit, the last one followed by
// "x N" for the points it stands for; never more icons than fit, whatever the
// count, so a huge value costs no more than a full row.
int UIScript::FillRow(engine::Node* row, int count, int characteristic, bool add) {
  const float iconWidth = LifePrefab != nullptr ? LifePrefab->Rect.Size.X : 0.0f;
  const int shown = IconsShown(count, row->Rect.Size.X, iconWidth);
  for (int i = 0; i < shown; ++i) {
    engine::Node* icon = IconAt(row, static_cast<size_t>(i), LifePrefab);
    if (icon == nullptr) break;
    if (characteristic >= 0) {
      if (auto* script = icon->GetBehaviour<ParameterPrefabScript>()) script->SetIcon(characteristic, add);
    }
    icon->SetActive(true);
  }
  HideFrom(row, static_cast<size_t>(shown));
  if (engine::Node* label = CountOf(row)) {
    const bool counted = shown < count;
    label->SetActive(counted);
    if (auto* text = label->GetBehaviour<engine::Text>(); text != nullptr && counted) {
      text->Content = "x " + std::to_string(static_cast<long long>(count) - shown + 1);
    }
  }
  SetSpacing(row, HERO_ICON_GAP);
  return shown;
}

void UIScript::UpdateParameters() {
  const auto& run = SaveLoadScript::Nodes;
  const auto& values = GameManager::Parameters;
  const bool lifeMode = !run || !run->VisibleParameters || run->VisibleParameters->size() < 2;
  if (lifeMode) {
    Show(LifePanel, true);
    Show(ParametersPanel, false);
    if (LifePanel == nullptr) return;
    FillRow(LifePanel, values.empty() ? 0 : values[0], -1, true);
    return;
  }
  Show(LifePanel, false);
  Show(ParametersPanel, true);
  int shownRows = 0;
  for (size_t i = 0; i < Parameters.size(); ++i) {
    engine::Node* row = Parameters[i];
    if (row == nullptr) continue;
    const int32_t k = static_cast<int32_t>(i) + 1;
    if (!screen::ListHas(run->VisibleParameters, k)) {
      row->SetActive(false);
      continue;
    }
    row->SetActive(true);
    // The shown rows follow one another: a hidden characteristic leaves no gap.
    row->Rect.AnchoredPosition.Y = static_cast<float>(shownRows++) * PARAMETER_ROW_PITCH;
    if (auto* navi = row->GetBehaviour<UINavi>(); navi != nullptr && navi->Highlight != nullptr) {
      if (navi->Highlight->Parent() == row->Parent()) navi->Highlight->Rect = row->Rect;
    }
    const int a = i < values.size() ? values[i] : 0;
    const auto definition = GameManager::CharacteristicsText ? GameManager::CharacteristicsText->find(k)
                                                             : decltype(GameManager::CharacteristicsText->end()){};
    const bool death = GameManager::CharacteristicsText && definition != GameManager::CharacteristicsText->end() &&
                       definition->second->IsDeath != 0;
    if (a <= 0 && !death) {
      // Nothing left: the loss icon marks the empty row.
      FillRow(row, 1, static_cast<int>(i), false);
    } else {
      FillRow(row, a, static_cast<int>(i), true);
    }
  }
}

// The strip's icons at their full size while they fit its width, and
// narrowed alike when more have been given than fit, so they never run out
// of the strip over the scroll beside it.
void UIScript::FitStrip(engine::Node* strip) const {
  if (strip == nullptr || ItemPrefab == nullptr) return;
  const auto* layout = strip->GetBehaviour<engine::HorizontalLayoutGroup>();
  const float gap = layout != nullptr ? layout->Spacing : 0.0f;
  std::vector<engine::Node*> icons;
  for (size_t i = 0; i < strip->ChildCount(); ++i) {
    if (strip->Child(i)->ActiveSelf()) icons.push_back(strip->Child(i));
  }
  if (icons.empty()) return;
  const float full = ItemPrefab->Rect.Size.X;
  const float count = static_cast<float>(icons.size());
  const float side = std::min(full, (strip->Rect.Size.X - gap * (count - 1)) / count);
  for (engine::Node* icon : icons) icon->Rect.Size = {side, side};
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
  FitStrip(strip);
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
  FitStrip(strip);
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
  if (UsedItem != nullptr) UsedItem->Picture = _services.GetIconOrStub(name);
  UsedItemPanel->SetActive(true);
}

void UIScript::SetConsequencesPanel(bool active, const std::shared_ptr<GameEventsAnswerResults>& result) {
  if (ConsequencesPanel == nullptr) return;
  if (!active || !result || ConsequencesParent == nullptr) {
    ConsequencesPanel->SetActive(false);
    return;
  }
  // What the panel lists, one line a change: a characteristic change with
  // its points, an item or skill with none.
  struct Change {
    int Key, Value, Points;
  };
  std::vector<Change> changes;
  for (const StatScript& effect : result->Stats) {
    switch (effect.Key) {
      case GameManager::STAT_CHARACTERISTICS_ADD:
        changes.push_back({effect.Key, effect.Value, std::abs(effect.Value % 1000)});
        break;
      case GameManager::STAT_ITEM_ADD:
      case GameManager::STAT_ITEM_REMOVE:
      case GameManager::STAT_SKILL_ADD:
      case GameManager::STAT_SKILL_REMOVE:
        changes.push_back({effect.Key, effect.Value, 0});
        break;
      default:
        break;
    }
  }
  // One icon a point while they stay few; past that the last icon of a
  // change is labelled "x N" for the points it stands for, as on the result
  // face. When even that runs past what the panel holds, each change takes
  // one icon with its count; and past that the last entry says how many more
  // there are, so no result ever runs over the panel.
  const auto iconsOf = [](const Change& change, bool compact) {
    if (change.Key != GameManager::STAT_CHARACTERISTICS_ADD) return 1;
    if (compact) return std::min(change.Points, 1);
    return change.Points <= CONSEQUENCE_POINTS_LISTED ? change.Points : CONSEQUENCE_ICONS_MAX;
  };
  const auto entriesFor = [&changes, &iconsOf](bool compact) {
    int total = 0;
    for (const Change& change : changes) total += iconsOf(change, compact);
    return total;
  };
  constexpr int capacity = CONSEQUENCE_COLUMNS * CONSEQUENCE_ROWS_MAX;
  const bool compact = entriesFor(false) > capacity;
  const int wanted = entriesFor(compact);
  const int listed = wanted > capacity ? capacity - 1 : wanted;

  size_t n = 0;
  auto fill = [this, &n]() -> quenwick::ConsequencePrefab* {
    engine::Node* entry = nullptr;
    if (n + 2 < ConsequencesParent->ChildCount()) {
      entry = ConsequencesParent->Child(n + 2);
    } else if (ConsequencePrefab != nullptr) {
      entry = ConsequencePrefab->Clone(ConsequencesParent);
    }
    if (entry == nullptr) return nullptr;
    ++n;
    entry->SetActive(true);
    return entry->GetBehaviour<quenwick::ConsequencePrefab>();
  };
  int placed = 0;
  for (const Change& change : changes) {
    const int icons = iconsOf(change, compact);
    quenwick::ConsequencePrefab* last = nullptr;
    for (int i = 0; i < icons && placed < listed; ++i, ++placed) {
      last = fill();
      if (last != nullptr) last->SetConsequence(change.Key, change.Value);
    }
    if (last != nullptr && change.Points > icons) last->SetCount(change.Points - icons + 1);
  }
  if (wanted > listed) {
    if (quenwick::ConsequencePrefab* more = fill()) more->SetMore(wanted - listed);
  }
  for (size_t i = n + 2; i < ConsequencesParent->ChildCount(); ++i) ConsequencesParent->Child(i)->SetActive(false);
  const int entries = static_cast<int>(n);
  if (auto* grid = ConsequencesParent->GetBehaviour<engine::GridLayoutGroup>()) {
    grid->ConstraintCount = std::clamp(entries, 1, CONSEQUENCE_COLUMNS);
  }
  _consequenceRows = std::max(1, (entries + CONSEQUENCE_COLUMNS - 1) / CONSEQUENCE_COLUMNS);
  ConsequencesPanel->SetActive(true);
}

}  // namespace quenwick
