/*
 * Puts a characteristic's gain or loss icon on the Image of its own node, and does nothing when
 * the node has none.
 */
#include "game/event/ParameterPrefabScript.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace quenwick {

void ParameterPrefabScript::SetIcon(int num, bool add) {
  auto* image = GetNode()->GetBehaviour<engine::Image>();
  if (image == nullptr) return;
  ScreenServices& services = _services;
  image->Picture = add ? services.GetIconsCharacteristicsAdd(num) : services.GetIconsCharacteristicsRemove(num);
}

}  // namespace quenwick
