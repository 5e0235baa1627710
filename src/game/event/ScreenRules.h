#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/content/GameEvents.h"
#include "core/content/StatScript.h"
#include "core/rules/GameController.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

// Small shared look-ups of the event screen's behaviours over the game state.
namespace quenwick::screen {

inline std::shared_ptr<GameEvents> FindEvent(int32_t eventNum) {
  const auto& table = GameManager::GameEventsText;
  if (!table) return nullptr;
  const auto found = table->find(eventNum);
  return found == table->end() ? nullptr : found->second;
}

inline bool ListHas(const IntList& list, int32_t value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

inline bool HasItem(int32_t item) { return SaveLoadScript::Nodes && ListHas(SaveLoadScript::Nodes->Items, item); }
inline bool HasSkill(int32_t skill) { return SaveLoadScript::Nodes && ListHas(SaveLoadScript::Nodes->Skills, skill); }
inline bool HasTitle(int32_t title) {
  return SaveLoadScript::NodesData && ListHas(SaveLoadScript::NodesData->Titles, title);
}

inline bool HoldsKey(const EffectList& effects, int32_t key) {
  return std::any_of(effects.begin(), effects.end(), [key](const StatScript& effect) { return effect.Key == key; });
}

// After an effect list: the playlist is merged once when the list touched the music.
inline void MusicCheck(const EffectList& effects) {
  if (HoldsKey(effects, GameManager::STAT_REMOVE_ALL_MUSIC) || HoldsKey(effects, GameManager::STAT_ADD_MUSIC)) {
    GameController::MusicSort();
  }
}

inline void ApplyEffects(const EffectList& effects) {
  for (const StatScript& effect : effects) GameController::SetStat(effect.Key, effect.Value);
  MusicCheck(effects);
}

// Records a result as seen in the run and in the profile; battle results are never recorded.
inline void RecordSeenResult(int32_t resultNum) {
  if (!SaveLoadScript::Nodes || GameManager::BattleEventNum >= 1) return;
  auto& run = SaveLoadScript::Nodes->OpenedResults;
  if (ListHas(run, resultNum)) return;
  if (!run) run = NewIntList();
  run->push_back(resultNum);
  if (auto& profile = SaveLoadScript::NodesData) {
    if (!profile->OpenedResults) profile->OpenedResults = NewIntList();
    if (!ListHas(profile->OpenedResults, resultNum)) profile->OpenedResults->push_back(resultNum);
  }
}

inline bool Immortal() { return SaveLoadScript::Nodes && SaveLoadScript::Nodes->Immortal; }

inline std::string Num(int32_t value) { return std::to_string(value); }

// Puts the player's font (the profile's FontNum in the list) on a text; a
// number past the list leaves the text's font as it is.
inline void UsePlayersFont(const std::vector<std::string>& fonts, std::string& font) {
  const int fontNum = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->FontNum : 0;
  if (fontNum >= 0 && static_cast<size_t>(fontNum) < fonts.size()) font = fonts[static_cast<size_t>(fontNum)];
}

}  // namespace quenwick::screen
