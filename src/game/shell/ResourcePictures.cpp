/*
 * Loads a named picture only when the mount that holds it is on this half's side; otherwise the
 * answer is null.
 */
#include "game/shell/ResourcePictures.h"

#include "engine/resources/Resources.h"

namespace quenwick {

engine::Sprite ResourcePictures::Find(const std::string& name) {
  const std::optional<std::string> where = engine::Resources::WhereIs("pictures/" + name + ".png");
  if (!where) return nullptr;
  // With no bundle mounted nothing counts as bundled, so the bundle half answers null for every
  // name.
  const bool inBundle = !_bundleArchive.empty() && *where == _bundleArchive;
  if (inBundle != _fromBundle) return nullptr;
  return engine::Resources::LoadPicture(name);
}

}  // namespace quenwick
