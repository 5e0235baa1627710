/*
 * Keeps the open interfaces in a vector whose last entry is the high one. Opening a new interface
 * appends it and records the frame number for OpenedThisFrame; closing one erases it and hides the
 * backdrop once fewer than two remain.
 */
#include "game/shell/UIManager.h"

#include <algorithm>

#include "engine/app/Time.h"

namespace quenwick {

void UIManager::OpenInterface(engine::Node* openedInterface) {
  if (openedInterface == nullptr) return;
  _openedFrame = engine::Time::FrameCount();
  openedInterface->SetActive(true);
  // Re-opening keeps the old place in the stack: it is not brought to the top.
  if (std::find(_allInterfaces.begin(), _allInterfaces.end(), openedInterface) == _allInterfaces.end()) {
    _allInterfaces.push_back(openedInterface);
  }
  if (_allInterfaces.size() < 2 || Backdrop == nullptr) return;
  // With the interface at 5 and the backdrop at 2, lifting the backdrop out drops the interface to
  // 4, so the backdrop goes in at 4. From 7 it goes in at 5, pushing the interface to 6.
  const std::size_t high = _allInterfaces.back()->SiblingIndex();
  const std::size_t backdrop = Backdrop->SiblingIndex();
  // Moving the backdrop from below shifts the high interface down by one.
  Backdrop->SetSiblingIndex(high < backdrop ? high : high - 1);
  Backdrop->SetActive(true);
}

void UIManager::CloseInterface(engine::Node* closedInterface) {
  if (closedInterface == nullptr) return;
  // Read before the erase, which would lose whether this was the last entry.
  const bool wasHigh = !_allInterfaces.empty() && _allInterfaces.back() == closedInterface;
  std::erase(_allInterfaces, closedInterface);
  if (Backdrop != nullptr) {
    if (_allInterfaces.size() < 2) {
      Backdrop->SetActive(false);
    } else if (wasHigh) {
      Backdrop->SetSiblingIndex(_allInterfaces.back()->SiblingIndex());
    }
  }
  closedInterface->SetActive(false);
}

void UIManager::CloseHighInterface() {
  if (_allInterfaces.empty()) return;
  CloseInterface(_allInterfaces.back());
}

bool UIManager::OpenedThisFrame() { return _openedFrame == engine::Time::FrameCount(); }

bool UIManager::CheckIsHighInterface(engine::Node* checkedInterface) {
  return !_allInterfaces.empty() && _allInterfaces.back() == checkedInterface;
}

void UIManager::ResetForTests() {
  Backdrop = nullptr;
  _allInterfaces.clear();
  _openedFrame = UINT64_MAX;
}

}  // namespace quenwick
