#include "menus/level_menu.h"

#include "core/audio_manager.h"
#include "core/scene_transitioner.h"
#include "gameplay/play_session.h"
#include "menus/menu_buttons.h"

namespace purrkin {

void LevelMenu::ButtonClicked(int index) {
  if (!Enabled() || index < 0 || index > kBackIndex) return;
  DisableInteractableButtons();
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  SetEnabled(false);
  if (index == kBackIndex) {
    Vantrel::SceneTransitioner::Transition("MenuScene", 1, false);
    return;
  }
  purrkin::PlaySession::Current().SetWave(index);
  purrkin::PlaySession::Current().SetPractice(false);
  Vantrel::SceneTransitioner::Transition("MainScene", 1, true);
}

}  // namespace purrkin
