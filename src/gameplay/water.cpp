/*
 * Steps the water through idle, start, swirl, stop and back to idle. Swirling is read only in idle
 * and swirl, so a start or stop already running plays to its end before a change of the flag takes
 * effect.
 */
#include "gameplay/water.h"

#include "core/animator_manager.h"
#include "core/get_required_component.h"
#include "engine/scene/game_object.h"

namespace purrkin {

void Water::OnCreate() {
  _animatorManager = Vantrel::GetRequiredComponent<Vantrel::AnimatorManager>(gameObject());
  Swirling = false;
}

void Water::OnUpdate() {
  if (!_animatorManager) return;
  using Mode = Vantrel::AnimatorManager::TransitionMode;
  Vantrel::AnimatorManager& a = *_animatorManager;
  if (a.IsDone()) {
    if (a.State() == "water_start")
      a.Play("water_swirl", Mode::DontRepeat);
    else if (a.State() == "water_stop")
      a.Play("water_idle", Mode::DontRepeat);
  }
  if (Swirling) {
    if (a.State() == "water_idle") a.Play("water_start", Mode::DontRepeat);
  } else if (a.State() == "water_swirl") {
    a.Play("water_stop", Mode::DontRepeat);
  }
}

}  // namespace purrkin
