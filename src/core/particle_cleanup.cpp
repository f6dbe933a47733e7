#include "core/particle_cleanup.h"

#include "core/get_required_component.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace Vantrel {

void ParticleCleanup::OnStart() {
  auto* particles = GetRequiredComponent<engine::ParticleSystem>(gameObject());
  if (!particles) return;
  const auto& main = particles->Main();
  // The lifetime's single constant reads its upper end, as for a fixed lifetime.
  float delay = main.duration + main.startLifetime.max + main.startLifetime.max;
  engine::GameObject::Destroy(&gameObject(), delay);
}

}  // namespace Vantrel
