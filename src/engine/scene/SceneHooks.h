#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Math.h"

namespace quenwick::engine {

class Node;

// Interfaces the scene calls on behaviours while it lays out and draws; a
// behaviour takes part by also deriving from one of them.

struct DrawContext {
  // The product of every fade group above, 0..1.
  float Alpha = 1.0f;
  // What every mask above leaves visible, in screen pixels.
  bool Clipped = false;
  RectF Clip;
  // The resolution the subtree is drawn at, as a divisor of the screen's.
  int Reduction = 1;
};

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Draw(DrawList& list, const DrawContext& context) const = 0;
};

// Places the node's children (layout groups). Runs after the node itself is
// laid out and before its children are.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void ApplyLayout(Node& node) = 0;
};

// Decides the space a root node is laid out in (the canvas scaler).
class RootFrame {
 public:
  virtual ~RootFrame() = default;
  virtual void FrameRoot(Vec2 screenSize, RectF& parentRect, Affine& parentToScreen) = 0;
};

// Shows the subtree only inside a screen rectangle (masks of scrolling and
// rolling panels); pointers outside it do not reach the subtree either.
class Clipper {
 public:
  virtual ~Clipper() = default;
  virtual RectF ClipRect() const = 0;
};

// One alpha for a whole subtree, and whether pointers may reach into it.
class AlphaGroup {
 public:
  virtual ~AlphaGroup() = default;
  virtual float GroupAlpha() const = 0;
  virtual bool BlocksPointer() const { return true; }
  virtual bool GroupInteractable() const { return true; }
};

// Draws a subtree as one layer at a fraction of the screen's resolution,
// scaled up over what is under it: soft overlays (mist) whose detail would
// not show at full resolution cost a fraction of the pixels.
class ReducedLayer {
 public:
  virtual ~ReducedLayer() = default;
  // The divisor of the screen's resolution, 1 or more.
  virtual int Reduction() const = 0;
};

}  // namespace quenwick::engine
