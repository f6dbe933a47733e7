/*
 * Turns pointer drags into a signed current, foam and a swirl sound. A press places the target and
 * the bodies and switches the scrubber on; drags then move the target, and each fixed step
 * measures how far it went since the step before. Rate, current and volume ease towards what was
 * measured instead of jumping. The list of held pointers is kept in order of arrival: its front
 * one steers, and the stir ends when the list is empty.
 */
#include "gameplay/scrubber.h"

#include <algorithm>

#include "core/get_required_component.h"
#include "engine/audio/audio_voice.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "gameplay/game_controller.h"
#include "gameplay/washer.h"
#include "gameplay/water.h"

namespace purrkin {

using engine::Vector2;
using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;

void Scrubber::OnCreate() {
  _circleCollider = Vantrel::GetRequiredComponent<engine::CircleCollider>(gameObject());
  _swirlSource = Vantrel::GetRequiredComponent<engine::AudioVoice>(gameObject());
}

void Scrubber::OnStart() {
  SetFoamRate(0);
}

bool Scrubber::Stirring() const {
  return _scrubber && _scrubber->gameObject().ActiveSelf();
}

Vector2 Scrubber::Center() const {
  GameController* gc = GameController::Instance.Get();
  return gc ? gc->WasherCenter() : Vector2{};
}

void Scrubber::SetFoamRate(float rate) {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Foam) gc->Foam->SetRateOverTime(rate);
}

Vector2 Scrubber::HeldWithin(Vector2 p, float reach) const {
  Vector2 center = Center();
  Vector2 o = p - center;
  return o.Length() > reach ? center + o.Normalized() * reach : p;
}

Vector2 Scrubber::ClampedWorldPoint(const engine::PointerEvent& e) const {
  engine::Camera* camera = engine::Camera::Main();
  return HeldWithin(camera ? camera->ScreenToWorld(e.position) : e.position, MaxDistanceFromCenter);
}

void Scrubber::OnPointerDown(const engine::PointerEvent& e) {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->LOSE) return;
  // Only the first pointer down places the scrubber; later ones just join the list.
  if (_downPointerIds.empty() && _scrubber && _mouseJoint) {
    Vector2 p = ClampedWorldPoint(e);
    Vector2 bodyAt = _hand ? HeldWithin(p, BodyReach()) : p;
    _mouseJoint->transform().SetPosition(p);
    if (_hand) _hand->transform().SetPosition(bodyAt);
    _scrubber->transform().SetPosition(bodyAt);
    // Starting from the pressed point keeps the jump to it from counting as movement in the next
    // fixed step.
    _previousPosition = p;
    _moveRate = 0;
    _scrubber->gameObject().SetActive(true);
    engine::RigidBody2D* holder = _hand ? _hand : _mouseJoint;
    // The joints are switched off and on only after the bodies stand at their new places and the
    // scrubber is active.
    holder->gameObject().ForEach<engine::Component>([](engine::Component* c) {
      if (!dynamic_cast<engine::HingeJoint*>(c) && !dynamic_cast<engine::TargetJoint*>(c)) return;
      c->SetEnabled(false);
      c->SetEnabled(true);
    });
  }
  if (std::find(_downPointerIds.begin(), _downPointerIds.end(), e.pointerId) ==
      _downPointerIds.end())
    _downPointerIds.push_back(e.pointerId);
}

void Scrubber::OnDrag(const engine::PointerEvent& e) {
  GameController* gc = GameController::Instance.Get();
  // After a loss, a drag counts as a release, so a pointer still held ends its stir when it next
  // moves.
  if (gc && gc->LOSE) {
    OnPointerUp(e);
    return;
  }
  if (std::find(_downPointerIds.begin(), _downPointerIds.end(), e.pointerId) ==
      _downPointerIds.end())
    _downPointerIds.push_back(e.pointerId);
  // When the front pointer lifts, the next one in the list steers, and the speed limit below makes
  // the target travel to it rather than jump.
  if (_downPointerIds.front() != e.pointerId || !_mouseJoint) return;
  Vector2 p = ClampedWorldPoint(e);
  Vector2 body = _mouseJoint->Position();
  Vector2 delta = p - body;
  // Compared as a distance, so a step of no game time (the pause) lets the target move nowhere.
  float dt = engine::Time::DeltaTime();
  // With MaxSpeed 10000 and a frame of 0.02 seconds, the target moves at most 200 units.
  if (delta.Length() > MaxSpeed * dt) p = body + delta.Normalized() * MaxSpeed * dt;
  _mouseJoint->MovePosition(p);
  if (_hand) _hand->MovePosition(HeldWithin(p, BodyReach()));
}

void Scrubber::OnPointerUp(const engine::PointerEvent& e) {
  std::erase(_downPointerIds, e.pointerId);
  if (!_downPointerIds.empty()) return;
  if (_scrubber) _scrubber->gameObject().SetActive(false);
  SetFoamRate(0);
  _moveRate = 0;
}

void Scrubber::OnFixedUpdate() {
  float step = engine::Time::FixedDeltaTime();
  Vector2 center = Center();
  if (_scrubber) {
    Vector2 offset = _scrubber->Position() - center;
    float reach = _hand ? BodyReach() : MaxDistanceFromCenter;
    // The joint may pull the body past its reach, so it is put back on the edge each fixed step.
    if (offset.Length() > reach) _scrubber->SetPosition(center + offset.Normalized() * reach);
  }
  GameController* gc = GameController::Instance.Get();
  if (Stirring() && _mouseJoint) {
    Vector2 p = _mouseJoint->Position();
    _moveRate = Lerp(_moveRate, (p - _previousPosition).Length() / step, step * 5);
    SetFoamRate(Clamp01(_moveRate / _foamMaxSpeed) * _maxEmissionRate);
    Vector2 a = p - center, b = _previousPosition - center;
    // Both points are moved to one shared radius, so mainly the angle turned counts, not the
    // distance from the centre. With a maximum of 300, two points 100 out give 12.5 + 12.5 + 225 =
    // 250, and two on the rim give 300.
    float r = 0.125f * a.Length() + 0.125f * b.Length() + 0.75f * MaxDistanceFromCenter;
    Vector2 p1 = center + a.Normalized() * r;
    Vector2 p0 = center + b.Normalized() * r;
    Vector2 radial = p1 - center;
    // Points clockwise with y up, so clockwise stirring gives a positive current. It keeps the
    // length r, so the current grows with the square of the radius.
    Vector2 tangent{radial.y, -radial.x};
    float dpi = gc ? gc->DpiFactor : 1;
    float target = Clamp(Vector2::Dot(p1 - p0, tangent) / step * dpi, -kMaxCurrent, kMaxCurrent);
    CurrentCurrent = Lerp(CurrentCurrent, target, step * 3);
    _previousPosition = p;
  } else {
    // After a release the current runs down gradually instead of stopping at once.
    CurrentCurrent = Lerp(CurrentCurrent, 0, step * 4);
  }
  // A release sets the move rate to zero, so the sound fades out from here.
  if (_swirlSource)
    _swirlSource->SetVolume(
        Lerp(_swirlSource->Volume(), Clamp01(_moveRate / _foamMaxSpeed), step * 3));
  if (gc && gc->Water) gc->Water->Swirling = gc->EffectiveCurrent() >= 0.5f;
}

}  // namespace purrkin
