/*
 * Checks scene queries and the lifetime of the physics system. The query tests share a fixture
 * that sets a row of boxes along the x axis, so expected hits and distances follow from the layout
 * by simple arithmetic. The install tests build their own App instead and look at state reached
 * through static Physics calls: step count, gravity and native bodies.
 */
#include "engine/physics/physics.h"

#include "physics_fixture.h"

using namespace engine;

namespace {

class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Boxes 20 wide centred at x 100, 200, 300 on layers Default, Dirt, Limb, and a trigger.
  void SetUp() override {
    PhysicsTest::SetUp();
    const char* layers[] = {"Default", "Dirt", "Limb"};
    for (int i = 0; i < 3; ++i) {
      GameObject* o = Object(layers[i], {100.0f * (i + 1), 0});
      Box(o, {20, 20});
      o->SetLayer(Layers::NameToLayer(layers[i]));
    }
    // Spans x 40 to 60, right across rays cast from the origin. Rays must pass it without a hit,
    // while point queries must find it.
    Box(Object("trigger", {50, 0}), {20, 20})->SetTrigger(true);
  }
};

}  // namespace

TEST_F(PhysicsQueryTest, RaycastReportsHitsNearestFirstWithDistancesAndObjects) {
  RaycastHit2D hits[8];
  ASSERT_EQ(Physics::Raycast({0, 0}, {1, 0}, 1000, Physics::kAllLayers, hits), 3);
  const char* names[] = {"Default", "Dirt", "Limb"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].object->Name(), names[i]);
    EXPECT_EQ(hits[i].collider, hits[i].object->Get<Collider2D>());
    // Each box is 20 wide, so the ray meets its left face 10 before its centre: 100 - 10 = 90,
    // then 190 and 290.
    EXPECT_NEAR(hits[i].distance, 90.0f + 100 * i, 0.05f);
    EXPECT_NEAR(hits[i].point.x, 90.0f + 100 * i, 0.05f);
    EXPECT_NEAR(hits[i].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[i].fraction, hits[i].distance / 1000, 1e-5f);
  }
}

TEST_F(PhysicsQueryTest, RaycastHonoursTheMaskTheDistanceAndTheBuffer) {
  // The direction counts only as a direction: "unnormalised" from x 400 reaches 150 units to x
  // 250, so it meets Limb's face at 310 but not Dirt's at 210. "buffer" shows that a full buffer
  // keeps the nearest hits and that the result is the number written, not the number in reach.
  struct Case {
    const char* name;
    Vector2 origin, direction;
    float distance;
    uint32_t mask;
    size_t buffer;
    std::vector<std::string> expected;
  } cases[] = {
      {"mask", {0, 0}, {1, 0}, 1000, Layers::GetMask({"Default", "Limb"}), 8, {"Default", "Limb"}},
      {"short", {0, 0}, {1, 0}, 150, Physics::kAllLayers, 8, {"Default"}},
      {"buffer", {0, 0}, {1, 0}, 1000, Physics::kAllLayers, 2, {"Default", "Dirt"}},
      {"backwards", {400, 0}, {-1, 0}, 1000, Physics::kAllLayers, 1, {"Limb"}},
      {"unnormalised", {400, 0}, {-10, 0}, 150, Physics::kAllLayers, 8, {"Limb"}},
      {"none", {0, 0}, {1, 0}, 1000, 0, 8, {}},
      {"zero", {0, 0}, {1, 0}, 0, Physics::kAllLayers, 8, {}},
      {"empty buffer", {0, 0}, {1, 0}, 1000, Physics::kAllLayers, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RaycastHit2D> hits(c.buffer);
    int n = Physics::Raycast(c.origin, c.direction, c.distance, c.mask, hits);
    ASSERT_EQ(n, static_cast<int>(c.expected.size()));
    for (int i = 0; i < n; ++i) EXPECT_EQ(hits[i].object->Name(), c.expected[i]);
  }
}

TEST_F(PhysicsQueryTest, OverlapPointFindsTriggersToo) {
  Collider2D* found[4];
  ASSERT_EQ(Physics::OverlapPoint({50, 5}, Physics::kAllLayers, found), 1);
  EXPECT_EQ(found[0]->gameObject().Name(), "trigger");
  EXPECT_EQ(Physics::OverlapPoint({200, 0}, Layers::GetMask({"Dirt"}), found), 1);
  EXPECT_EQ(Physics::OverlapPoint({200, 0}, Layers::GetMask({"Limb"}), found), 0);
  // x 150 lies in the gap between Default, ending at 110, and Dirt, starting at 190.
  EXPECT_EQ(Physics::OverlapPoint({150, 0}, Physics::kAllLayers, found), 0);
}

TEST(PhysicsInstall, ComponentsWorkWithoutAnInstallAndStepsAreCounted) {
  engine::App app;
  GameObject* o = GameObject::Create("ball");
  auto* rb = o->AddComponent<RigidBody2D>();
  o->AddComponent<CircleCollider>()->SetRadius(5);
  app.RunFrames(5, 0.02f);
  EXPECT_EQ(Physics::StepCount(), 5u);
  EXPECT_LT(rb->Velocity().y, -50);
  // Installing again is harmless; uninstalling takes the bodies out.
  Physics::Install(app.world());
  // The count survives, so a second install keeps the running system instead of replacing it.
  EXPECT_EQ(Physics::StepCount(), 5u);
  Physics::Uninstall(app.world());
  EXPECT_EQ(rb->NativeBody(), nullptr);
  EXPECT_EQ(Physics::StepCount(), 0u);
}

TEST(PhysicsInstall, ANewWorldGetsAFreshSystem) {
  {
    // The inner scope destroys this App before the next one is made; its zero gravity and three
    // steps must not carry over.
    engine::App first;
    Physics::Install(first.world());
    Physics::SetGravity({0, 0});
    first.RunFrames(3, 0.02f);
  }
  engine::App second;
  EXPECT_EQ(Physics::StepCount(), 0u);
  EXPECT_EQ(Physics::Gravity(), (Vector2{0, -981}));
  GameObject* o = GameObject::Create("ball");
  auto* rb = o->AddComponent<RigidBody2D>();
  second.RunFrames(1, 0.02f);
  // One step of default gravity gives -981 * 0.02 = -19.6; leftover zero gravity would give 0.
  EXPECT_LT(rb->Velocity().y, -10);
}
