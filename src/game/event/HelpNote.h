#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneHooks.h"
#include "engine/ui/Text.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// The parchment note that names what the player points at, holds or selects
// on the hero panel: the name over its description (where the story has
// one), beside the control and inside the screen. It sits on a layer over the
// screen, which it lays out: the note is sized to its text, at most MAX_W
// wide, and opens on the side of the control where it covers least of what
// the player reads meanwhile (the speaker, the event's text, the cards),
// taking a narrower shape when that fits beside it and the widest does not.
class HelpNote : public engine::Cloneable<HelpNote>, public engine::LayoutController {
 public:
  engine::Node* Note = nullptr;
  engine::Text* Name = nullptr;
  engine::Text* Description = nullptr;
  // Where the player's font comes from; the texts keep their own without it.
  ScreenServices* Services = nullptr;
  // What the note keeps off while it is shown; a hidden one does not count.
  std::vector<const engine::Node*> KeepClear;

  // At the 1920x1080 reference (the name at 28 px, the description at 24).
  static constexpr float MAX_W = 480.0f;
  static constexpr float MIN_W = 160.0f;
  static constexpr float PAD = 22.0f;
  static constexpr float GAP = 6.0f;
  static constexpr float MARGIN = 8.0f;
  // The narrowest shape tried to fit beside the control: some words a line.
  static constexpr float NARROWEST = 260.0f;
  static constexpr float NARROWER_BY = 60.0f;

  // Shows the note for `owner` with the texts of these keys; nothing when the
  // story has no text for the name.
  void Show(const engine::Node& owner, const std::string& nameKey, const std::string& descriptionKey);
  // Puts the note away if it is `owner`'s.
  void Hide(const engine::Node& owner);
  bool ShownFor(const engine::Node& owner) const;

  void ApplyLayout(engine::Node& node) override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // One shape the note may take: its size, the width its texts were measured
  // in and the name's height there.
  struct Shape {
    engine::Vec2 Size;
    float Inner = 0.0f;
    float NameHeight = 0.0f;
  };
  // The shapes for the texts shown now, widest first; measured once per text.
  const std::vector<Shape>& Shapes();
  Shape Measure(float inner) const;

  const engine::Node* _owner = nullptr;
  std::vector<Shape> _shapes;
  std::string _shapesFor;
};

}  // namespace quenwick
