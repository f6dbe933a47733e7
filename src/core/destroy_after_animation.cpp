/*
 * Finds the AnimatorManager once at creation, then polls it every update; if none was found, the
 * object is simply left alive.
 */
#include "core/destroy_after_animation.h"

#include "core/animator_manager.h"
#include "core/get_required_component.h"
#include "engine/scene/game_object.h"

namespace Vantrel {

void DestroyAfterAnimation::OnCreate() {
  _animatorManager = GetRequiredComponent<AnimatorManager>(gameObject());
}

void DestroyAfterAnimation::OnUpdate() {
  if (_animatorManager && _animatorManager->IsDone()) engine::GameObject::Destroy(&gameObject());
}

}  // namespace Vantrel
