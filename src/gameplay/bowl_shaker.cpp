#include "gameplay/bowl_shaker.h"

#include <cmath>

#include "engine/base/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "gameplay/game_controller.h"

namespace purrkin {

void BowlShaker::OnUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  float s = gc->LoseWarning() && !gc->LOSE ? 2.0f : -2.0f;
  _tracking += engine::Time::DeltaTime() * s;
  const WasherLoad& load = gc->Load();
  float d = static_cast<float>(static_cast<int>(load.Purrkins().size()) - load.MinPurrkins) /
            static_cast<float>(load.MaxPurrkins - load.MinPurrkins);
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

}  // namespace purrkin
