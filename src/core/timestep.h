#pragma once
// The switch that chooses the phase in which the platformer movement components work. Each of
// them has both a physics-step and a per-frame hook and acts in exactly one of them.

namespace Vantrel {

struct Timestep {
  // True: movement runs in the physics step with the physics time step; false: once a frame
  // with the frame time step.
  static inline bool UseFixedUpdatePhysics = true;
};

}  // namespace Vantrel
