/*
 * Searches the current world for buttons and disables the interactable ones; the rest are left as
 * they are.
 */
#include "menus/menu_buttons.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace purrkin {

void DisableInteractableButtons() {
  for (engine::Button* button : engine::World::Current().FindObjectsOfType<engine::Button>())
    if (button->Interactable()) button->SetEnabled(false);
}

}  // namespace purrkin
