#pragma once

#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// The event screen's book button remembers the last entry a gain pointed at,
// so the book opens there. Once the book is open the pointer has done its
// work: this lets the event screen forget it, however the book was opened
// (the button, the keys, the pad or a portrait).
class BookButtonScript : public engine::Cloneable<BookButtonScript> {
 public:
  explicit BookButtonScript(ScreenServices& services) : _services(services) {}

  void SetBookTabAndObjectNum();

 protected:
  void OnEnable() override { SetBookTabAndObjectNum(); }

 private:
  ScreenServices& _services;
};

}  // namespace quenwick
