#pragma once
// How an object that a platformer mover runs into reacts: solid (the default for anything
// without one of these), solid only from above (one-way platforms), or pushed along.

#include "core/direction4.h"
#include "engine/scene/component.h"

namespace Vantrel {

class PlatformerPhysics;

class ICollidable {
 public:
  virtual ~ICollidable() = default;
  // Of the `collideDistance` by which `mover` would enter this object moving in `direction`,
  // how much may it; 0 is solid.
  virtual float AllowedMovementInto(engine::GameObject& mover, Direction4 direction,
                                    float collideDistance) = 0;
  // `mover` is about to move `collideDistance` into this object in `direction`.
  virtual void MovementInto(engine::GameObject& mover, Direction4 direction,
                            float collideDistance) = 0;
};

// Solid: one shared instance stands for every object without a collidable of its own.
class DefaultCollidable final : public ICollidable {
 public:
  static DefaultCollidable& Get() { return _instance; }

  float AllowedMovementInto(engine::GameObject&, Direction4, float) override { return 0; }
  void MovementInto(engine::GameObject&, Direction4, float) override {}

 private:
  DefaultCollidable() = default;
  static DefaultCollidable _instance;
};

// Solid only to a mover coming down onto it: jump up through it, walk through its sides.
class OneWayPlatformCollidable : public engine::Component, public ICollidable {
 public:
  float AllowedMovementInto(engine::GameObject& mover, Direction4 direction,
                            float collideDistance) override;
  void MovementInto(engine::GameObject&, Direction4, float) override {}

 protected:
  void ConstructOneWayPlatformCollidable() {}
  void OnCreate() override { ConstructOneWayPlatformCollidable(); }
};

// Pushed along: a mover may enter it as far as it can itself move on, and moving into it moves
// it by that much. Needs a PlatformerPhysics of its own.
class MovementTransferCollidable : public engine::Component, public ICollidable {
 public:
  float AllowedMovementInto(engine::GameObject& mover, Direction4 direction,
                            float collideDistance) override;
  void MovementInto(engine::GameObject& mover, Direction4 direction,
                    float collideDistance) override;

 protected:
  void ConstructMovementTransferCollidable();
  void OnCreate() override { ConstructMovementTransferCollidable(); }

 private:
  PlatformerPhysics* _physics = nullptr;
};

}  // namespace Vantrel
