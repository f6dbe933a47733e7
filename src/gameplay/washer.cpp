#include "gameplay/washer.h"

#include <cmath>

#include "core/animator_manager.h"
#include "core/get_required_component.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "gameplay/game_controller.h"

namespace purrkin {

using engine::Vector2;

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kWidthStretch = 1.1f;
}  // namespace

std::vector<Vector2> WasherCollider::BuildPath() const {
  int n = _numEdges;
  float a = _openingAngle, r = Radius;
  std::vector<Vector2> points(static_cast<size_t>(n + (_top ? 2 : 4)));
  for (int i = 0; i < n; ++i) {
    float step = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    float theta = _top ? (90 - a / 2) + step * a : (90 + a / 2) + step * (360 - a);
    theta *= kDegToRad;
    points[i] = {r * std::cos(theta), r * std::sin(theta)};
  }
  if (_top) {
    float l = r + 25;
    points[n] = {-l, l};
    points[n + 1] = {l, l};
  } else {
    float w = 2 * r;
    points[n] = {w, w};
    points[n + 1] = {w, -w};
    points[n + 2] = {-w, -w};
    points[n + 3] = {-w, w};
  }
  for (Vector2& p : points) p.x *= kWidthStretch;
  return points;
}

bool WasherCollider::InsideBowl(Vector2 world, float margin) const {
  Vector2 o = world - transform().Position().xy();
  float x = o.x / (Radius * kWidthStretch + margin), y = o.y / (Radius + margin);
  return x * x + y * y <= 1;
}

void WasherCollider::OnStart() {
  auto* polygon = gameObject().Get<engine::PolygonCollider>();
  if (!polygon) return;
  if (polygon->PathCount() < 1) polygon->SetPathCount(1);
  polygon->SetPath(0, BuildPath());
}

void BowlShaker::OnUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  float s = gc->_loseWarning && !gc->LOSE ? 2.0f : -2.0f;
  _tracking += engine::Time::DeltaTime() * s;
  float d = static_cast<float>(static_cast<int>(gc->Purrkins.size()) - gc->MinPurrkins) /
            static_cast<float>(gc->MaxPurrkins - gc->MinPurrkins);
  _tracking = engine::Mathf::Clamp(_tracking, 0, engine::Mathf::Lerp(0.5f, 3, d * d));
  float phase = std::acos(std::cos(engine::Time::GameTime() * rate));
  engine::Vector3 p = transform().LocalPosition();
  engine::Vector3 sway{amount * (phase / engine::kPi - 0.5f) * _tracking, p.y, p.z};
  // With a body of its own the bowl is moved by velocity, and the purrkins ride on it: the
  // contacts stay as they are, where setting the place would re-place every body in the bowl each
  // step. At rest it is a static body, which costs the physics least.
  auto* body = gameObject().Get<engine::RigidBody2D>();
  if (body && body->NativeBody()) {
    engine::GameObject* parent = gameObject().Parent();
    engine::Vector2 local = sway.xy();
    engine::Vector2 target = parent ? parent->transform().TransformPoint(local) : local;
    if ((target - body->Position()).SqrLength() > 1e-6f) {
      if (body->Type() != engine::BodyType::Kinematic) body->SetType(engine::BodyType::Kinematic);
      body->MovePosition(target);
    } else if (_tracking <= 0 && body->Type() != engine::BodyType::Static) {
      body->MovePosition(target);  // in place of a move still waiting for a step
      body->SetType(engine::BodyType::Static);
    }
    return;
  }
  transform().SetLocalPosition(sway);
}

void Water::OnCreate() {
  _animatorManager = Vantrel::GetRequiredComponent<Vantrel::AnimatorManager>(gameObject());
  Swirling = false;
}

void Water::OnUpdate() {
  if (!_animatorManager) return;
  using Mode = Vantrel::AnimatorManager::TransitionMode;
  Vantrel::AnimatorManager& a = *_animatorManager;
  if (a.IsDone()) {
    if (a.State() == "water_start")
      a.Play("water_swirl", Mode::DontRepeat);
    else if (a.State() == "water_stop")
      a.Play("water_idle", Mode::DontRepeat);
  }
  if (Swirling) {
    if (a.State() == "water_idle") a.Play("water_start", Mode::DontRepeat);
  } else if (a.State() == "water_swirl") {
    a.Play("water_stop", Mode::DontRepeat);
  }
}

}  // namespace purrkin
