#pragma once
// The scrubber: a drag moves an invisible kinematic target, a joint pulls the visible scrubber
// body after it, and the target's angular motion round the washer centre sets the signed washer
// current. The target may reach the rim; the body may be held closer in by a hand of its own
// (a second kinematic body carrying the joint, following the target within the body's reach),
// so it never presses into the wall while the current is read out where the finger is. Its own
// object is the touch surface over the washer (a trigger circle); purrkins pass their presses on to
// it when they cannot be hung.

#include <algorithm>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class AudioVoice;
class CircleCollider;
class RigidBody2D;
}  // namespace engine

namespace purrkin {

class Scrubber : public engine::Component, public engine::IPointerHandler {
 public:
  static constexpr float kMaxCurrent = 3000000;

  engine::RigidBody2D* _scrubber = nullptr;
  engine::RigidBody2D* _mouseJoint = nullptr;
  float _foamMaxSpeed = 1000;
  float _maxEmissionRate = 20;
  engine::CircleCollider* _circleCollider = nullptr;
  engine::Vector2 _previousPosition;
  float _moveRate = 0;
  engine::AudioVoice* _swirlSource = nullptr;
  float CurrentCurrent = 0;
  std::vector<int> _downPointerIds;
  float MaxDistanceFromCenter = 300;
  float MaxSpeed = 10000;
  // When set, this body carries the joint instead of the target, and follows the target held
  // within MaxBodyDistanceFromCenter, as the scrubber body is.
  engine::RigidBody2D* _hand = nullptr;
  float MaxBodyDistanceFromCenter = 300;

  bool Stirring() const;
  float MoveRate() const { return _moveRate; }

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  engine::Vector2 Center() const;
  // The pointer's world point, held within MaxDistanceFromCenter of the washer centre.
  engine::Vector2 ClampedWorldPoint(const engine::PointerEvent& e) const;
  // p held within `reach` of the washer centre.
  engine::Vector2 HeldWithin(engine::Vector2 p, float reach) const;
  float BodyReach() const { return std::min(MaxDistanceFromCenter, MaxBodyDistanceFromCenter); }
  void SetFoamRate(float rate);
};

}  // namespace purrkin
