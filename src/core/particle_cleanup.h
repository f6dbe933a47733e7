#pragma once

#include "engine/scene/component.h"

namespace Vantrel {

// Destroys its object once its emitter can have nothing left alive: the emission duration plus
// the longest particle lifetime, with that lifetime counted twice for safety.
class ParticleCleanup : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace Vantrel
