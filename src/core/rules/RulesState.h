#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "core/save/RecordTypes.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick::rules {

// The running record, or null before a run exists.
inline NodesV2* Run() { return SaveLoadScript::Nodes.get(); }
inline GameHost* Host() { return GameManager::CanvasGame; }
// The event screen the host hands out, or null.
inline EventScreenHost* EventScreen() {
  GameHost* host = Host();
  return host ? host->EventScreen() : nullptr;
}

inline bool Contains(const IntList& list, int32_t value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

// Records read from old saves may lack a collection; a write gives them one.
template <class Handle>
typename Handle::element_type& Ensure(Handle& handle) {
  if (!handle) handle = std::make_shared<typename Handle::element_type>();
  return *handle;
}

inline bool AddIfAbsent(IntList& list, int32_t value) {
  if (Contains(list, value)) return false;
  Ensure(list).push_back(value);
  return true;
}

inline bool RemoveFirst(IntList& list, int32_t value) {
  if (!list) return false;
  const auto found = std::find(list->begin(), list->end(), value);
  if (found == list->end()) return false;
  list->erase(found);
  return true;
}

// Characteristic c is element c - 1 of the parameter list.
inline bool HasParameter(int32_t characteristic) {
  return characteristic >= 1 && characteristic <= static_cast<int32_t>(GameManager::Parameters.size());
}

inline std::shared_ptr<Characteristics> Definition(int32_t characteristic) {
  const auto& table = GameManager::CharacteristicsText;
  if (!table) return nullptr;
  const auto found = table->find(characteristic);
  return found == table->end() ? nullptr : found->second;
}

inline void BookNotice(BookTabs tab, int32_t num) {
  EventScreenHost* screen = EventScreen();
  if (!screen || !screen->BookButtonActive()) return;
  screen->SetBookTabAndObjectNum(static_cast<int>(tab), num);
  screen->BookButtonTrigger("NewRecord");
}

}  // namespace quenwick::rules
