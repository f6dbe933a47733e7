#pragma once
// A headless engine with helpers to build a small platformer world: static boxes and ramps, and
// movers with a box collider and a PlatformerPhysics that sees every layer.

#include <cmath>
#include <numbers>
#include <vector>

#include "core/timestep.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "platformer/collidables.h"
#include "platformer/platformer_physics.h"
#include "support/engine_fixture.h"

class PlatformerTest : public EngineTest {
 protected:
  void TearDown() override {
    Vantrel::PlatformerPhysics::DebugLineDrawer = nullptr;
    Vantrel::Timestep::UseFixedUpdatePhysics = true;
    EngineTest::TearDown();
  }

  // A static box from `min` to `max`.
  static engine::GameObject* Block(const char* name, engine::Vector2 min, engine::Vector2 max) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetPosition((min + max) * 0.5f);
    o->AddComponent<engine::BoxCollider>()->SetSize(max - min);
    return o;
  }

  // A ramp rising to the right from (x, y) at `degrees`, `run` long, on a block below.
  static engine::GameObject* Ramp(float x, float y, float degrees, float run) {
    float rise = run * std::tan(degrees * std::numbers::pi_v<float> / 180);
    engine::GameObject* o = engine::GameObject::Create("Ramp");
    auto* polygon = o->AddComponent<engine::PolygonCollider>();
    polygon->SetPath(0, {{x, y}, {x + run, y + rise}, {x + run, y - 20}, {x, y - 20}});
    return o;
  }

  // A mover of `size` with its bottom-left corner at `at`.
  static Vantrel::PlatformerPhysics* Mover(const char* name, engine::Vector2 at,
                                           engine::Vector2 size = {20, 20}) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetPosition(at + size * 0.5f);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    auto* physics = o->AddComponent<Vantrel::PlatformerPhysics>();
    physics->CollisionMask = engine::Physics::kAllLayers;
    return physics;
  }

  static engine::Vector2 Bottom(Vantrel::PlatformerPhysics* p) {
    engine::Vector3 c = p->transform().Position();
    return {c.x, c.y - p->gameObject().Get<engine::BoxCollider>()->Size().y * 0.5f};
  }
};
