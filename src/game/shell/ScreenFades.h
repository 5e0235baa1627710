#pragma once

#include <functional>
#include <memory>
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
// Fades may overlap (a road event whose event asks for a dark pause): each
// holds the black at its own depth, the overlay shows the darkest of them, and
// the controls come back when the last one has cleared.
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
  // One running fade's share of the black.
  struct Hold {
    float Alpha = 0.0f;
    bool RoadText = false;
  };

  engine::FadeGroup* DarknessGroup() const;
  std::shared_ptr<Hold> TakeHold(bool roadText);
  // Shows what the running fades hold together: the darkest black, the road
  // text while a road fade holds, and the controls deaf while any does.
  void ShowHolds();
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
  // The fades under way; a fade's routine owns its hold, so one that is
  // stopped lets go of the black with it.
  std::vector<std::weak_ptr<Hold>> _holds;
  engine::RoutineHandle _saveDamagedHide;
  // The pictures of a game laid out on the black, made before the black falls.
  std::vector<engine::Sprite> _preparing;
};

}  // namespace quenwick
