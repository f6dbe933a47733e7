/*
 * Tests how PlatformerPhysics turns a wanted move into an allowed one, using small worlds of boxes
 * and ramps from the fixture. Rays cast from the leading edge find what lies ahead, AllowedMove
 * cuts the distance to fit, and the TryMove calls carry out the move and return how far it went.
 * On top of that come slopes, where a walk may climb or follow the ground, and collidables that
 * change the answer: one-way shelves and pushable crates. Movers are placed by their bottom-left
 * corner, but positions read back are centres.
 */
#include "platformer/platformer_physics.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "platformer_fixture.h"

namespace Vantrel {
namespace {

using engine::GameObject;
using engine::Vector2;

TEST_F(PlatformerTest, RaysFanAcrossTheLeadingEdgeAtMostTenUnitsApart) {
  struct Case {
    Vector2 size;
    Direction4 direction;
    int rays;
    Vector2 first, last;  // for a mover with its bottom-left corner at (0, 0)
  };
  // The outer rays start 0.01 in from the corners. An edge of 20 leaves a span of 19.98, which two
  // gaps of at most 10 can cover, so three rays; 25 leaves 24.98, which takes three gaps and four
  // rays.
  const Case cases[] = {
      {{20, 20}, Direction4::Down, 3, {0.01f, 0}, {19.99f, 0}},
      {{25, 20}, Direction4::Down, 4, {0.01f, 0}, {24.99f, 0}},
      {{25, 20}, Direction4::Up, 4, {0.01f, 20}, {24.99f, 20}},
      {{20, 30}, Direction4::Left, 4, {0, 0.01f}, {0, 29.99f}},
      {{20, 30}, Direction4::Right, 4, {20, 0.01f}, {20, 29.99f}},
  };
  std::vector<std::pair<Vector2, Vector2>> rays;
  // The drawer is static and writes into a local vector. The fixture's TearDown clears it before
  // the engine is taken down, so it isn't called once the vector is gone.
  PlatformerPhysics::DebugLineDrawer = [&](Vector2 from, Vector2 to) {
    rays.push_back({from, to});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    PlatformerPhysics* mover = Mover("Mover", {0, 0}, c.size);
    rays.clear();
    mover->AllowedMove(c.direction, 5);
    ASSERT_EQ(static_cast<int>(rays.size()), c.rays);
    EXPECT_NEAR(rays.front().first.x, c.first.x, 1e-3f);
    EXPECT_NEAR(rays.front().first.y, c.first.y, 1e-3f);
    EXPECT_NEAR(rays.back().first.x, c.last.x, 1e-3f);
    EXPECT_NEAR(rays.back().first.y, c.last.y, 1e-3f);
    // Each ray should be as long as the move asked for; the last one stands for the rest.
    Vector2 along = Direction4Extensions::ToVector2(c.direction, 5);
    EXPECT_NEAR((rays.back().second - rays.back().first - along).Length(), 0, 1e-3f);
    // The next mover is placed at the same spot, so this one has to be out of the world first.
    GameObject::Destroy(&mover->gameObject());
    Frames(1);
  }
}

TEST_F(PlatformerTest, AZeroMoveCastsNoRaysAndMovesNothing) {
  int rays = 0;
  PlatformerPhysics::DebugLineDrawer = [&](Vector2, Vector2) { ++rays; };
  PlatformerPhysics* mover = Mover("Mover", {0, 0});
  EXPECT_EQ(mover->AllowedMove(Direction4::Right, 0), 0);
  mover->ForceMove(Direction4::Right, 0);
  EXPECT_EQ(mover->TryMoveX(0), 0);
  EXPECT_EQ(rays, 0);
  // Exact equality is meant: a zero move must not touch the position, not even by rounding.
  EXPECT_EQ(mover->transform().Position().xy(), (Vector2{10, 10}));
}

TEST_F(PlatformerTest, NegativeDistancesAreLoggedAndTurnedRound) {
  Block("Floor", {-100, -50}, {100, -3});
  PlatformerPhysics* mover = Mover("Mover", {0, 0});
  engine::LogCapture log;
  // Up by -5 becomes down by 5, and the floor's top at -3 cuts that to 3. The result is positive,
  // counted along the turned direction.
  EXPECT_NEAR(mover->AllowedMove(Direction4::Up, -5), 3, 1e-3f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AllowedMove with negative distance -5"));
  mover->ForceMove(Direction4::Left, -2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Move with negative distance -2"));
  EXPECT_NEAR(mover->transform().Position().x, 12, 1e-4f);
  std::vector<engine::RaycastHit2D> hits;
  mover->RaycastHitsForMovement(hits, Direction4::Up, -10);
  EXPECT_TRUE(log.Contains("RaycastHitsForMovement with negative distance -10; inverting..."));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 3, 1e-3f);
  mover->TryMove(Direction4::Right, -1);
  EXPECT_TRUE(log.Contains("TryMove with negative distance -1; inverting..."));
}

TEST_F(PlatformerTest, AWallLimitsTheMoveToWhereItStands) {
  Block("Wall", {23, -50}, {40, 50});
  PlatformerPhysics* mover = Mover("Mover", {0, 0});
  // Without this the blocked move could be tried as a climb; here only the plain limit is of
  // interest.
  mover->_slopeTolerance = 0;
  struct Case {
    float request, allowed;
  };
  // The wall is 3 away: a move of exactly 3 is left as it is.
  for (Case c : {Case{10, 3}, Case{3, 3}, Case{2, 2}}) {
    SCOPED_TRACE(c.request);
    EXPECT_NEAR(mover->AllowedMove(Direction4::Right, c.request), c.allowed, 1e-3f);
  }
  EXPECT_NEAR(mover->TryMoveX(10), 3, 1e-3f);
  EXPECT_NEAR(mover->TryMoveX(10), 0, 1e-3f);
  EXPECT_NEAR(mover->transform().Position().x, 13, 1e-3f);
  EXPECT_FALSE(mover->CanMoveInDirection(Direction4::Right));
  EXPECT_TRUE(mover->CanMoveInDirection(Direction4::Left));
  // TryMoveX takes its direction from the sign and returns a signed distance, while AllowedMove
  // takes a direction and a positive length.
  EXPECT_NEAR(mover->TryMoveX(-3), -3, 1e-4f);
  EXPECT_NEAR(mover->transform().Position().x, 10, 1e-3f);
}

TEST_F(PlatformerTest, EachObjectGivesOneHitItsNearestAndNeverTheMoverItself) {
  // A wall leaning towards the mover: the three rays meet it at different distances.
  GameObject* wall = GameObject::Create("Wall");
  // The face runs from x = 23 at the bottom to 26 at height 20, so rays at heights 0.01, 10 and
  // 19.99 meet it about 3, 4.5 and 6 away. Only the nearest is kept.
  wall->AddComponent<engine::PolygonCollider>()->SetPath(0, {{23, 0}, {26, 20}, {40, 20}, {40, 0}});
  PlatformerPhysics* mover = Mover("Mover", {0, 0});
  std::vector<engine::RaycastHit2D> hits;
  mover->RaycastHitsForMovement(hits, Direction4::Right, 10);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, wall);
  EXPECT_NEAR(hits[0].distance, 3, 0.01f);
  hits.clear();
  mover->RaycastHitsForMovement(hits, Direction4::Left, 10);
  EXPECT_TRUE(hits.empty());
}

TEST_F(PlatformerTest, GroundedMeansAGapOfAtMostAHundredth) {
  // 0.009 rather than 0.01: a gap of exactly a hundredth is not a float the placement can hold.
  struct Case {
    float gap;
    bool grounded;
  };
  for (Case c : {Case{0, true}, Case{0.009f, true}, Case{0.015f, false}, Case{1, false}}) {
    SCOPED_TRACE(c.gap);
    GameObject* floor = Block("Floor", {-100, -50}, {100, 0});
    PlatformerPhysics* mover = Mover("Mover", {0, c.gap});
    EXPECT_EQ(mover->IsGrounded(), c.grounded);
    GameObject::Destroy(floor);
    GameObject::Destroy(&mover->gameObject());
    Frames(1);
  }
}

TEST_F(PlatformerTest, WalkingClimbsSlopesUpToTheToleranceAndRefusesSteeperOnes) {
  struct Case {
    float degrees, tolerance;
    bool climbs;
  };
  // The tolerance works as the greatest rise over run: 45 degrees is exactly 1 and still passes,
  // 60 is 1.73 and fails. At 0.5, 20 degrees (0.36) passes and 30 (0.58) doesn't.
  const Case cases[] = {{20, 1, true},  {30, 1, true},     {45, 1, true},
                        {60, 1, false}, {30, 0.5f, false}, {20, 0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, tolerance " << c.tolerance);
    GameObject* floor = Block("Floor", {-100, -50}, {50, 0});
    GameObject* ramp = Ramp(50, 0, c.degrees, 200);
    PlatformerPhysics* mover = Mover("Mover", {25, 0});
    mover->_slopeTolerance = c.tolerance;
    // Asks for 60 in all from a centre at x = 35, which would end at 95 on flat ground. The bound
    // of 75 leaves room for the climb to shorten the steps.
    for (int i = 0; i < 30; ++i) mover->TryMoveX(2);
    Vector2 bottom = Bottom(mover);
    if (c.climbs) {
      EXPECT_GT(bottom.x, 75);
      EXPECT_GT(bottom.y, 5);
      EXPECT_TRUE(mover->IsGrounded());
    } else {
      // The right edge starts at 45 and stops at the foot of the ramp at 50, which puts the centre
      // at 40.
      EXPECT_NEAR(bottom.x, 40, 0.5f);
      EXPECT_NEAR(bottom.y, 0, 1e-3f);
    }
    GameObject::Destroy(floor);
    GameObject::Destroy(ramp);
    GameObject::Destroy(&mover->gameObject());
    Frames(1);
  }
}

TEST_F(PlatformerTest, WalkingDownASlopeKeepsToTheSurfaceUnlessSlopesAreOff) {
  for (float tolerance : {1.0f, 0.0f}) {
    SCOPED_TRACE(tolerance);
    GameObject* ramp = Ramp(0, 0, 30, 300);
    PlatformerPhysics* mover = Mover("Mover", {250, 200});
    mover->_slopeTolerance = tolerance;
    // Asks for far more than the drop, so the mover comes to rest on the ramp wherever its surface
    // lies.
    mover->TryMoveY(-1000);
    ASSERT_TRUE(mover->IsGrounded());
    float startY = Bottom(mover).y;
    for (int i = 0; i < 20; ++i) {
      mover->TryMoveX(-2);
      if (tolerance > 0) {
        EXPECT_TRUE(mover->IsGrounded());
      }
    }
    if (tolerance > 0) {
      // Twenty steps of 2 to the left go 40 downhill, so the ground sinks by 40 * tan(30°), about
      // 23.1. With slopes off the mover keeps its height and walks out into the air.
      EXPECT_NEAR(Bottom(mover).y, startY - 40 * std::tan(std::numbers::pi_v<float> / 6), 0.5f);
    } else {
      EXPECT_FALSE(mover->IsGrounded());
    }
    GameObject::Destroy(ramp);
    GameObject::Destroy(&mover->gameObject());
    Frames(1);
  }
}

TEST_F(PlatformerTest, AClimbWithNoFootingIsUndone) {
  // In the air against a wall: the climb rises, meets the wall again and finds nothing below.
  Block("Wall", {20, -50}, {40, 100});
  PlatformerPhysics* mover = Mover("Mover", {0, 0});
  EXPECT_NEAR(mover->TryMoveX(5), 0, 1e-3f);
  EXPECT_NEAR(mover->transform().Position().x, 10, 1e-3f);
  // The height matters as much as x: if the failed climb weren't taken back, pushing against a
  // wall would lift the mover a little each time.
  EXPECT_NEAR(mover->transform().Position().y, 10, 1e-3f);
}

TEST_F(PlatformerTest, AOneWayShelfHoldsOnlyWhatComesDownOntoIt) {
  GameObject* shelf = Block("Shelf", {-50, 40}, {50, 45});
  shelf->AddComponent<OneWayPlatformCollidable>();
  // From above: lands on the top.
  PlatformerPhysics* above = Mover("Above", {0, 60});
  EXPECT_NEAR(above->TryMoveY(-30), -15, 1e-3f);
  EXPECT_TRUE(above->IsGrounded());
  // From below: rises through it, and from inside it falls back through as well.
  PlatformerPhysics* below = Mover("Below", {100, 10});
  EXPECT_NEAR(below->TryMoveX(-70), -70, 1e-3f);
  // Rises from 10 to 42, which leaves the bottom edge inside the shelf (40 to 45). That doesn't
  // count as standing on it, so the next move down is free.
  EXPECT_NEAR(below->TryMoveY(32), 32, 1e-3f);
  EXPECT_FALSE(below->IsGrounded());
  EXPECT_NEAR(below->TryMoveY(-10), -10, 1e-3f);
  EXPECT_NEAR(below->TryMoveY(50), 50, 1e-3f);
  // Now wholly above it: it holds.
  EXPECT_NEAR(below->TryMoveY(-50), -37, 1e-3f);
  EXPECT_TRUE(below->IsGrounded());
  // Sideways at its height: walks through its end.
  PlatformerPhysics* side = Mover("Side", {-120, 35});
  EXPECT_NEAR(side->TryMoveX(60), 60, 1e-3f);
}

TEST_F(PlatformerTest, APushableBoxIsPushedAsFarAsItCanGo) {
  auto crate = [](const char* name, float x) {
    PlatformerPhysics* p = Mover(name, {x, 0});
    p->gameObject().AddComponent<MovementTransferCollidable>();
    return p;
  };
  PlatformerPhysics* mover = Mover("Purrkin", {0, 0});
  PlatformerPhysics* box = crate("Box", 22);
  // The gap of 2 is used up first, then the box is pushed the other 8, from 22 to 30, which puts
  // its centre at 40.
  EXPECT_NEAR(mover->TryMoveX(10), 10, 1e-3f);
  EXPECT_NEAR(Bottom(box).x, 40, 1e-3f);

  // A wall 4 beyond the box: the mover gets its gap to the box plus the box's 4.
  Block("Wall", {Bottom(box).x + 10 + 4, -50}, {200, 100});
  EXPECT_NEAR(mover->AllowedMove(Direction4::Right, 20), 4, 1e-3f);
  // Still 4 after the AllowedMove above, so asking how far the box can go doesn't push it.
  EXPECT_NEAR(mover->TryMoveX(20), 4, 1e-3f);
  EXPECT_NEAR(mover->TryMoveX(20), 0, 1e-3f);
}

TEST_F(PlatformerTest, PushingARowOfCratesMovesThemAll) {
  PlatformerPhysics* mover = Mover("Purrkin", {0, 0});
  PlatformerPhysics* first = Mover("Crate1", {25, 0});
  PlatformerPhysics* second = Mover("Crate2", {50, 0});
  first->gameObject().AddComponent<MovementTransferCollidable>();
  second->gameObject().AddComponent<MovementTransferCollidable>();
  // Both crates are in the mover's own list; the first crate's query, which pushes the second,
  // must leave that list alone for the mover to push the second crate on in its turn.
  mover->ForceMove(Direction4::Right, 40);
  // The mover goes the full 40. The first crate is 5 away, so it is pushed 35, to a centre of 70.
  // That push closes its own gap of 5 and moves the second crate 30. The second crate was 30 from
  // the mover, whose own turn adds 40 - 30 = 10, so it ends 40 further on, at 100.
  EXPECT_NEAR(Bottom(mover).x, 50, 1e-3f);
  EXPECT_NEAR(Bottom(first).x, 70, 1e-3f);
  EXPECT_NEAR(Bottom(second).x, 100, 1e-3f);
}

}  // namespace
}  // namespace Vantrel
