#include "game/map/PathNamePrefabScript.h"

#include <random>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/book/TitleScript.h"

namespace quenwick {

namespace {
// The cards' pictures are only the look: they draw apart from the story.
std::minstd_rand& Dressing() {
  static std::minstd_rand random(7741);
  return random;
}
}  // namespace

void PathNamePrefabScript::SetPathName(int num, bool opened) {
  _num = num;
  _opened = opened;
  TitleScript::SetKey(PathName, "PATH_" + std::to_string(num));
  // A story without pictures of closed paths shows them as the open ones.
  const bool openSet = opened || ClosedPathSprites.empty();
  const std::vector<engine::Sprite>& pictures = openSet ? OpenedPathSprites : ClosedPathSprites;
  const std::vector<engine::Sprite>& borders = openSet ? OpenedPathBorderSprites : ClosedPathBorderSprites;
  const int k =
      pictures.empty() ? 0 : std::uniform_int_distribution<int>(0, static_cast<int>(pictures.size()) - 1)(Dressing());
  if (Picture != nullptr && !pictures.empty()) Picture->Picture = pictures[k];
  if (Border != nullptr) {
    engine::Sprite border;
    if (static_cast<std::size_t>(k) < borders.size()) {
      border = borders[k];
    } else if (!borders.empty()) {
      border = borders.front();
    }
    Border->Picture = border;
    Border->GetNode()->SetActive(border != nullptr);
  }
  GetNode()->SetActive(true);
}

void PathNamePrefabScript::RemapReferences(const engine::CloneMap& map) {
  map.Remap(PathName);
  map.Remap(Picture);
  map.Remap(Border);
}

}  // namespace quenwick
