/*
 * Sets the time scale to 1 when its scene object starts.
 */
#include "menus/menu_controller.h"

#include "engine/scene/time.h"

namespace purrkin {

void MenuController::OnStart() {
  engine::Time::SetTimeScale(1);
}

}  // namespace purrkin
