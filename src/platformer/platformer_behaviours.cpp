/*
 * Turns controls and gravity into moves of a PlatformerPhysics. Gravity and jumps only change the
 * Velocity of a PlatformerVelocity, whose own step turns it into movement and cuts it back on a
 * collision; walking bypasses that velocity and moves the physics directly. Apart from jump
 * presses, the work sits in DoUpdate, which acts from just one of the two engine hooks, so no step
 * is applied twice.
 */
#include "platformer/platformer_behaviours.h"

#include <cmath>

#include "core/get_required_component.h"
#include "core/timestep.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "input/input_manager.h"
#include "platformer/platformer_physics.h"

namespace Vantrel {
namespace {

// The platform's names for the keys a scene may give when it bypasses the input manager.
engine::Key KeyNamed(const std::string& name) {
  static const std::pair<const char*, engine::Key> kKeys[] = {
      {"left", engine::Key::Left}, {"right", engine::Key::Right}, {"up", engine::Key::Up},
      {"down", engine::Key::Down}, {"space", engine::Key::Space}, {"a", engine::Key::A},
      {"d", engine::Key::D},       {"w", engine::Key::W},         {"s", engine::Key::S},
  };
  for (const auto& [keyName, key] : kKeys)
    if (name == keyName) return key;
  // A name missing from the table, which is case-sensitive, becomes Unknown, and Held treats that
  // as not pressed.
  return engine::Key::Unknown;
}

}  // namespace

void PlatformerBehaviour::OnUpdate() {
  if (!Timestep::UseFixedUpdatePhysics) DoUpdate(engine::Time::DeltaTime());
}

void PlatformerBehaviour::OnFixedUpdate() {
  if (Timestep::UseFixedUpdatePhysics) DoUpdate(engine::Time::FixedDeltaTime());
}

void PlatformerVelocity::ConstructPlatformerVelocity() {
  _physics = GetRequiredComponent<PlatformerPhysics>(*this);
}

void PlatformerVelocity::DoUpdate(float dt) {
  if (!_physics) return;
  float mx = _physics->TryMoveX(Velocity.x * dt);
  float my = _physics->TryMoveY(Velocity.y * dt);
  // The divisions below need a positive step.
  if (!RespondToCollision || !(dt > 0)) return;
  // Compares the speed achieved with the speed wanted. At Velocity.x 50 and dt 0.02 the move asks
  // for 1; if only 0.4 is allowed, the speed achieved is 20, which becomes the new velocity before
  // the listeners run.
  if (std::fabs(mx / dt - Velocity.x) >= MinimumCollisionMagnitude) {
    Velocity.x = mx / dt;
    CollisionX.Invoke();
  }
  if (std::fabs(my / dt - Velocity.y) >= MinimumCollisionMagnitude) {
    Velocity.y = my / dt;
    CollisionY.Invoke();
  }
}

void PlatformerConstantGravity::ConstructPlatformerConstantGravity() {
  _velocity = GetRequiredComponent<PlatformerVelocity>(*this);
}

void PlatformerConstantGravity::DoUpdate(float dt) {
  if (_velocity) _velocity->Velocity = _velocity->Velocity + Gravity * dt;
}

void PlatformerJumpGravity::ConstructPlatformerJumpGravity() {
  _velocity = GetRequiredComponent<PlatformerVelocity>(*this);
}

engine::Vector2 PlatformerJumpGravity::CurrentGravity() const {
  return InputManager::Check(ButtonName) ? ButtonDownGravity : ButtonUpGravity;
}

void PlatformerJumpGravity::DoUpdate(float dt) {
  if (_velocity) _velocity->Velocity = _velocity->Velocity + CurrentGravity() * dt;
}

void PlatformerJump::ConstructPlatformerJump() {
  _velocity = GetRequiredComponent<PlatformerVelocity>(*this);
  _physics = GetRequiredComponent<PlatformerPhysics>(*this);
}

void PlatformerJump::DoUpdate(float) {
  if (!_physics) return;
  // Probes 0.02 down and counts a gap of up to 0.01 as standing, so rounding in the resting
  // position does not hide the ground.
  if (_physics->AllowedMove(Direction4::Down, 0.02f) > 0.01f) return;
  _currentJump = 0;
}

// The press is taken here in every frame, whichever phase does the ground check, so that no
// press is lost between physics steps.
void PlatformerJump::OnUpdate() {
  // The base goes first, so in frame mode the landing check renews the jumps before this frame's
  // press is tested.
  PlatformerBehaviour::OnUpdate();
  if (InputManager::Pressed(ButtonName) && CanJump()) Jump();
}

void PlatformerJump::Jump() {
  // Replaces the vertical speed instead of adding to it, so a jump made while falling starts as
  // fast as one from the ground.
  if (_velocity) _velocity->Velocity.y = Speed;
  _currentJump += 1;
  JumpEvent.Invoke(_currentJump);
}

void PlatformerHorizontalMovement::ConstructPlatformerHorizontalMovement() {
  _physics = gameObject().Get<PlatformerPhysics>();
}

bool PlatformerHorizontalMovement::Held(const std::string& name) const {
  if (UseInputManager) return InputManager::Check(name);
  engine::Key key = KeyNamed(name);
  return key != engine::Key::Unknown && engine::Input::GetKey(key);
}

void PlatformerHorizontalMovement::DoUpdate(float dt) {
  if (!_physics) return;
  bool left = Held(LeftButtonName), right = Held(RightButtonName);
  // Both controls held cancel out.
  if (left && !right) _physics->TryMove(Direction4::Left, Speed * dt);
  if (right && !left) _physics->TryMove(Direction4::Right, Speed * dt);
}

}  // namespace Vantrel
