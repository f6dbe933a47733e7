/*
 * Enable, disable and destroy callbacks move a component in and out of the active physics world; a
 * null _world makes leaving or rebuilding do nothing.
 */
#include "engine/physics/physics_component.h"

#include "engine/physics/detail/physics_world.h"

namespace engine {

void PhysicsComponent::OnEnable() {
  EnterWorld(PhysicsWorld::Current());
}

void PhysicsComponent::OnDisable() {
  Leave();
}

void PhysicsComponent::OnDestroy() {
  Leave();
}

void PhysicsComponent::Leave() {
  if (_world) LeaveWorld(*_world);
}

void PhysicsComponent::Rebuild() {
  if (_world) RebuildIn(*_world);
}

}  // namespace engine
