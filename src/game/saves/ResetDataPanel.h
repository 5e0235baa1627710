#pragma once

#include "core/state/GameManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Toggle.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// Forgets, on the player's word, the titles earned and the marks on results
// already seen; runs and their saves are left alone.
class ResetDataPanel : public engine::Cloneable<ResetDataPanel> {
 public:
  explicit ResetDataPanel(ScreenServices& services) : _services(services) {}

  engine::Toggle* TitleResetToggle = nullptr;
  engine::Toggle* MarkedCardResetToggle = nullptr;

  void ResetButton();
  void CancelButton();

  States OldGameState() const { return _oldGameState; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayClick() const;
  void ResetTitles();
  void ResetMarkedCards();
  States _oldGameState = States::Menu;
  ScreenServices& _services;
};

}  // namespace quenwick
