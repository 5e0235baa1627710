#pragma once

#include <memory>

#include "core/l10n/Localize.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// Puts a Localize component on a node: it finds the node's text widget (a
// plain text first, else a rich text) and runs Localize's lifecycle at the
// engine's. The scene sets the key, case, prefix and postfix on Logic.
class LocalizeBehaviour : public engine::Cloneable<LocalizeBehaviour> {
 public:
  LocalizeBehaviour() = default;
  LocalizeBehaviour(const LocalizeBehaviour& other);

  // Where the font lists come from; the scene assembly hands them out.
  ScreenServices* Services = nullptr;
  Localize Logic;

 protected:
  void Awake() override;
  void Start() override { Logic.Start(); }
  void OnEnable() override { Logic.OnEnable(); }
  void FixedUpdate() override { Logic.FixedUpdate(); }

 private:
  std::unique_ptr<LocalizeTarget> _target;
};

}  // namespace quenwick
