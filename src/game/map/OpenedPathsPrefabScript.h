#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace quenwick {

namespace engine {
class Node;
class Text;
}  // namespace engine

// One group of the opened-paths panel: a caption over a row of path cards.
class OpenedPathsPrefabScript : public engine::Cloneable<OpenedPathsPrefabScript> {
 public:
  engine::Text* PathName = nullptr;
  engine::Node* PathsParent = nullptr;
  // A PathNamePrefabScript card, kept outside the row.
  engine::Node* PathPrefab = nullptr;

  // Fills the row with a card per path, in order, reusing the cards it has.
  void SetPaths(const std::vector<int>& paths, const std::string& pathName, bool opened);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace quenwick
