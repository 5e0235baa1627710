#include "game/event/ParameterPrefabScript.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/event/EventScreenServices.h"

namespace quenwick {

void ParameterPrefabScript::SetIcon(int num, bool add) {
  auto* image = GetNode()->GetBehaviour<engine::Image>();
  if (image == nullptr) return;
  auto& services = EventScreenServices::Current();
  image->Picture = add ? services.GetIconsCharacteristicsAdd(num) : services.GetIconsCharacteristicsRemove(num);
}

}  // namespace quenwick
