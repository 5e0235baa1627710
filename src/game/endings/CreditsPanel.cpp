/*
 * Plays the credits page for a set time and lets the player cut it short. OnEnable takes over the
 * shared GameState, turns two menu actions off and starts CreditsTimer, while Update watches the
 * input beside it. The timer and the second press both end in Close, and OnDisable turns the
 * actions back on and sets the main menu's state, so the way out does not matter.
 */
#include "game/endings/CreditsPanel.h"

#include <functional>

#include "core/state/GameManager.h"
#include "engine/app/Ramp.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/ScreenFades.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace {

constexpr double FADE_IN_SECONDS = 1.5;
constexpr double SHOWN_SECONDS = 15.0;

// The page is read, not navigated: Navigate and Submit stay off meanwhile.
void EnableReading(QuenwickInputSystem* controls, bool enabled) {
  // Without an input system Update returns early too, and the timer alone closes the page.
  if (controls == nullptr) return;
  auto ui = controls->UI();
  for (engine::InputAction* action : {&ui.Navigate(), &ui.Submit()}) {
    if (enabled) {
      action->Enable();
    } else {
      action->Disable();
    }
  }
}

}  // namespace

void CreditsPanel::OnEnable() {
  EnableReading(_services.Controls(), false);
  if (Panel != nullptr) Panel->Alpha = 0.0f;
  // A press left over from an earlier showing would otherwise let the first press close the page.
  _escPressed = false;
  GameManager::GameState = States::Credits;
  if (Darkness != nullptr) Darkness->SetActive(_services.MainMenuShown());
  StartRoutine(CreditsTimer());
}

void CreditsPanel::OnDisable() {
  EnableReading(_services.Controls(), true);
  GameManager::GameState = States::MainMenu;
  _services.ReturnToMainMenu();
}

void CreditsPanel::Update() {
  QuenwickInputSystem* controls = _services.Controls();
  if (controls == nullptr) return;
  auto ui = controls->UI();
  // The click action passes every change through: its release is the same
  // click as its press, not a second one.
  if (!ui.Cancel().WasPerformedThisFrame() && !ui.Click().WasPressedThisFrame()) return;
  // Cancel and click in the same frame count as one press.
  if (!_escPressed) {
    _escPressed = true;
  } else {
    Close();
  }
}

void CreditsPanel::Close() { UIManager::CloseInterface(GetNode()); }

engine::Routine CreditsPanel::CreditsTimer() {
  engine::FadeGroup* panel = Panel;
  const std::function<void(float)> apply = [panel](float alpha) {
    if (panel != nullptr) panel->Alpha = alpha;
  };
  engine::Routine rise = engine::Ramp(FADE_IN_SECONDS, engine::RampDirection::Rising, apply);
  co_await std::move(rise);
  engine::Routine shown = ScreenFades::HoldSeconds(SHOWN_SECONDS);
  co_await std::move(shown);
  // Left alone, the page closes about 1.5 + 15 = 16.5 seconds after it was enabled.
  Close();
}

}  // namespace quenwick
