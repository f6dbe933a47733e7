#include "gameplay/leave_confirm.h"

#include "core/audio_manager.h"
#include "engine/scene/game_object.h"

namespace purrkin {

void LeaveConfirm::Ask(std::function<void()> leave) {
  _leave = std::move(leave);
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  gameObject().SetActive(true);
}

void LeaveConfirm::Yes() {
  if (!Showing()) return;
  gameObject().SetActive(false);
  // Moved out first: leaving may start a scene change that destroys this component.
  std::function<void()> leave = std::move(_leave);
  _leave = nullptr;
  if (leave) leave();
}

void LeaveConfirm::No() {
  if (!Showing()) return;
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  _leave = nullptr;
  gameObject().SetActive(false);
}

bool LeaveConfirm::Showing() const {
  return gameObject().ActiveInHierarchy();
}

}  // namespace purrkin
