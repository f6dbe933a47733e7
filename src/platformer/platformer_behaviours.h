#pragma once
// The small components that make a platformer character out of a PlatformerPhysics: velocity
// with collision response, constant or jump-held gravity, counted jumps and walking from named
// controls. Each works once a physics step (with the physics step) or once a frame (with the
// frame step), as Timestep::UseFixedUpdatePhysics chooses.
//
//   object->AddComponent<Vantrel::PlatformerPhysics>()->CollisionMask = mask;
//   object->AddComponent<Vantrel::PlatformerVelocity>();
//   object->AddComponent<Vantrel::PlatformerJumpGravity>();
//   object->AddComponent<Vantrel::PlatformerJump>()->JumpCount = 2;
//   object->AddComponent<Vantrel::PlatformerHorizontalMovement>();

#include <functional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace Vantrel {

class PlatformerPhysics;

// An event with one whole-number argument; listeners may be added while it runs.
class IntEvent {
 public:
  void AddListener(std::function<void(int)> listener) { _listeners.push_back(std::move(listener)); }
  void Invoke(int value) const {
    auto copy = _listeners;
    for (auto& l : copy)
      if (l) l(value);
  }

 private:
  std::vector<std::function<void(int)>> _listeners;
};

// The base of the behaviours: both hooks, one of which does the work.
class PlatformerBehaviour : public engine::Component {
 protected:
  void OnUpdate() override;
  void OnFixedUpdate() override;
  // The time step of the phase that calls it.
  virtual void DoUpdate(float dt) = 0;
};

class PlatformerVelocity : public PlatformerBehaviour {
 public:
  bool RespondToCollision = true;
  // Smallest change, per axis, that counts as a collision.
  float MinimumCollisionMagnitude = 0.01f;
  engine::Vector2 Velocity;
  engine::UiEvent CollisionX;
  engine::UiEvent CollisionY;

 protected:
  void ConstructPlatformerVelocity();
  void OnCreate() override { ConstructPlatformerVelocity(); }
  void DoUpdate(float dt) override;

 private:
  PlatformerPhysics* _physics = nullptr;
};

class PlatformerConstantGravity : public PlatformerBehaviour {
 public:
  engine::Vector2 Gravity{0, -300};

 protected:
  void ConstructPlatformerConstantGravity();
  void OnCreate() override { ConstructPlatformerConstantGravity(); }
  void DoUpdate(float dt) override;

 private:
  PlatformerVelocity* _velocity = nullptr;
};

// Lighter gravity while the jump control is held, so a held jump rises longer.
class PlatformerJumpGravity : public PlatformerBehaviour {
 public:
  engine::Vector2 ButtonUpGravity{0, -300};
  engine::Vector2 ButtonDownGravity{0, -150};
  std::string ButtonName = "up";

  engine::Vector2 CurrentGravity() const;

 protected:
  void ConstructPlatformerJumpGravity();
  void OnCreate() override { ConstructPlatformerJumpGravity(); }
  void DoUpdate(float dt) override;

 private:
  PlatformerVelocity* _velocity = nullptr;
};

// Up to JumpCount jumps before the object stands on ground again (2: a double jump). Presses
// are taken once a frame whatever the phase; the count returns to 0 on ground.
class PlatformerJump : public PlatformerBehaviour {
 public:
  std::string ButtonName = "up";
  float Speed = 75;
  int JumpCount = 1;
  // Raised on every jump with its number since landing (1 for the first).
  IntEvent JumpEvent;

  int CurrentJump() const { return _currentJump; }

 protected:
  virtual void ConstructPlatformerJump();
  void OnCreate() override { ConstructPlatformerJump(); }
  void OnUpdate() override;
  void DoUpdate(float dt) override;

 private:
  bool CanJump() const { return _currentJump < JumpCount; }
  void Jump();

  PlatformerVelocity* _velocity = nullptr;
  PlatformerPhysics* _physics = nullptr;
  int _currentJump = 0;
};

class PlatformerHorizontalMovement : public PlatformerBehaviour {
 public:
  float Speed = 50;
  std::string LeftButtonName = "left";
  std::string RightButtonName = "right";
  // False: the names are the platform's key names, read from the keyboard directly.
  bool UseInputManager = true;

 protected:
  virtual void ConstructPlatformerHorizontalMovement();
  void OnCreate() override { ConstructPlatformerHorizontalMovement(); }
  void DoUpdate(float dt) override;

 private:
  bool Held(const std::string& name) const;

  PlatformerPhysics* _physics = nullptr;
};

// Kept for scene data that names it; it does nothing.
class PlatformerDrag : public engine::Component {};

}  // namespace Vantrel
