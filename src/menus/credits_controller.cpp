/*
 * Leaves the credits for the menu scene, shutting the buttons before the click sounds and the
 * transition starts.
 */
#include "menus/credits_controller.h"

#include "core/audio_manager.h"
#include "core/scene_transitioner.h"
#include "menus/menu_buttons.h"

namespace purrkin {

void CreditsController::Back() {
  DisableInteractableButtons();
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  SetEnabled(false);
  Vantrel::SceneTransitioner::Transition("MenuScene", 1, false);
}

}  // namespace purrkin
