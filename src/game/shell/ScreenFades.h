#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Routine.h"
#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

namespace quenwick {

class GameCanvas;

namespace engine {
class FadeGroup;
}  // namespace engine

// The black overlay behind every large change of scene: fade to black, make
// the change while nothing shows, fade back; input is deaf the whole time.
// Also the two things shown over everything: the save icon and a short notice.
// Its routines run on the root canvas that owns it, whose screens it changes.
class ScreenFades {
 public:
  explicit ScreenFades(GameCanvas& canvas) : _canvas(canvas) {}

  // Filled by the scene assembly; a missing one is skipped.
  engine::Node* Darkness = nullptr;
  engine::Node* DarknessRandomEventText = nullptr;
  // Shown on the black when a stored game did not read.
  engine::Node* SaveDamagedText = nullptr;
  // The panel the notice sits on, shown and hidden with it, so it reads over
  // any screen; without one the text alone is.
  engine::Node* NoticePanel = nullptr;
  engine::Node* SaveGameIcon = nullptr;

  // A stored game (slot, or -1 for a fresh run) loaded on the black.
  void LoadGameWithDarkness(int saveNum);
  void DarknessRandomRoadEvent();
  void DarknessNewMap();
  void DarknessGoMap();
  void DarknessGameEnd();
  void DarknessBeforeEvent(float darknessTime, float delay, bool cardReset);
  void SaveGame();
  // A line for the player over everything for a few seconds: a save that
  // failed, a slot that does not read.
  void ShowNotice(const std::string& text);

  // A plain wait that counts from the fixed step it is started in, as the
  // ramps before it do.
  static engine::Routine HoldSeconds(double seconds);

 private:
  engine::FadeGroup* DarknessGroup() const;
  void SetDarkness(float alpha);
  engine::Routine Fade(float fadeIn, float fadeOut, bool roadText, std::function<engine::Routine()> darkPoint);
  engine::Routine LoadGameDarkPoint(int saveNum);
  engine::Routine RoadEventDarkPoint();
  engine::Routine NewMapDarkPoint();
  engine::Routine GoMapDarkPoint();
  engine::Routine GameEndDarkPoint();
  engine::Routine BeforeEventSequence(float darknessTime, float delay, bool cardReset);
  engine::Routine BeforeEventDarkPoint(float delay, bool cardReset);
  engine::Routine HideSaveDamaged(double seconds);

  GameCanvas& _canvas;
  engine::RoutineHandle _saveDamagedHide;
  // The pictures of a game laid out on the black, made before the black falls.
  std::vector<engine::Sprite> _preparing;
};

}  // namespace quenwick
