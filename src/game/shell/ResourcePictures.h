#pragma once

#include <string>

#include "game/shell/PictureLookup.h"

namespace quenwick {

// Pictures from the engine's search path, split into its two halves for the
// root canvas's lookup order: the built-in side (story folder and built
// assets) and the downloaded bundle. The engine searches all mounts at once,
// so each half asks where a picture was found and keeps to its own.
class ResourcePictures : public PictureLookup {
 public:
  // bundleArchive: the mounted bundle's name as the search path reports it
  // (empty while there is none).
  ResourcePictures(std::string bundleArchive, bool fromBundle)
      : _bundleArchive(std::move(bundleArchive)), _fromBundle(fromBundle) {}

  engine::Sprite Find(const std::string& name) override;

 private:
  std::string _bundleArchive;
  bool _fromBundle;
};

}  // namespace quenwick
