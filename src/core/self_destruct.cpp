/*
 * Schedules or polls for the removal of the owning object. The two timed components hand the
 * engine one delayed destroy at start, while the animation one asks its manager each frame.
 */
#include "core/self_destruct.h"

#include "core/animator_manager.h"
#include "core/get_required_component.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace Vantrel {

void DestroyAfterAnimation::OnCreate() {
  _animatorManager = GetRequiredComponent<AnimatorManager>(gameObject());
}

void DestroyAfterAnimation::OnUpdate() {
  if (_animatorManager && _animatorManager->IsDone()) engine::GameObject::Destroy(&gameObject());
}

// _time is read once here, so later changes to it do not move the destruction.
void DestroyAfterSeconds::OnStart() {
  engine::GameObject::Destroy(&gameObject(), _time);
}

void ParticleCleanup::OnStart() {
  auto* particles = GetRequiredComponent<engine::ParticleSystem>(gameObject());
  if (!particles) return;
  const auto& main = particles->Main();
  // The lifetime's single constant reads its upper end, as for a fixed lifetime.
  float delay = main.duration + main.startLifetime.max + main.startLifetime.max;
  engine::GameObject::Destroy(&gameObject(), delay);
}

}  // namespace Vantrel
