#pragma once

#include <memory>
#include <set>
#include <string>

#include "game/shell/PictureLookup.h"

namespace quenwick::testing {

// Pictures a downloaded bundle brings beside the built-in ones: a plain
// picture for each name given, none for any other. Installed as the root
// canvas's bundle, it is looked in after the built-in resources.
class BundlePictures : public PictureLookup {
 public:
  explicit BundlePictures(std::set<std::string> names) : _names(std::move(names)) {}
  engine::Sprite Find(const std::string& name) override {
    return _names.contains(name) ? engine::Picture::Solid(name, 4, 4, 0xffffffff) : nullptr;
  }

 private:
  std::set<std::string> _names;
};

}  // namespace quenwick::testing
