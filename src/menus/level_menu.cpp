/*
 * Acts on presses in the level select. A playable index goes into the shared PlaySession before
 * MainScene is asked for, while a shut one only raises a notice that OnUpdate counts down and
 * hides.
 */
#include "menus/level_menu.h"

#include <fmt/format.h>

#include "core/audio_manager.h"
#include "core/scene_transitioner.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "gameplay/game_controller.h"
#include "gameplay/play_session.h"
#include "menus/menu_buttons.h"

namespace purrkin {

void LevelMenu::ButtonClicked(int index) {
  // The component's own enabled flag is the latch: it goes off below, so a second press finds it
  // off and returns here.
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

void LevelMenu::ShowLockedNotice(int index) {
  if (!Notice || index <= 0) return;
  Vantrel::AudioManager::PlaySound("Sfx/wood1", 1);
  // Index counts from 0, so it equals the number of the wave before it: index 3 is the fourth wave
  // and asks for wave 3.
  Notice->SetText(fmt::format("Clear wave {0} to unlock", index));
  Notice->gameObject().SetActive(true);
  // A second press while the notice shows starts the full time again.
  _noticeLeft = kNoticeSeconds;
}

std::string LevelMenu::NoticeText() const {
  return Notice && Notice->gameObject().ActiveInHierarchy() ? Notice->GetText() : std::string();
}

// The level select switches itself off once a wave is picked; the notice still times out.
void LevelMenu::OnUpdate() {
  if (_noticeLeft <= 0) return;
  _noticeLeft -= engine::Time::RealDeltaTime();
  if (_noticeLeft <= 0 && Notice) Notice->gameObject().SetActive(false);
}

}  // namespace purrkin
