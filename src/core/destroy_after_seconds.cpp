/*
 * Schedules one delayed Destroy at start; later changes to _time have no effect.
 */
#include "core/destroy_after_seconds.h"

#include "engine/scene/game_object.h"

namespace Vantrel {

void DestroyAfterSeconds::OnStart() {
  engine::GameObject::Destroy(&gameObject(), _time);
}

}  // namespace Vantrel
