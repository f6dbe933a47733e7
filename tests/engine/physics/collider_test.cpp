/*
 * Drops, slides and places small bodies in a stepped physics world, then checks where they end up
 * and which trigger enters were recorded. Shapes and bodies come from the fixture's builders, and
 * Steps(n) advances n steps of 0.02 s, so expected positions follow from plain fall and travel
 * times. Trigger cases attach TriggerLog components that append to one shared vector, which makes
 * the order of callbacks between objects testable as well as their number. Some checks run
 * straight after a setter, with no step between, to show that the change applies at once.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "physics_fixture.h"

using namespace engine;

namespace {

class ColliderTest : public PhysicsTest {
 protected:
  // Shared by the TriggerLog components of a test, which keep a pointer to it. Entries read
  // "receiver<-other", in the order the callbacks ran.
  std::vector<std::string> log;
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
};

}  // namespace

TEST_F(ColliderTest, ATriggerEnterFiresOnceForBothSidesWhileThePairKeepsOverlapping) {
  Physics::SetGravity({0, 0});
  GameObject* zone = Object("zone", {0, 0});
  Box(zone, {100, 100})->SetTrigger(true);
  zone->AddComponent<TriggerLog>(&log);
  auto [ball, rb] = Ball("ball", {-80, 0});
  ball->AddComponent<TriggerLog>(&log);
  rb->SetVelocity({100, 0});  // crosses the zone in about 1.2 s
  // At 2 units a step the ball reaches x = -40. Its edge met the zone's side at -50 after about 10
  // steps, so the overlap has already lasted several steps.
  Steps(20);
  EXPECT_EQ(log, (std::vector<std::string>{"zone<-ball", "ball<-zone"}));
  Steps(60);
  EXPECT_EQ(log.size(), 2u);
  // Past x = 60 the radius 10 ball no longer touches the zone. At about 80 it is clear, so the
  // pair has ended before the ball is put back.
  EXPECT_GT(ball->transform().Position().x, 70);
  // Out and back in again is a new enter.
  rb->SetVelocity({0, 0});
  ball->transform().SetPosition(Vector2{0, 0});
  Steps(2);
  EXPECT_EQ(Count("zone<-ball"), 2);
}

TEST_F(ColliderTest, ATriggerOfSeveralPiecesEntersOncePerPair) {
  Physics::SetGravity({0, 0});
  GameObject* zone = Object("zone", {0, 0});
  auto* u = zone->AddComponent<PolygonCollider>();
  u->SetPath(0, {{-100, -100},
                 {100, -100},
                 {100, 100},
                 {60, 100},
                 {60, -60},
                 {-60, -60},
                 {-60, 100},
                 {-100, 100}});
  u->SetTrigger(true);
  // The case means nothing if the concave outline ends up as a single fixture, so stop here in
  // that case.
  ASSERT_GT(u->NativeFixtures().size(), 1u);
  zone->AddComponent<TriggerLog>(&log);
  GameObject* slab = Object("slab", {0, -80});
  Body(slab);
  // Covers x -95 to 95 and y -95 to -65, inside the base of the U and nearly as wide, so it can
  // touch several pieces at once.
  Box(slab, {190, 30});
  Steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"zone<-slab"}));
}

TEST_F(ColliderTest, TriggerEntersReachTheBodysObjectFromAChildColliderAndRunAfterTheStep) {
  Physics::SetGravity({0, 0});
  GameObject* zone = Object("zone", {0, 0});
  Box(zone, {100, 100})->SetTrigger(true);
  GameObject* cat = Object("cat", {0, 0});
  RigidBody2D* rb = Body(cat);
  cat->AddComponent<TriggerLog>(&log);
  GameObject* paw = Object("paw", {0, 0}, cat);
  // The paw has no body of its own, so its circle belongs to the cat's body. That is why both
  // objects are told of the enter.
  Circle(paw, 5);
  auto* pawLog = paw->AddComponent<TriggerLog>(&log);
  // Deactivating the other side from inside the callback is safe: the step is over.
  pawLog->onEnter = [](Collider2D& other) { other.gameObject().SetActive(false); };
  Steps(1);
  // The paw's handler switches the zone off before the cat is told, yet the cat still gets its
  // entry. The zone has no log, so it adds none.
  EXPECT_EQ(log, (std::vector<std::string>{"paw<-zone", "cat<-zone"}));
  EXPECT_FALSE(zone->ActiveSelf());
  EXPECT_TRUE(zone->Get<BoxCollider>()->NativeFixtures().empty());
  EXPECT_EQ(paw->Get<CircleCollider>()->AttachedBody(), rb);
}

TEST_F(ColliderTest, ATriggerTurnedSolidHoldsWhatItLetThrough) {
  GameObject* shelf = Object("shelf", {0, 0});
  BoxCollider* box = Box(shelf, {400, 20});
  box->SetTrigger(true);
  auto [ball, rb] = Ball("ball", {0, 100});
  auto [other, otherRb] = Ball("other", {100, 100});
  Steps(30);
  // Free fall over 0.6 s is about 177 units, which takes the ball from 100 to well below the
  // shelf.
  EXPECT_LT(ball->transform().Position().y, -20);
  box->SetTrigger(false);
  ball->transform().SetPosition(Vector2{0, 100});
  rb->SetVelocity({0, 0});
  Steps(60);
  // The shelf's top is at y = 10, so a ball of radius 10 rests with its centre at 20.
  EXPECT_NEAR(ball->transform().Position().y, 20, 1.5f);
  // This ball fell through while the shelf was a trigger and was not lifted back, so turning the
  // shelf solid must not recover it.
  EXPECT_LT(other->transform().Position().y, -100);
}

TEST_F(ColliderTest, ASolidTurnedTriggerReportsWhatIsAlreadyInsideIt) {
  Physics::SetGravity({0, 0});
  GameObject* zone = Object("zone", {0, 0});
  BoxCollider* box = Box(zone, {100, 100});
  zone->AddComponent<TriggerLog>(&log);
  auto [ball, rb] = Ball("ball", {0, 0});
  ball->AddComponent<TriggerLog>(&log);
  Steps(1);
  ASSERT_TRUE(log.empty());
  // Confirms that the solid box has not pushed the ball's centre out in that step. Otherwise there
  // would be nothing inside to report.
  ASSERT_TRUE(box->OverlapPoint(ball->transform().Position().xy()));
  box->SetTrigger(true);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"zone<-ball", "ball<-zone"}));
  // Setting the flag it already has changes nothing.
  box->SetTrigger(true);
  Steps(1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ColliderTest, AnIgnoredPairPassesThroughWhileOthersCollide) {
  PolygonCollider* floor = Floor();
  auto [ghost, ghostRb] = Ball("ghost", {-100, 100});
  auto [solid, solidRb] = Ball("solid", {100, 100});
  Physics::IgnoreCollision(ghost->Get<Collider2D>(), floor);
  // The arguments are swapped compared with the call above, because the ignore holds for the pair
  // in either order.
  EXPECT_TRUE(Physics::GetIgnoreCollision(floor, ghost->Get<Collider2D>()));
  EXPECT_FALSE(Physics::GetIgnoreCollision(floor, solid->Get<Collider2D>()));
  Steps(60);
  EXPECT_LT(ghost->transform().Position().y, -100);
  EXPECT_NEAR(solid->transform().Position().y, 10, 1);
  // Lifting the ignore makes the pair collide again.
  Physics::IgnoreCollision(solid->Get<Collider2D>(), floor);
  Physics::IgnoreCollision(solid->Get<Collider2D>(), floor, false);
  Steps(30);
  EXPECT_NEAR(solid->transform().Position().y, 10, 1);
}

TEST_F(ColliderTest, TheLayerMatrixBlocksPairsAndLayerChangesTakeEffectAtOnce) {
  int dirt = Layers::NameToLayer("Dirt"), limb = Layers::NameToLayer("Limb");
  Physics::IgnoreLayerCollision(dirt, limb);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(limb, dirt));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(limb, limb));
  // The layer is set after the collider exists, here and for the balls below, so the change has to
  // reach shapes already made.
  Floor()->gameObject().SetLayer(dirt);
  struct Case {
    const char* name;
    float x;
    int layer;
    bool fallsThrough;
  } cases[] = {{"limb", -200, limb, true}, {"default", 0, 0, false}, {"dirt", 200, dirt, false}};
  std::vector<GameObject*> balls;
  for (const Case& c : cases) {
    auto [ball, rb] = Ball(c.name, {c.x, 100});
    ball->SetLayer(c.layer);
    balls.push_back(ball);
  }
  Steps(60);
  // Balls were pushed in the order of the cases, so one index serves both.
  for (size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    if (cases[i].fallsThrough)
      EXPECT_LT(balls[i]->transform().Position().y, -100);
    else
      EXPECT_NEAR(balls[i]->transform().Position().y, 10, 1);
  }
  // A resting ball put on the blocked layer drops at once.
  balls[1]->SetLayer(limb);
  Steps(30);
  EXPECT_LT(balls[1]->transform().Position().y, -20);
  // Allowing the pair again holds the next one.
  Physics::IgnoreLayerCollision(dirt, limb, false);
  auto [late, lateRb] = Ball("late", {300, 100});
  late->SetLayer(limb);
  Steps(60);
  EXPECT_NEAR(late->transform().Position().y, 10, 1);
}

TEST_F(ColliderTest, ADisabledColliderLeavesTheSimulation) {
  PolygonCollider* floor = Floor();
  floor->SetEnabled(false);
  auto [ball, rb] = Ball("ball", {0, 100});
  Steps(30);
  EXPECT_LT(ball->transform().Position().y, -20);
  floor->SetEnabled(true);
  ball->transform().SetPosition(Vector2{0, 100});
  rb->SetVelocity({0, 0});
  Steps(60);
  EXPECT_NEAR(ball->transform().Position().y, 10, 1);
}

TEST_F(ColliderTest, AConcaveBowlHoldsABallThatRollsInIt) {
  GameObject* washer = Object("washer", {320, 430});
  auto* wall = washer->AddComponent<PolygonCollider>();
  // A thick half ring open at the top: the washer's wall in small.
  std::vector<Vector2> path;
  for (int i = 0; i <= 32; ++i) path.push_back(Vector2{330, 0}.Rotated(-180.0f + 180.0f * i / 32));
  // The inner arc runs back from right to left so the outline closes as one ring. In the same
  // direction as the outer arc, the joining edges would cut across the bowl.
  for (int i = 32; i >= 0; --i) path.push_back(Vector2{300, 0}.Rotated(-180.0f + 180.0f * i / 32));
  wall->SetPath(0, path);
  ASSERT_GT(wall->NativeFixtures().size(), 1u);
  auto [ball, rb] = Ball("ball", {200, 600});
  rb->SetVelocity({150, 0});
  Steps(300);
  Vector2 p = ball->transform().Position().xy();
  // The inner wall has radius 300 around (320, 430), so these three checks keep the ball's centre
  // within the wall, below the rim and above the lowest point at y = 130.
  EXPECT_LT(Vector2::Distance(p, {320, 430}), 300);
  EXPECT_LT(p.y, 430);
  EXPECT_GT(p.y, 430 - 300);
}

TEST_F(ColliderTest, BoundsAndOverlapPointFollowPlaceRotationAndScale) {
  GameObject* o = Object("box", {100, 50});
  BoxCollider* box = Box(o, {60, 40});
  Bounds b = box->GetBounds();
  EXPECT_NEAR(b.min.x, 70, 0.01f);
  EXPECT_NEAR(b.min.y, 30, 0.01f);
  EXPECT_NEAR(b.max.x, 130, 0.01f);
  EXPECT_NEAR(b.Size().y, 40, 0.01f);
  EXPECT_TRUE(box->OverlapPoint({125, 65}));
  EXPECT_FALSE(box->OverlapPoint({135, 50}));

  o->transform().SetRotation(90);
  o->transform().SetLocalScale({2, 1, 1});
  Steps(1);
  b = box->GetBounds();
  // Scale makes the box 120 by 40 and the quarter turn swaps the sides. It now reaches up to y =
  // 110, so (100, 105) is inside, though the unrotated top was at 70.
  EXPECT_NEAR(b.Size().x, 40, 0.01f);
  EXPECT_NEAR(b.Size().y, 120, 0.01f);
  EXPECT_TRUE(box->OverlapPoint({100, 105}));

  auto* circle = Circle(Object("ring", {-100, 0}), 25);
  circle->SetOffset({10, 0});
  b = circle->GetBounds();
  // The offset moves the centre to x = -90, and 25 less gives -115.
  EXPECT_NEAR(b.min.x, -115, 0.01f);
  EXPECT_NEAR(b.max.y, 25, 0.01f);

  circle->gameObject().SetActive(false);
  b = circle->GetBounds();
  // Without an active shape the bounds shrink to the object's own position, leaving out the
  // offset. That point lay inside the circle while it was active, but no longer counts as
  // overlapped.
  EXPECT_EQ(b.min, (Vector2{-100, 0}));
  EXPECT_EQ(b.max, b.min);
  EXPECT_FALSE(circle->OverlapPoint({-100, 0}));
}

TEST_F(ColliderTest, ACollidersBodyIsTheNearestBodyUpTheHierarchy) {
  GameObject* root = Object("root", {0, 0});
  RigidBody2D* rootBody = Body(root);
  GameObject* arm = Object("arm", {0, 0}, root);
  GameObject* hand = Object("hand", {0, 0}, arm);
  Collider2D* handShape = Circle(hand, 5);
  EXPECT_EQ(handShape->AttachedBody(), rootBody);
  RigidBody2D* armBody = Body(arm);
  EXPECT_EQ(handShape->AttachedBody(), armBody);
  armBody->SetEnabled(false);
  // A disabled body is skipped in the search, so the collider goes back to the next one up, and to
  // none once both are off.
  EXPECT_EQ(handShape->AttachedBody(), rootBody);
  rootBody->SetEnabled(false);
  EXPECT_EQ(handShape->AttachedBody(), nullptr);
  EXPECT_EQ(handShape->NativeFixtures().size(), 1u);
  // On a static body of its own it stays where it is.
  Steps(10);
  EXPECT_EQ(hand->transform().Position().y, 0);
}

TEST_F(ColliderTest, ShapesFollowTheirSettersAndAChildsLocalMoves) {
  Physics::SetGravity({0, 0});
  GameObject* root = Object("root", {0, 0});
  Body(root);
  GameObject* part = Object("part", {0, 0}, root);
  BoxCollider* box = Box(part, {10, 10});
  box->SetSize({40, 10});
  EXPECT_NEAR(box->GetBounds().Size().x, 40, 0.01f);
  part->transform().SetLocalPosition({100, 0, 0});
  Steps(1);
  EXPECT_NEAR(box->GetBounds().Center().x, 100, 0.01f);
  // The resized box spans x 80 to 120 after the move. At its first width of 10 it would end at 105
  // and miss this point.
  EXPECT_TRUE(box->OverlapPoint({115, 0}));

  auto* edge = Object("edge", {0, 0})->AddComponent<EdgeCollider>();
  edge->SetPoints({{-50, -100}, {50, -100}});
  EXPECT_EQ(edge->NativeFixtures().size(), 1u);
  RaycastHit2D hit[1];
  // The ray starts at y = -50 and points down, so it meets the edge at y = -100 after 50 units.
  ASSERT_EQ(Physics::Raycast({0, -50}, {0, -1}, 100, Physics::kAllLayers, hit), 1);
  EXPECT_NEAR(hit[0].distance, 50, 0.1f);
}

// A handler that throws is logged; the other side still hears of the enter and the step goes on.
TEST_F(ColliderTest, AThrowingTriggerHandlerIsLoggedAndTheOtherSideStillHearsOfIt) {
  Physics::SetGravity({0, 0});
  GameObject* zone = Object("zone", {0, 0});
  Box(zone, {100, 100})->SetTrigger(true);
  zone->AddComponent<TriggerLog>(&log)->onEnter = [](Collider2D&) {
    throw std::runtime_error("boom");
  };
  auto [ball, rb] = Ball("ball", {0, 0});
  ball->AddComponent<TriggerLog>(&log);
  std::vector<std::string> errors;
  int listener = Log::AddListener([&](const LogLine& line) {
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  });
  EXPECT_NO_THROW(Steps(2));
  // The listener writes to a local vector, so it is removed before the ASSERT below, which can
  // leave the test early.
  Log::RemoveListener(listener);
  EXPECT_EQ(Count("ball<-zone"), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("OnTriggerEnter"), std::string::npos) << errors[0];
}
