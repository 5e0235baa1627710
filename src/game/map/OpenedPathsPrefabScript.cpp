/*
 * Fills one captioned group with path cards, reusing the row's cards before cloning new ones and
 * hiding those left over.
 */
#include "game/map/OpenedPathsPrefabScript.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/book/TitleScript.h"
#include "game/map/PathNamePrefabScript.h"

namespace quenwick {

void OpenedPathsPrefabScript::SetPaths(const std::vector<int>& paths, const std::string& pathName, bool opened) {
  TitleScript::SetKey(PathName, pathName);
  std::size_t used = 0;
  if (PathsParent != nullptr) {
    for (int path : paths) {
      engine::Node* card = used < PathsParent->ChildCount() ? PathsParent->Child(used) : nullptr;
      if (card == nullptr) {
        // Without a prefab, the paths beyond the existing cards are dropped.
        if (PathPrefab == nullptr) break;
        card = PathPrefab->Clone(PathsParent);
      }
      ++used;
      if (auto* script = card->GetBehaviour<PathNamePrefabScript>()) script->SetPathName(path, opened);
    }
    for (std::size_t i = used; i < PathsParent->ChildCount(); ++i) PathsParent->Child(i)->SetActive(false);
  }
  // The panel hides groups it does not need, so a reused one has to show itself again.
  GetNode()->SetActive(true);
}

// A cloned group must point at its own caption and row, or filling it would change the group it
// was copied from.
void OpenedPathsPrefabScript::RemapReferences(const engine::CloneMap& map) {
  map.Remap(PathName);
  map.Remap(PathsParent);
  map.Remap(PathPrefab);
}

}  // namespace quenwick
