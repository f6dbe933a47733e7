/*
 * Turns a main menu choice into one scene change or a quit, switching the component off first so a
 * second choice does nothing.
 */
#include "menus/main_menu.h"

#include "core/audio_manager.h"
#include "core/scene_transitioner.h"
#include "engine/scene/application.h"
#include "menus/menu_buttons.h"

namespace purrkin {

void MainMenu::ButtonClicked(int index) {
  if (!Enabled() || index < 0 || index > 2) return;
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  SetEnabled(false);
  DisableInteractableButtons();
  // The range check above keeps the index inside these three entries; adding a scene means raising
  // that limit too.
  const char* scenes[] = {"LevelScene", "CreditsScene", "SettingsScene"};
  Vantrel::SceneTransitioner::Transition(scenes[index], 1, false);
}

void MainMenu::Quit() {
  if (!Enabled()) return;
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  SetEnabled(false);
  DisableInteractableButtons();
  engine::Application::Quit();
}

}  // namespace purrkin
