#include "engine/physics/joints.h"

#include "physics_fixture.h"

using namespace engine;

namespace {

class JointsTest : public PhysicsTest {
 protected:
  // A static torso at the origin and a leg hanging from its corner by a hinge.
  struct Limb {
    GameObject* object;
    RigidBody2D* body;
    HingeJoint* hinge;
  };
  Limb Leg(RigidBody2D* torso, const std::string& name, Vector2 connectedAnchor, Vector2 at) {
    GameObject* o = Object(name, at);
    RigidBody2D* rb = Body(o);
    Box(o, {12, 30});
    auto* hinge = o->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(torso);
    hinge->SetAnchor({0, 15});
    hinge->SetConnectedAnchor(connectedAnchor);
    return {o, rb, hinge};
  }
};

// Pulls its body down hard, every step.
class Weight : public Component {
 protected:
  void OnFixedUpdate() override {
    auto* rb = gameObject().Get<RigidBody2D>();
    rb->AddForce({0, -50 * rb->Mass() * 981});
  }
};

}  // namespace

TEST_F(JointsTest, AHingeKeepsALimbAttachedUnderLoadAndAMirroredAnchorMirrorsIt) {
  GameObject* torsoObject = Object("torso", {0, 0});
  RigidBody2D* torso = Body(torsoObject, BodyType::Static);
  Box(torsoObject, {60, 40});
  Limb right = Leg(torso, "right", {22, -20}, {22, -35});
  Limb left = Leg(torso, "left", {-22, -20}, {-22, -35});
  right.object->AddComponent<Weight>();
  left.object->AddComponent<Weight>();
  right.body->SetVelocity({300, 0});
  left.body->SetVelocity({-300, 0});
  Steps(100);
  for (const Limb* limb : {&right, &left}) {
    Vector2 anchor = limb->object->transform().TransformPoint({0, 15});
    Vector2 pinned = torsoObject->transform().TransformPoint(limb->hinge->ConnectedAnchor());
    EXPECT_LT(Vector2::Distance(anchor, pinned), 1.0f) << limb->object->Name();
  }
  EXPECT_NEAR(right.object->transform().Position().x, -left.object->transform().Position().x, 0.5f);
  EXPECT_NEAR(right.object->transform().Position().y, left.object->transform().Position().y, 0.5f);
}

TEST_F(JointsTest, HingeLimitsHoldTheAngleRelativeToTheStart) {
  GameObject* torsoObject = Object("torso", {0, 0});
  RigidBody2D* torso = Body(torsoObject, BodyType::Static);
  Limb leg = Leg(torso, "leg", {22, -20}, {22, -35});
  leg.hinge->SetLimits(-20, 20);
  Physics::SetGravity({981, 0});  // swings the leg to the right, against the limit
  Steps(100);
  EXPECT_NEAR(leg.body->Rotation(), 20, 2);
  leg.hinge->DisableLimits();
  leg.body->SetAngularDrag(10);
  Steps(200);
  EXPECT_NEAR(leg.body->Rotation(), 90, 5);
}

TEST_F(JointsTest, AHingeComesBackWhenItsConnectedBodyReturns) {
  GameObject* torsoObject = Object("torso", {0, 0});
  RigidBody2D* torso = Body(torsoObject, BodyType::Static);
  Limb leg = Leg(torso, "leg", {22, -20}, {22, -35});
  Steps(1);
  torsoObject->SetActive(false);
  Steps(10);
  EXPECT_LT(leg.object->transform().Position().y, -50);
  leg.object->transform().SetPosition(Vector2{22, -35});
  leg.body->SetVelocity({0, 0});
  torsoObject->SetActive(true);
  Steps(50);
  EXPECT_NEAR(leg.object->transform().Position().y, -35, 1);
}

TEST_F(JointsTest, ATargetJointPullsItsBodyToTheTargetAndLetsGoWhenDisabled) {
  auto [ball, rb] = Ball("ball", {0, 0});
  auto* grab = ball->AddComponent<TargetJoint>();
  grab->SetMaxForce(1e6f);
  grab->SetTarget({200, 100});
  Steps(100);
  EXPECT_LT(Vector2::Distance(ball->transform().Position().xy(), {200, 100}), 2.0f);
  grab->SetEnabled(false);
  Steps(20);
  EXPECT_LT(ball->transform().Position().y, 60);
  // Enabled again it takes hold where the body is now and pulls it to the target.
  grab->SetTarget({-100, 300});
  grab->SetEnabled(true);
  Steps(150);
  EXPECT_LT(Vector2::Distance(ball->transform().Position().xy(), {-100, 300}), 2.0f);
}

TEST_F(JointsTest, ATargetJointHoldsByItsAnchor) {
  Physics::SetGravity({0, -981});
  GameObject* o = Object("bar", {0, 0});
  Body(o)->SetAngularDrag(5);
  Box(o, {100, 10});
  auto* grab = o->AddComponent<TargetJoint>();
  grab->SetAnchor({50, 0});
  grab->SetMaxForce(1e6f);
  grab->SetTarget({50, 0});
  Steps(300);
  // Hanging from its right end, the bar points down from the target.
  EXPECT_NEAR(o->transform().Position().x, 50, 3);
  EXPECT_NEAR(o->transform().Position().y, -50, 3);
}

// Both kinds hold a ball at the origin against gravity. Its body leaves the simulation (Box2D
// takes the joint with it), a setting that remakes the joint changes while there is no body to
// make it on, and the joint must come back with the body and hold it again.
TEST_F(JointsTest, EveryJointKindComesBackWhenItsOwnBodyReturns) {
  struct Case {
    const char* kind;
    std::function<Component*(GameObject*)> attach;
    std::function<void(Component*)> remake;
  };
  const Case cases[] = {
      {"hinge",
       [](GameObject* o) -> Component* {
         auto* hinge = o->AddComponent<HingeJoint>();
         hinge->SetConnectedAnchor({0, 0});  // on the world, where the ball's centre is
         return hinge;
       },
       [](Component* j) {
         static_cast<HingeJoint*>(j)->SetAnchor({0, 0});
       }},
      {"target",
       [](GameObject* o) -> Component* {
         auto* grab = o->AddComponent<TargetJoint>();
         grab->SetMaxForce(1e6f);
         grab->SetTarget({0, 0});
         return grab;
       },
       [](Component* j) {
         static_cast<TargetJoint*>(j)->SetAnchor({0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto [ball, rb] = Ball(c.kind, {0, 0});
    Component* joint = c.attach(ball);
    Steps(20);
    EXPECT_LT(ball->transform().Position().xy().Length(), 2.0f);
    for (int round = 0; round < 2; ++round) {
      rb->SetEnabled(false);
      c.remake(joint);
      Steps(2);
      rb->SetEnabled(true);
      Steps(50);
      // Unheld, the ball would have fallen some 490 units by now.
      EXPECT_LT(ball->transform().Position().xy().Length(), 2.0f) << "round " << round;
    }
    GameObject::Destroy(ball);
    Steps(1);
  }
}
