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

namespace {

// One entry the consequences panel will show: a characteristic icon (with the
// count of points it stands for, past one), an item or skill with its name,
// or the "+N" of entries left out.
struct PlannedEntry {
  int Key = 0, Value = 0;
  int Count = 0;
  int More = 0;
  int Cells = 1;
};

// The rows entries take when each row holds `columns` cells and an entry
// never straddles two.
int RowsOf(const std::vector<PlannedEntry>& entries, int columns) {
  int rows = 0, used = columns;
  for (const PlannedEntry& entry : entries) {
    if (used + entry.Cells > columns) {
      ++rows;
      used = 0;
    }
    used += entry.Cells;
  }
  return rows;
}

}  // namespace

void UIScript::SetConsequencesPanel(bool active, const std::shared_ptr<GameEventsAnswerResults>& result) {
  if (ConsequencesPanel == nullptr) return;
  if (!active || !result || ConsequencesParent == nullptr) {
    ConsequencesPanel->SetActive(false);
    return;
  }
  // One icon a point while they stay few; past that the last icon of a
  // change is labelled "x N" for the points it stands for, as on the result
  // face. A named entry is two cells wide, so its name can be read. When the
  // list runs past the panel's rows, each change takes one icon with its
  // count; and past that the last entry says how many more there are, so no
  // result ever runs over the panel.
  const auto plan = [&result](bool compact) {
    std::vector<PlannedEntry> entries;
    for (const StatScript& effect : result->Stats) {
      switch (effect.Key) {
        case GameManager::STAT_CHARACTERISTICS_ADD: {
          const int points = std::abs(effect.Value % 1000);
          const int icons = compact                               ? std::min(points, 1)
                            : points <= CONSEQUENCE_POINTS_LISTED ? points
                                                                  : CONSEQUENCE_ICONS_MAX;
          for (int i = 0; i < icons; ++i) entries.push_back({effect.Key, effect.Value});
          if (icons > 0 && points > icons) entries.back().Count = points - icons + 1;
          break;
        }
        case GameManager::STAT_ITEM_ADD:
        case GameManager::STAT_ITEM_REMOVE:
        case GameManager::STAT_SKILL_ADD:
        case GameManager::STAT_SKILL_REMOVE:
          entries.push_back({effect.Key, effect.Value, 0, 0, CONSEQUENCE_NAMED_CELLS});
          break;
        default:
          break;
      }
    }
    return entries;
  };
  std::vector<PlannedEntry> planned = plan(false);
  if (RowsOf(planned, CONSEQUENCE_COLUMNS) > CONSEQUENCE_ROWS_MAX) planned = plan(true);
  if (RowsOf(planned, CONSEQUENCE_COLUMNS) > CONSEQUENCE_ROWS_MAX) {
    PlannedEntry more;
    while (!planned.empty()) {
      planned.pop_back();
      ++more.More;
      planned.push_back(more);
      const bool fits = RowsOf(planned, CONSEQUENCE_COLUMNS) <= CONSEQUENCE_ROWS_MAX;
      planned.pop_back();
      if (fits) break;
    }
    planned.push_back(more);
  }

  // Rows of cells, each row centred in the panel, top to bottom.
  const engine::Vec2 cell = ConsequencePrefab != nullptr ? ConsequencePrefab->Rect.Size : engine::Vec2{1, 1};
  const float width = ConsequencesParent->Rect.Size.X;
  std::vector<int> rowCells;
  for (const PlannedEntry& entry : planned) {
    if (rowCells.empty() || rowCells.back() + entry.Cells > CONSEQUENCE_COLUMNS) rowCells.push_back(0);
    rowCells.back() += entry.Cells;
  }
  size_t n = 0;
  size_t row = 0;
  int used = 0;
  for (const PlannedEntry& want : planned) {
    if (used + want.Cells > CONSEQUENCE_COLUMNS) {
      ++row;
      used = 0;
    }
    engine::Node* node = nullptr;
    if (n + 2 < ConsequencesParent->ChildCount()) {
      node = ConsequencesParent->Child(n + 2);
    } else if (ConsequencePrefab != nullptr) {
      node = ConsequencePrefab->Clone(ConsequencesParent);
    }
    if (node == nullptr) break;
    ++n;
    const float left = (width - static_cast<float>(rowCells[row]) * cell.X) / 2;
    node->Rect.Place({left + static_cast<float>(used) * cell.X, static_cast<float>(row) * cell.Y},
                     {static_cast<float>(want.Cells) * cell.X, cell.Y});
    used += want.Cells;
    node->SetActive(true);
    auto* entry = node->GetBehaviour<quenwick::ConsequencePrefab>();
    if (entry == nullptr) continue;
    if (want.More > 0) {
      entry->SetMore(want.More);
      continue;
    }
    entry->SetConsequence(want.Key, want.Value);
    if (want.Count > 0) entry->SetCount(want.Count);
  }
  for (size_t i = n + 2; i < ConsequencesParent->ChildCount(); ++i) ConsequencesParent->Child(i)->SetActive(false);
  _consequenceRows = std::max(1, static_cast<int>(rowCells.size()));
  ConsequencesPanel->SetActive(true);
}

}  // namespace quenwick
