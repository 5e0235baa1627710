#pragma once

#include "engine/render/Picture.h"

namespace quenwick {

// The system pointer in the game's painted look: shown while the mouse or a
// finger drives the interface, hidden while a pad does. Without a video
// system (tests, tools) only the flag is kept.
class PointerCursor {
 public:
  // The picture made into the system cursor, its click point at the top left.
  static void SetPicture(engine::Sprite picture);
  static const engine::Sprite& Picture() { return _picture; }

  static void Show(bool visible);
  static bool Visible() { return _visible; }

  // Lets the system cursor go (at shutdown, and between tests).
  static void Release();

 private:
  static void Apply();

  static inline engine::Sprite _picture;
  static inline bool _visible = true;
  static inline void* _cursor = nullptr;
};

}  // namespace quenwick
