/*
 * Builds the directional links between the hero panel's rows and its item and skill strips, and
 * moves the selection in and out of them. Rows, Items and Skills gather what is visible at the
 * time of the call, and Link wires those lists together from their positions on the screen. Links
 * are not kept up to date by themselves, so Link has to run again once the shown controls or their
 * places change. The remaining methods ask the event system what is selected and act only if it
 * belongs to this panel.
 */
#include "game/event/HeroPanelNavigation.h"

#include <cmath>
#include <limits>

#include "core/state/GameManager.h"
#include "engine/ui/EventSystem.h"
#include "game/event/UIScript.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UINavi.h"

namespace quenwick {

namespace {

UINavi* NaviOf(engine::Node* node) { return node != nullptr ? node->GetBehaviour<UINavi>() : nullptr; }

engine::Selectable* ControlOf(engine::Node* node) {
  return node != nullptr ? node->GetBehaviour<engine::Selectable>() : nullptr;
}

bool Reachable(const engine::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }

// Keeps child order, which Link takes as the order from left to right. A hidden strip gives an
// empty list.
std::vector<engine::Node*> ShownIcons(engine::Node* strip) {
  std::vector<engine::Node*> icons;
  if (!Reachable(strip)) return icons;
  for (std::size_t i = 0; i < strip->ChildCount(); ++i) {
    engine::Node* icon = strip->Child(i);
    if (Reachable(icon) && NaviOf(icon) != nullptr) icons.push_back(icon);
  }
  return icons;
}

// The middle of a control on the screen, as last laid out.
engine::Vec2 CentreOf(const engine::Node& node) {
  const engine::RectLayout& at = node.Layout();
  return at.ToScreen.Apply({at.Local.X + at.Local.W / 2, at.Local.Y + at.Local.H / 2});
}

// Of `among`, the one nearest `from` along one axis: the way across from a
// strip to the rows, or between the two strips, lands level with where it left.
engine::Node* Nearest(const engine::Node& from, const std::vector<engine::Node*>& among, bool alongY) {
  engine::Node* best = nullptr;
  float distance = std::numeric_limits<float>::max();
  const engine::Vec2 at = CentreOf(from);
  for (engine::Node* node : among) {
    const engine::Vec2 there = CentreOf(*node);
    // Only one axis counts: for an icon at height 150 and rows at 100 and 160, the row at 160 wins
    // however far away it is sideways. An empty list yields null, and a tie goes to the earlier
    // node.
    const float d = std::abs(alongY ? there.Y - at.Y : there.X - at.X);
    if (d < distance) {
      distance = d;
      best = node;
    }
  }
  return best;
}

// All four directions are written, null included, so no link from an earlier layout survives.
void Lay(engine::Node* node, engine::Node* up, engine::Node* down, engine::Node* left, engine::Node* right) {
  UINavi* navi = NaviOf(node);
  if (navi == nullptr) return;
  navi->SetUp(ControlOf(up));
  navi->SetDown(ControlOf(down));
  navi->SetLeft(ControlOf(left));
  navi->SetRight(ControlOf(right));
}

template <class List>
engine::Node* At(const List& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

}  // namespace

// The life panel comes first when it is shown, and the order matters: Link chains neighbours in it
// and Enter selects the front.
std::vector<engine::Node*> HeroPanelNavigation::Rows() const {
  std::vector<engine::Node*> rows;
  if (Reachable(_ui.LifePanel) && NaviOf(_ui.LifePanel) != nullptr) rows.push_back(_ui.LifePanel);
  for (engine::Node* row : _ui.Parameters) {
    if (Reachable(row) && NaviOf(row) != nullptr) rows.push_back(row);
  }
  return rows;
}

std::vector<engine::Node*> HeroPanelNavigation::Items() const { return ShownIcons(_ui.ItemsPanel); }

std::vector<engine::Node*> HeroPanelNavigation::Skills() const { return ShownIcons(_ui.SkillsPanel); }

// Rows are matched by identity even while hidden, so a selection left on a control that has just
// vanished still counts as the panel's.
bool HeroPanelNavigation::IsControl(const engine::Node* node) const {
  if (node == nullptr) return false;
  if (node == _ui.LifePanel) return true;
  for (const engine::Node* row : _ui.Parameters) {
    if (node == row) return true;
  }
  const engine::Node* parent = node->Parent();
  // An icon given back to the pool was on a strip a moment ago.
  return parent != nullptr && (parent == _ui.ItemsPanel || parent == _ui.SkillsPanel || parent == _ui.ItemsParent) &&
         NaviOf(const_cast<engine::Node*>(node)) != nullptr;
}

bool HeroPanelNavigation::Selected() const {
  const auto* events = engine::EventSystem::Current();
  return events != nullptr && IsControl(events->Selected());
}

// Stricter than Selected: the selected control must also still be usable.
bool HeroPanelNavigation::Holds() const {
  const auto* events = engine::EventSystem::Current();
  return events != nullptr && IsControl(events->Selected()) && !SelectOnInput::Unusable(events->Selected());
}

void HeroPanelNavigation::Link() const {
  const std::vector<engine::Node*> rows = Rows(), items = Items(), skills = Skills();
  // Every row leads right to the same icon, the first item or, without items, the first skill.
  // With both strips empty the way right is closed.
  engine::Node* intoStrips = !items.empty() ? items.front() : At(skills, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Lay(rows[i], i > 0 ? rows[i - 1] : nullptr, At(rows, i + 1), nullptr, intoStrips);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Only the first icon of a strip leads back to the rows, to the one level with it; the others
    // step to the icon before.
    engine::Node* left = i > 0 ? items[i - 1] : Nearest(*items[i], rows, true);
    // Items lie above skills, so down goes to the skill nearest sideways, or nowhere when no skill
    // is shown.
    Lay(items[i], nullptr, Nearest(*items[i], skills, false), left, At(items, i + 1));
  }
  for (std::size_t i = 0; i < skills.size(); ++i) {
    engine::Node* left = i > 0 ? skills[i - 1] : Nearest(*skills[i], rows, true);
    Lay(skills[i], Nearest(*skills[i], items, false), nullptr, left, At(skills, i + 1));
  }
}

// Returns false and leaves the selection alone when there is no event system or no row to land on.
bool HeroPanelNavigation::Enter() const {
  auto* events = engine::EventSystem::Current();
  const std::vector<engine::Node*> rows = Rows();
  if (events == nullptr || rows.empty()) return false;
  // Linking comes before selecting, so the first step away already follows the current rows and
  // icons.
  Link();
  events->SetSelected(rows.front());
  // The push that came in is spent: holding it does not walk on.
  GameManager::MenuMoving = true;
  return true;
}

void HeroPanelNavigation::Leave() const {
  auto* events = engine::EventSystem::Current();
  // A selection elsewhere on the screen is left untouched.
  if (events != nullptr && IsControl(events->Selected())) events->SetSelected(nullptr);
}

bool HeroPanelNavigation::AtBottom() const {
  const auto* events = engine::EventSystem::Current();
  if (events == nullptr || !IsControl(events->Selected())) return false;
  const UINavi* navi = NaviOf(events->Selected());
  // A control without navigation counts as the bottom too, since there is no way down from it.
  return navi == nullptr || navi->Walk(SelectDirection::Down) == nullptr;
}

}  // namespace quenwick
