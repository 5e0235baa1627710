#pragma once

#include "core/state/GameManager.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

namespace engine {
class Button;
class Node;
}  // namespace engine

// The titles on their own, for stories without a book: every title page by
// page, earned ones with their picture and name, the others locked. Entries
// are copied from the template as a page first needs them, and reused.
class TitlePanel : public engine::Cloneable<TitlePanel> {
 public:
  explicit TitlePanel(ScreenServices& services) : _services(services) {}

  static constexpr int TITLES_ON_PAGE = 18;

  // Filled by the scene assembly.
  engine::Node* Grid = nullptr;
  // A TitleScript entry, kept outside the grid.
  engine::Node* EntryTemplate = nullptr;
  engine::Button* NextBtn = nullptr;
  engine::Button* PreviousBtn = nullptr;

  void NextButton();
  void PreviousButton();
  void ReturnButton();

  int Page() const { return _page; }
  int PagesCount() const { return _pagesCount; }
  States OldGameState() const { return _oldGameState; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayClick();
  void FillPage();

  States _oldGameState = States::Game;
  int _page = 1;
  int _pagesCount = 0;
  ScreenServices& _services;
};

}  // namespace quenwick
