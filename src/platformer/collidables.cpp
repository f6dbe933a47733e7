/*
 * Answers a PlatformerPhysics mover that asks how far it may enter an object, and passes its push
 * on. The push applies no limit of its own, so the distance has to be asked for first.
 */
#include "platformer/collidables.h"

#include "core/get_required_component.h"
#include "platformer/platformer_physics.h"

namespace Vantrel {

DefaultCollidable DefaultCollidable::_instance;

float OneWayPlatformCollidable::AllowedMovementInto(engine::GameObject&, Direction4 direction,
                                                    float collideDistance) {
  return direction == Direction4::Down ? 0 : collideDistance;
}

void MovementTransferCollidable::ConstructMovementTransferCollidable() {
  _physics = GetRequiredComponent<PlatformerPhysics>(*this);
}

float MovementTransferCollidable::AllowedMovementInto(engine::GameObject&, Direction4 direction,
                                                      float collideDistance) {
  // The pushed object probes its own way, so a row of them stops at the first solid thing; without
  // physics it is solid itself.
  return _physics ? _physics->AllowedMove(direction, collideDistance) : 0;
}

void MovementTransferCollidable::MovementInto(engine::GameObject&, Direction4 direction,
                                              float collideDistance) {
  if (_physics) _physics->ForceMove(direction, collideDistance);
}

}  // namespace Vantrel
