#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace quenwick::engine {

class Graphic;

// How a control tints its target graphic in each state (multiplied in).
struct ColorBlock {
  Color Normal{1, 1, 1, 1};
  Color Highlighted{0.96f, 0.96f, 0.96f, 1};
  Color Pressed{0.78f, 0.78f, 0.78f, 1};
  Color Selected{0.96f, 0.96f, 0.96f, 1};
  Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable;

// Where pad and keyboard navigation goes from a control. Explicit neighbours
// are what the screens set; Automatic leaves the choice to the selection code.
struct SelectableNavigation {
  enum class Modes { None, Automatic, Explicit };
  Modes Mode = Modes::Automatic;
  Selectable* Up = nullptr;
  Selectable* Down = nullptr;
  Selectable* Left = nullptr;
  Selectable* Right = nullptr;
};

// A control the player can use: interactable or not, tinted by hover, press
// and disabled state, reachable by navigation.
class Selectable : public Behaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
 public:
  Graphic* TargetGraphic = nullptr;
  ColorBlock Colors;
  SelectableNavigation Navigation;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable itself and not silenced by a fade group above it.
  bool IsInteractable() const;
  bool Hovered() const { return _hovered; }
  bool Pressed() const { return _pressed; }
  // Shown as the pad's current control.
  bool Highlighted = false;

  // What Submit (Enter, the pad's south button) does on the selected control.
  virtual void OnSubmit() {}

  // Every control that is active and enabled, in the order they were enabled.
  static const std::vector<Selectable*>& AllSelectables() { return _all; }

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void RemapReferences(const CloneMap& map) override;

  void RefreshTint();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Selectable*> _all;
  bool _interactable = true;
  bool _hovered = false;
  bool _pressed = false;
};

}  // namespace quenwick::engine
