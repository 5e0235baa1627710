#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

enum class SelectDirection : int;

// On a control: where the keys and a pad's stick go from it, skipping
// neighbours that cannot be used now. The pointer selects the control it is
// over, so mouse, keys and pad share one highlighted control.
class UINavi : public engine::Cloneable<UINavi>, public engine::PointerEnterHandler, public engine::PointerExitHandler {
 public:
  // Where the input actions come from; the scene assembly hands them out.
  ScreenServices* Services = nullptr;
  engine::Selectable* Up = nullptr;
  engine::Selectable* Down = nullptr;
  engine::Selectable* Left = nullptr;
  engine::Selectable* Right = nullptr;
  // Where to go instead when this control cannot be used.
  engine::Selectable* SelectedWhenNotInteractable = nullptr;
  // Whether transparent parts of the control's picture catch the pointer.
  bool AlphaIsInteractable = true;
  // Shown while this control is the selected one (a frame round it).
  engine::Node* Highlight = nullptr;
  // Whether the pointer over the control selects it. A control that shows
  // more on selection than on hover (a note at once rather than after a
  // moment) is only framed while the pointer is over it.
  bool PointerSelects = true;
  // Whether a push with nothing selected may select this control. Controls
  // beside a screen's own selection (the hero panel beside the cards) are
  // reached only by the way the screen leads into them.
  bool TakesFirstPush = true;

  void SetUp(engine::Selectable* control) { Up = control; }
  void SetDown(engine::Selectable* control) { Down = control; }
  void SetLeft(engine::Selectable* control) { Left = control; }
  void SetRight(engine::Selectable* control) { Right = control; }
  engine::Node* GetUp() const { return NodeOf(Up); }
  engine::Node* GetDown() const { return NodeOf(Down); }
  engine::Node* GetLeft() const { return NodeOf(Left); }
  engine::Node* GetRight() const { return NodeOf(Right); }

  engine::Selectable* Neighbour(quenwick::SelectDirection direction) const;
  // The first usable control from this one's neighbour in `direction` on,
  // passing unusable ones by their stand-in or their own neighbour that way;
  // null when the way runs out or comes round again.
  engine::Selectable* Walk(quenwick::SelectDirection direction) const;

  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  static engine::Node* NodeOf(const engine::Selectable* control) {
    return control != nullptr ? control->GetNode() : nullptr;
  }
  void ShowHighlight(bool shown);
  engine::Routine SelectAtEndOfFrame(engine::Node* target);
  bool _highlighted = false;
  bool _pointerOver = false;
};

}  // namespace quenwick
