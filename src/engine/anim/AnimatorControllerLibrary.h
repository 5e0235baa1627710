#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace quenwick::engine {

// Animator descriptions by name ("Card" is anim/Card.json), each read and
// parsed once. A missing or broken one is logged once and answers null.
class AnimatorControllerLibrary {
 public:
  using Reader = std::function<std::optional<std::string>(const std::string& path)>;

  // Without a reader, files come from the resources' search path.
  explicit AnimatorControllerLibrary(Reader reader = {});

  std::shared_ptr<const AnimatorController> Get(const std::string& name);

  static std::string PathOf(const std::string& name) { return "anim/" + name + ".json"; }

 private:
  Reader _reader;
  std::map<std::string, std::shared_ptr<const AnimatorController>> _loaded;
};

}  // namespace quenwick::engine
