/*
 * Deactivates its own object, not just the component, on start.
 */
#include "menus/preload_objects.h"

#include "engine/scene/game_object.h"

namespace purrkin {

void PreloadObjects::OnStart() {
  gameObject().SetActive(false);
}

}  // namespace purrkin
