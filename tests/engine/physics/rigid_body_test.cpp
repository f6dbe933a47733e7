#include "engine/physics/rigid_body.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "physics_fixture.h"

using namespace engine;

namespace {

class RigidBodyTest : public PhysicsTest {};

// Pushes its body with a force in every fixed update.
class Pusher : public Component {
 public:
  Vector2 force;

 protected:
  void OnFixedUpdate() override { gameObject().Get<RigidBody2D>()->AddForce(force); }
};

}  // namespace

TEST_F(RigidBodyTest, AFallingBodyFollowsGravityInWorldUnitsAndLandsOnAStaticPolygon) {
  Floor();
  auto [ball, rb] = Ball("ball", {0, 200});
  Steps(10);
  // Semi-implicit Euler: after n steps the drop is g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(ball->transform().Position().y, 200 - 981 * kStep * kStep * 55, 0.5f);
  EXPECT_NEAR(rb->Velocity().y, -981 * kStep * 10, 0.5f);
  Steps(100);
  EXPECT_NEAR(ball->transform().Position().y, 10, 1.0f);
  EXPECT_NEAR(rb->Velocity().y, 0, 1.0f);
  EXPECT_EQ(rb->Position(), ball->transform().Position().xy());
}

TEST_F(RigidBodyTest, GravityScaleAndWorldGravityScaleTheFall) {
  struct Case {
    float gravityScale;
    Vector2 gravity;
    Vector2 expectedVelocity;  // after 10 steps
  } cases[] = {
      {1, {0, -981}, {0, -196.2f}},
      {0, {0, -981}, {0, 0}},
      {0.5f, {0, -981}, {0, -98.1f}},
      {1, {100, 0}, {20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gravityScale);
    Physics::SetGravity(c.gravity);
    EXPECT_EQ(Physics::Gravity(), c.gravity);
    auto [ball, rb] = Ball("ball", {0, 0});
    rb->SetGravityScale(c.gravityScale);
    Steps(10);
    EXPECT_NEAR(rb->Velocity().x, c.expectedVelocity.x, 0.1f);
    EXPECT_NEAR(rb->Velocity().y, c.expectedVelocity.y, 0.1f);
    GameObject::Destroy(ball);
    Steps(1);
  }
}

TEST_F(RigidBodyTest, AddForceActsThroughTheNextStepOnlyUnlessRepeated) {
  Physics::SetGravity({0, 0});
  auto [ball, rb] = Ball("ball", {0, 0});
  rb->SetMass(2);
  EXPECT_FLOAT_EQ(rb->Mass(), 2);
  rb->AddForce({200, 0});  // 100 units/s^2 for one step
  Steps(1);
  EXPECT_NEAR(rb->Velocity().x, 2, 1e-3f);
  Steps(5);
  EXPECT_NEAR(rb->Velocity().x, 2, 1e-3f);
  ball->AddComponent<Pusher>()->force = {0, 200};
  Steps(10);
  EXPECT_NEAR(rb->Velocity().y, 20, 1e-2f);
}

TEST_F(RigidBodyTest, MovePositionArrivesAtTheNextStepAndAKinematicBodyCarriesWhatItPushes) {
  Physics::SetGravity({0, 0});
  GameObject* paddle = Object("paddle", {0, 0});
  RigidBody2D* paddleBody = Body(paddle, BodyType::Kinematic);
  Box(paddle, {20, 100});
  auto [ball, ballBody] = Ball("ball", {25, 0});
  Steps(1);
  for (int i = 1; i <= 10; ++i) {
    paddleBody->MovePosition({5.0f * i, 0});
    Steps(1);
    EXPECT_NEAR(paddle->transform().Position().x, 5.0f * i, 1e-2f);
    EXPECT_EQ(paddleBody->Velocity(), (Vector2{0, 0}));
  }
  // The paddle's face went from x 10 to 60; the ball in front of it was pushed along.
  EXPECT_GT(ball->transform().Position().x, 65);

  // A dynamic body is put there too.
  ballBody->MovePosition({-300, 40});
  Steps(1);
  EXPECT_NEAR(ball->transform().Position().x, -300, 1);
  EXPECT_NEAR(ball->transform().Position().y, 40, 1);
}

// A dynamic body below a kinematic one rides on it: it moves with its carrier by velocity, so its
// contacts stay as they are, instead of being put at the carrier's new place every step.
TEST_F(RigidBodyTest, BodiesBelowAMovingKinematicBodyRideOnItByVelocity) {
  Physics::SetGravity({0, 0});
  GameObject* bowl = Object("bowl", {0, 0});
  RigidBody2D* bowlBody = Body(bowl, BodyType::Kinematic);
  GameObject* torso = Object("torso", {100, 0}, bowl);
  RigidBody2D* torsoBody = Body(torso);
  Circle(torso, 10);
  // A limb under the torso rides on the bowl too, though its own parent is dynamic.
  GameObject* limb = Object("limb", {100, 50}, torso);
  RigidBody2D* limbBody = Body(limb);
  Circle(limb, 5);
  auto [loose, looseBody] = Ball("loose", {-100, 0});
  Steps(1);
  for (int i = 1; i <= 10; ++i) {
    bowlBody->MovePosition({3.0f * static_cast<float>(i), 0});
    Steps(1);
    EXPECT_NEAR(bowl->transform().Position().x, 3.0f * static_cast<float>(i), 1e-2f);
    // Moved by velocity, not put there: the riders carry the bowl's speed.
    EXPECT_NEAR(torsoBody->Velocity().x, 3 / kStep, 1e-2f);
    EXPECT_NEAR(limbBody->Velocity().x, 3 / kStep, 1e-2f);
  }
  EXPECT_NEAR(torso->transform().Position().x, 130, 0.05f);
  EXPECT_NEAR(limb->transform().Position().x, 130, 0.05f);
  EXPECT_NEAR(limb->transform().Position().y, 50, 0.05f);
  EXPECT_NEAR(torso->transform().LocalPosition().x, 100, 0.05f);
  EXPECT_EQ(looseBody->Velocity(), (Vector2{0, 0}));

  // A velocity set on a rider is its motion in the bowl; when the bowl stops, its riders stop
  // with it and keep their own motion only.
  torsoBody->SetVelocity({0, 20});
  bowlBody->MovePosition({33, 0});
  Steps(1);
  EXPECT_NEAR(torsoBody->Velocity().x, 3 / kStep, 1e-2f);
  EXPECT_NEAR(torsoBody->Velocity().y, 20, 1e-2f);
  Steps(1);
  EXPECT_NEAR(torsoBody->Velocity().x, 0, 1e-3f);
  EXPECT_NEAR(torsoBody->Velocity().y, 20, 1e-2f);
  EXPECT_NEAR(limbBody->Velocity().x, 0, 1e-3f);

  // A body taken out from under the bowl no longer rides on it.
  torso->SetParent(nullptr);
  torsoBody->SetVelocity({0, 0});
  Steps(1);
  for (int i = 1; i <= 5; ++i) {
    bowlBody->MovePosition({33 + 3.0f * static_cast<float>(i), 0});
    Steps(1);
  }
  EXPECT_NEAR(torsoBody->Velocity().x, 0, 1e-3f);
  EXPECT_NEAR(torso->transform().Position().x, 133, 0.05f);

  // A kinematic body set going by its velocity carries its riders just the same.
  GameObject* sitter = Object("sitter", {0, 100}, bowl);
  RigidBody2D* sitterBody = Body(sitter);
  Circle(sitter, 10);
  Steps(1);
  bowlBody->SetVelocity({50, 0});
  Steps(2);
  EXPECT_NEAR(sitterBody->Velocity().x, 50, 1e-2f);
}

TEST_F(RigidBodyTest, SettingTheTransformMovesTheBody) {
  Physics::SetGravity({0, 0});
  auto [ball, rb] = Ball("ball", {0, 0});
  Steps(1);
  ball->transform().SetPosition(Vector2{300, 100});
  ball->transform().SetRotation(90);
  // Queries see the move before the next step does.
  RaycastHit2D hit[1];
  ASSERT_EQ(Physics::Raycast({300, 200}, {0, -1}, 200, Physics::kAllLayers, hit), 1);
  EXPECT_EQ(hit[0].object, ball);
  EXPECT_NEAR(hit[0].distance, 90, 0.1f);
  Steps(3);
  EXPECT_NEAR(rb->Position().x, 300, 1e-3f);
  EXPECT_NEAR(rb->Position().y, 100, 1e-3f);
  EXPECT_NEAR(rb->Rotation(), 90, 1e-3f);
  rb->SetPosition({-50, 0});
  EXPECT_EQ(ball->transform().Position().xy(), (Vector2{-50, 0}));
  EXPECT_TRUE(ball->Get<CircleCollider>()->OverlapPoint({-50, 5}));
}

TEST_F(RigidBodyTest, MovingAParentCarriesChildBodiesAndStepsWriteWorldPoses) {
  Physics::SetGravity({0, -981});
  GameObject* holder = Object("holder", {100, 100});
  holder->transform().SetRotation(30);
  holder->transform().SetLocalScale({2, 2, 1});
  GameObject* child = Object("child", {0, 0}, holder);
  child->transform().SetLocalPosition({10, 0, 5});
  RigidBody2D* rb = Body(child);
  Circle(child, 5);
  Vector2 start = child->transform().Position().xy();
  Steps(10);
  // The step writes the body's world place into a transform whose parent is scaled and turned.
  Vector2 expected = start + Vector2{0, -981 * kStep * kStep * 55};
  EXPECT_NEAR(child->transform().Position().x, expected.x, 0.5f);
  EXPECT_NEAR(child->transform().Position().y, expected.y, 0.5f);
  EXPECT_FLOAT_EQ(child->transform().Position().z, 5);
  EXPECT_NEAR(rb->Position().y, expected.y, 0.5f);
  holder->transform().SetPosition(Vector2{-400, 100});
  Vector2 carried = child->transform().Position().xy();
  Steps(1);
  EXPECT_NEAR(rb->Position().x, carried.x, 0.5f);
}

TEST_F(RigidBodyTest, DeactivatingAnObjectRemovesItsBodyAndActivatingBringsItBack) {
  Floor();
  auto [ball, rb] = Ball("ball", {0, 100});
  Steps(5);
  ASSERT_NE(rb->NativeBody(), nullptr);
  ball->SetActive(false);
  EXPECT_EQ(rb->NativeBody(), nullptr);
  EXPECT_TRUE(ball->Get<CircleCollider>()->NativeFixtures().empty());
  RaycastHit2D hit[2];
  float y = ball->transform().Position().y;
  EXPECT_EQ(Physics::Raycast({0, 200}, {0, -1}, 1000, Layers::GetMask({"Default"}), hit), 1);
  EXPECT_EQ(hit[0].object->Name(), "floor");
  Steps(10);
  EXPECT_FLOAT_EQ(ball->transform().Position().y, y);
  ball->SetActive(true);
  EXPECT_NE(rb->NativeBody(), nullptr);
  EXPECT_EQ(Physics::Raycast({0, 200}, {0, -1}, 1000, Physics::kAllLayers, hit), 2);
  EXPECT_EQ(hit[0].object, ball);
  Steps(100);
  EXPECT_NEAR(ball->transform().Position().y, 10, 1);
}

TEST_F(RigidBodyTest, ABodyOutOfTheSimulationStaysPutAndIsNotHit) {
  auto [ball, rb] = Ball("ball", {0, 100});
  rb->SetSimulated(false);
  Steps(10);
  EXPECT_EQ(ball->transform().Position().y, 100);
  RaycastHit2D hit[1];
  EXPECT_EQ(Physics::Raycast({0, 200}, {0, -1}, 200, Physics::kAllLayers, hit), 0);
  ball->transform().SetPosition(Vector2{0, 50});
  rb->SetSimulated(true);
  Steps(1);
  EXPECT_LT(ball->transform().Position().y, 50);
  EXPECT_GT(ball->transform().Position().y, 49);
}

TEST_F(RigidBodyTest, KinematicAndStaticBodiesIgnoreGravity) {
  for (BodyType type : {BodyType::Kinematic, BodyType::Static}) {
    GameObject* o = Object("o", {0, 0});
    RigidBody2D* rb = Body(o, type);
    Box(o, {10, 10});
    Steps(5);
    EXPECT_EQ(o->transform().Position().y, 0);
    EXPECT_EQ(rb->Type(), type);
    GameObject::Destroy(o);
  }
}

TEST_F(RigidBodyTest, DragSlowsABody) {
  Physics::SetGravity({0, 0});
  auto [ball, rb] = Ball("ball", {0, 0});
  rb->SetLinearDrag(5);
  rb->SetVelocity({100, 0});
  rb->SetAngularDrag(5);
  rb->SetAngularVelocity(360);
  Steps(50);
  EXPECT_LT(rb->Velocity().x, 10);
  EXPECT_GT(rb->Velocity().x, 0);
  EXPECT_LT(rb->AngularVelocity(), 36);
}

TEST_F(RigidBodyTest, ASurvivingBodyKeepsFallingAcrossASceneLoadAndTheOldSceneGoes) {
  static RigidBody2D* survivor = nullptr;
  SceneManager::Register("PhysicsSceneA", [] {
    GameObject* o = GameObject::Create("keeper");
    o->transform().SetPosition(Vector2{0, 500});
    survivor = o->AddComponent<RigidBody2D>();
    o->AddComponent<CircleCollider>()->SetRadius(10);
    GameObject::KeepAcrossLoads(o);
    GameObject* floor = GameObject::Create("old-floor");
    floor->AddComponent<BoxCollider>()->SetSize({1000, 20});
  });
  SceneManager::Register("PhysicsSceneB", [] {
    GameObject* floor = GameObject::Create("new-floor");
    floor->transform().SetPosition(Vector2{0, -200});
    floor->AddComponent<BoxCollider>()->SetSize({1000, 20});
  });
  ASSERT_TRUE(app.LoadScene("PhysicsSceneA"));
  Steps(10);
  float speed = survivor->Velocity().y;
  ASSERT_LT(speed, -100);
  ASSERT_TRUE(app.LoadScene("PhysicsSceneB"));
  EXPECT_NEAR(survivor->Velocity().y, speed, 1e-3f);
  Steps(150);
  // It fell through where the old floor was and rests on the new one.
  EXPECT_NEAR(survivor->gameObject().transform().Position().y, -180, 1);
}

// Box2D sweeps only the steps in which some body is fast for its size; a fast one still never
// passes a thin wall, whatever its shape and however it is set moving.
TEST_F(RigidBodyTest, AFastBodyDoesNotPassThroughAThinWall) {
  struct Case {
    const char* name;
    bool box;
    float speed;         // units a second towards the wall
    bool kinematicPull;  // dragged by a hinge to a moving kinematic body instead
  } cases[] = {
      {"ball", false, 8000, false},
      {"thin box", true, 8000, false},
      {"slow ball", false, 200, false},
      {"ball pulled by a kinematic body", false, 6000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::SetGravity({0, 0});
    GameObject* wall = Object("wall", {300, 0});
    Box(wall, {4, 400});
    GameObject* o = Object("shot", {0, 0});
    RigidBody2D* rb = Body(o);
    if (c.box)
      Box(o, {6, 40});
    else
      Circle(o, 5);
    GameObject* puller = nullptr;
    RigidBody2D* pull = nullptr;
    if (c.kinematicPull) {
      puller = Object("puller", {0, 0});
      pull = Body(puller, BodyType::Kinematic);
      auto* hinge = o->AddComponent<HingeJoint>();
      hinge->SetConnectedBody(pull);
    } else {
      rb->SetVelocity({c.speed, 0});
    }
    for (int i = 0; i < 30; ++i) {
      if (pull) pull->MovePosition({c.speed * kStep * static_cast<float>(i + 1), 0});
      Steps(1);
    }
    EXPECT_LT(rb->Position().x, 300);
    GameObject::Destroy(o);
    GameObject::Destroy(wall);
    if (puller) GameObject::Destroy(puller);
    Steps(1);
  }
}

// A solid kinematic body swung fast does not pass through a still body that does not ride on it;
// the bodies riding on it do not make it sweep.
TEST_F(RigidBodyTest, AFastKinematicWallDoesNotPassThroughAStillBody) {
  Physics::SetGravity({0, 0});
  GameObject* paddle = Object("paddle", {0, 0});
  RigidBody2D* paddleBody = Body(paddle, BodyType::Kinematic);
  Box(paddle, {20, 400});
  GameObject* rider = Object("rider", {-100, 0}, paddle);
  Body(rider);
  Circle(rider, 10);
  auto [ball, ballBody] = Ball("ball", {300, 0});
  for (int i = 0; i < 30; ++i) {
    paddleBody->MovePosition({60.0f * static_cast<float>(i + 1), 0});
    Steps(1);
  }
  // The paddle went from 0 to 1800 at 60 units a step, three times its and the ball's thickness.
  EXPECT_GT(ballBody->Position().x, paddleBody->Position().x);
  EXPECT_NEAR(rider->transform().Position().x, 1800 - 100, 1);
}

// One NaN or infinity in a position ends in Box2D's assertions: the transform, the body and the
// target joint refuse it, log it, keep their value, and the world steps on.
TEST_F(RigidBodyTest, NonFiniteValuesAreRefusedAndThePhysicsStepsOn) {
  Floor();
  auto [ball, rb] = Ball("ball", {0, 200});
  auto* grab = ball->AddComponent<TargetJoint>();
  grab->SetTarget({0, 200});
  Steps(2);
  const float kBad[] = {std::nanf(""), INFINITY, -INFINITY};
  for (float bad : kBad) {
    Vector3 before = ball->transform().Position();
    LogCapture capture;
    ball->transform().SetPosition(Vector3{bad, 0, 0});
    ball->transform().SetLocalPosition(Vector3{0, 0, bad});
    ball->transform().SetRotation(bad);
    ball->transform().SetLocalScale(Vector3{bad, 1, 1});
    rb->SetPosition({0, bad});
    rb->MovePosition({bad, 0});
    rb->SetRotation(bad);
    rb->SetVelocity({bad, 0});
    rb->SetAngularVelocity(bad);
    rb->AddForce({0, bad});
    rb->AddTorque(bad);
    grab->SetTarget({bad, bad});
    EXPECT_EQ(capture.Count("refused a non-finite"), 12) << bad;
    EXPECT_EQ(ball->transform().Position(), before);
    Steps(5);
    EXPECT_TRUE(IsFinite(ball->transform().Position())) << bad;
    EXPECT_TRUE(IsFinite(rb->Velocity())) << bad;
  }
  EXPECT_NEAR(ball->transform().Position().y, 200, 20);
}
