#pragma once
// Components that remove their object: when its animation has played once, after a set time,
// or when its particle emitter has finished. Scene data and templates carry them.

#include "engine/scene/component.h"

namespace Vantrel {

class AnimatorManager;

// Destroys its object once the AnimatorManager's current state has run through.
class DestroyAfterAnimation : public engine::Component {
 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  AnimatorManager* _animatorManager = nullptr;
};

// Destroys its object `_time` seconds of game time after it starts.
class DestroyAfterSeconds : public engine::Component {
 public:
  float _time = 1.0f;  // scene data

 protected:
  void OnStart() override;
};

// Destroys its object once its emitter can have nothing left alive: the emission duration plus
// the longest particle lifetime, with that lifetime counted twice for safety.
class ParticleCleanup : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace Vantrel
