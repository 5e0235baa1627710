#pragma once

#include <vector>

#include "engine/render/Picture.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

namespace engine {
class Image;
class Text;
}  // namespace engine

// One path's card in the opened-paths panel: its name over one of the
// story's open or closed path pictures, drawn at random, in a border that
// goes with the picture.
class PathNamePrefabScript : public engine::Cloneable<PathNamePrefabScript> {
 public:
  engine::Text* PathName = nullptr;
  engine::Image* Picture = nullptr;
  // May be absent.
  engine::Image* Border = nullptr;
  std::vector<engine::Sprite> OpenedPathSprites;
  std::vector<engine::Sprite> OpenedPathBorderSprites;
  std::vector<engine::Sprite> ClosedPathSprites;
  std::vector<engine::Sprite> ClosedPathBorderSprites;

  void SetPathName(int num, bool opened);

  int Num() const { return _num; }
  bool Opened() const { return _opened; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int _num = 0;
  bool _opened = true;
};

}  // namespace quenwick
