// Paths and the checkpoint: what the maps and a restart read back later.
#include <memory>

#include "core/rules/GameController.h"
#include "core/rules/RulesState.h"

namespace quenwick {

using namespace rules;

void GameController::OpenPath(int32_t path) {
  NodesV2* run = Run();
  if (!run || Contains(run->OpenedPaths, path)) return;
  const auto& paths = GameManager::PathsText;
  if (!paths) return;
  const auto found = paths->find(path);
  if (found == paths->end() || !found->second || !CheckStat(found->second->Conditions)) return;
  Ensure(run->OpenedPaths).push_back(path);
  if (GameManager::MapType == MapTypes::ChapterMap) {
    run->LastPath = path;
  } else {
    Ensure(run->NewOpenedPaths).push_back(path);
  }
}

void GameController::ClosePath(int32_t path) {
  NodesV2* run = Run();
  if (!run || !RemoveFirst(run->OpenedPaths, path)) return;
  if (GameManager::MapType != MapTypes::MovingPointsMap) return;
  // Opened and closed before the map could announce it: the map never hears of it.
  if (!RemoveFirst(run->NewOpenedPaths, path)) Ensure(run->NewClosedPaths).push_back(path);
}

void GameController::SetCheckpoint(int32_t parameterValue) {
  GameManager::IsCheckpoint = parameterValue == 1;
  if (!GameManager::IsCheckpoint) {
    GameManager::CheckpointEventNum = 0;
    return;
  }
  if (GameManager::CheckpointEventNum == GameManager::CurrentEventNum) return;
  GameManager::CheckpointEventNum = GameManager::CurrentEventNum;

  auto checkpoint = std::make_shared<NodesV2>();
  *checkpoint->Parameters = GameManager::Parameters;
  if (NodesV2* run = Run()) {
    if (run->Items) *checkpoint->Items = *run->Items;
    if (run->Skills) *checkpoint->Skills = *run->Skills;
    // Shared on purpose: progress made after the checkpoint survives a restart to it.
    checkpoint->StatsProgress = run->StatsProgress ? run->StatsProgress : (run->StatsProgress = NewIntIntMap());
  }
  SaveLoadScript::CheckpointNodes = std::move(checkpoint);
}

}  // namespace quenwick
