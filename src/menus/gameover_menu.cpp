/*
 * Both actions shut the buttons, play the click and start a transition, to the play scene or to
 * the level select.
 */
#include "menus/gameover_menu.h"

#include "core/audio_manager.h"
#include "core/scene_transitioner.h"
#include "menus/menu_buttons.h"

namespace purrkin {

void GameoverMenu::Retry() {
  DisableInteractableButtons();
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  // The wave index is not touched here, so the one already set stays.
  Vantrel::SceneTransitioner::Transition("MainScene", 1, true);
}

void GameoverMenu::Exit() {
  DisableInteractableButtons();
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  Vantrel::SceneTransitioner::Transition("LevelScene", 1, true);
}

}  // namespace purrkin
