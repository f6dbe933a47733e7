#pragma once
// An engine with physics installed, stepping one physics step per frame, and small builders
// for the bodies the cases need. Positions are world units; gravity is (0, -981).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/layers.h"
#include "support/engine_fixture.h"

class PhysicsTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override { engine::Physics::Install(app.world()); }

  // One frame per physics step.
  void Steps(int n) { app.RunFrames(n, kStep); }

  engine::GameObject* Object(const std::string& name, engine::Vector2 at,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->transform().SetPosition(at);
    return o;
  }

  engine::RigidBody2D* Body(engine::GameObject* o,
                            engine::BodyType type = engine::BodyType::Dynamic) {
    auto* rb = o->AddComponent<engine::RigidBody2D>();
    rb->SetType(type);
    return rb;
  }

  engine::BoxCollider* Box(engine::GameObject* o, engine::Vector2 size) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  engine::CircleCollider* Circle(engine::GameObject* o, float radius) {
    auto* circle = o->AddComponent<engine::CircleCollider>();
    circle->SetRadius(radius);
    return circle;
  }

  // A dynamic ball of radius 10.
  std::pair<engine::GameObject*, engine::RigidBody2D*> Ball(const std::string& name,
                                                            engine::Vector2 at) {
    engine::GameObject* o = Object(name, at);
    engine::RigidBody2D* rb = Body(o);
    Circle(o, 10);
    return {o, rb};
  }

  // A static floor whose top is at y = 0, from x -500 to 500, as a polygon.
  engine::PolygonCollider* Floor(const std::string& name = "floor") {
    engine::GameObject* o = Object(name, {0, 0});
    auto* poly = o->AddComponent<engine::PolygonCollider>();
    poly->SetPath(0, {{-500, -40}, {500, -40}, {500, 0}, {-500, 0}});
    return poly;
  }
};

// Records the trigger enters its object receives.
class TriggerLog : public engine::Component {
 public:
  explicit TriggerLog(std::vector<std::string>* log) : _log(log) {}
  std::function<void(engine::Collider2D&)> onEnter;

 protected:
  void OnTriggerEnter(engine::Collider2D& other) override {
    _log->push_back(gameObject().Name() + "<-" + other.gameObject().Name());
    if (onEnter) onEnter(other);
  }

 private:
  std::vector<std::string>* _log;
};
