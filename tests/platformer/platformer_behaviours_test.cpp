/*
 * Drives the movement behaviours of a platformer character by key presses and timed steps, and
 * checks velocity, position and events. The fixture puts a 20 x 20 mover on a floor whose top is
 * at 0, so its centre rests at height 10, and gives it a PlatformerVelocity; each test adds the
 * gravity, jump or walking it needs. Those behaviours act on the shared velocity, which moves the
 * character through PlatformerPhysics and reports what blocked it. Several results depend on the
 * order in which the components run within a step.
 */
#include "platformer/platformer_behaviours.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "input/input_manager.h"
#include "input/keyboard_button.h"
#include "platformer_fixture.h"

namespace Vantrel {
namespace {

using engine::GameObject;
using engine::Key;
using engine::Vector2;

// A character standing on a wide floor, with the arrow keys bound to the default controls.
class PlatformerBehavioursTest : public PlatformerTest {
 protected:
  void SetUp() override {
    // The bindings are pointers into _keys, so TearDown has to remove them, by the same addresses,
    // before the fixture goes away.
    for (auto& [name, button] : _keys) InputManager::AddBinding(name, &button);
    Block("Floor", {-500, -50}, {500, 0});
    physics = Mover("Character", {0, 0});
    velocity = physics->gameObject().AddComponent<PlatformerVelocity>();
  }
  void TearDown() override {
    for (auto& [name, button] : _keys) InputManager::RemoveBinding(name, &button);
    PlatformerTest::TearDown();
  }

  // Queues press and release together, so a single frame takes in the whole tap and no key is left
  // held for the next step.
  void Press(Key key) {
    engine::Input::QueueKey(key, true);
    engine::Input::QueueKey(key, false);
    Frames(1);
  }
  // Frames of exactly one physics step each.
  void Steps(int n) { app.RunFrames(n, engine::Time::FixedDeltaTime()); }

  PlatformerPhysics* physics = nullptr;
  PlatformerVelocity* velocity = nullptr;

 private:
  std::pair<const char*, KeyboardButton> _keys[3] = {{"up", KeyboardButton(Key::Up)},
                                                     {"left", KeyboardButton(Key::Left)},
                                                     {"right", KeyboardButton(Key::Right)}};
};

TEST_F(PlatformerBehavioursTest, ADoubleJumpCountsItsJumpsAndLandingResetsThem) {
  physics->gameObject().AddComponent<PlatformerConstantGravity>();
  auto* jump = physics->gameObject().AddComponent<PlatformerJump>();
  jump->JumpCount = 2;
  jump->Speed = 150;
  std::vector<int> jumps;
  jump->JumpEvent.AddListener([&](int n) { jumps.push_back(n); });
  Steps(2);
  Press(Key::Up);
  Steps(5);
  Press(Key::Up);
  Steps(5);
  Press(Key::Up);
  // The third press comes in the air with both jumps spent, so it raises no event.
  EXPECT_EQ(jumps, (std::vector<int>{1, 2}));
  EXPECT_GT(physics->transform().Position().y, 10);
  // 150 steps of 0.02 s are 3 seconds, ample for the fall: a jump at 150 against a gravity of 300
  // is back at its starting height after 1 second.
  Steps(150);
  ASSERT_TRUE(physics->IsGrounded());
  EXPECT_EQ(jump->CurrentJump(), 0);
  Press(Key::Up);
  EXPECT_EQ(jumps, (std::vector<int>{1, 2, 1}));
}

TEST_F(PlatformerBehavioursTest, PerFrameTheGroundResetRunsBeforeThePressIsTaken) {
  Timestep::UseFixedUpdatePhysics = false;
  auto* jump = physics->gameObject().AddComponent<PlatformerJump>();
  // A jump without speed never leaves the ground, so the count is spent on the ground.
  jump->Speed = 0;
  std::vector<int> jumps;
  jump->JumpEvent.AddListener([&](int n) { jumps.push_back(n); });
  Frames(1);
  Press(Key::Up);
  // The count still reads 1 after the frame, so the reset on the ground came before the press; the
  // other way round it would read 0 here.
  EXPECT_EQ(jump->CurrentJump(), 1);
  Press(Key::Up);
  EXPECT_EQ(jumps, (std::vector<int>{1, 1}));
}

TEST_F(PlatformerBehavioursTest, WalkingMovesOnlyWhenOneSideIsHeld) {
  auto* walk = physics->gameObject().AddComponent<PlatformerHorizontalMovement>();
  walk->Speed = 100;
  struct Case {
    bool left, right;
    float dx;  // over 10 steps of 0.02 s
  };
  for (Case c : {Case{false, false, 0}, Case{true, true, 0}, Case{false, true, 20},
                 Case{true, false, -20}}) {
    SCOPED_TRACE(testing::Message() << c.left << c.right);
    if (c.left) engine::Input::QueueKey(Key::Left, true);
    if (c.right) engine::Input::QueueKey(Key::Right, true);
    // One step lets the queued keys take effect before x is noted, so the ten measured steps all
    // run at full speed: 100 * 0.02 * 10 = 20.
    Steps(1);
    float x = physics->transform().Position().x;
    Steps(10);
    EXPECT_NEAR(physics->transform().Position().x - x, c.dx, 1e-3f);
    engine::Input::QueueKey(Key::Left, false);
    engine::Input::QueueKey(Key::Right, false);
    Steps(1);
  }
}

TEST_F(PlatformerBehavioursTest, StandingUnderGravityCollidesEveryUpdate) {
  physics->gameObject().AddComponent<PlatformerConstantGravity>();
  int collisions = 0;
  velocity->CollisionY.AddListener([&] { ++collisions; });
  // The velocity runs before the gravity here: each step the fall that gravity gave it in the
  // step before is blocked and taken back, so it never builds up (the first step has no fall).
  Steps(10);
  EXPECT_EQ(collisions, 9);
  // Only the last step's gravity is left, -300 * 0.02 = -6, since the velocity has already run in
  // that step.
  EXPECT_NEAR(velocity->Velocity.y, -300 * engine::Time::FixedDeltaTime(), 1e-4f);
  EXPECT_NEAR(physics->transform().Position().y, 10, 1e-3f);
}

TEST_F(PlatformerBehavioursTest, RunningIntoAWallTakesTheDistanceLeftThenStops) {
  Block("Wall", {21, 0}, {40, 100});
  // Turns slopes off, so the wall stops the character instead of being tried as a climb.
  physics->_slopeTolerance = 0;
  int collisions = 0;
  velocity->CollisionX.AddListener([&] { ++collisions; });
  velocity->Velocity = {100, 0};
  Steps(1);
  const float dt = engine::Time::FixedDeltaTime();
  // The step asks for 100 * 0.02 = 2 but the wall is 1 away, so the velocity becomes the distance
  // really covered over the time, 1 / 0.02 = 50. The next step asks for 1, gets 0 and collides
  // again; the third has no speed left, so nothing is blocked and the count stays at 2.
  EXPECT_NEAR(velocity->Velocity.x, 1 / dt, 0.01f);
  EXPECT_EQ(collisions, 1);
  Steps(1);
  EXPECT_NEAR(velocity->Velocity.x, 0, 0.01f);
  EXPECT_EQ(collisions, 2);
  Steps(1);
  EXPECT_EQ(collisions, 2);
}

TEST_F(PlatformerBehavioursTest, PausedTimeLeavesTheVelocityAsItWas) {
  Timestep::UseFixedUpdatePhysics = false;
  physics->gameObject().AddComponent<PlatformerConstantGravity>();
  physics->TryMoveY(50);
  velocity->Velocity = {30, 40};
  // No time passes in these frames, so a velocity worked back as distance over time would be 0 /
  // 0. It has to be left alone.
  engine::Time::SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(velocity->Velocity, (Vector2{30, 40}));
  EXPECT_NEAR(physics->transform().Position().y, 60, 1e-3f);
  engine::Time::SetTimeScale(1);
}

TEST_F(PlatformerBehavioursTest, WithoutCollisionResponseGravityKeepsGrowingOnTheGround) {
  physics->gameObject().AddComponent<PlatformerConstantGravity>();
  velocity->RespondToCollision = false;
  Steps(10);
  // Nothing takes the blocked fall back, so ten steps of -6 add up to -60, although the floor
  // still holds the character at 10.
  EXPECT_NEAR(velocity->Velocity.y, -300 * 10 * engine::Time::FixedDeltaTime(), 1e-2f);
  EXPECT_NEAR(physics->transform().Position().y, 10, 1e-3f);
}

TEST_F(PlatformerBehavioursTest, HoldingJumpHalvesTheGravity) {
  auto* gravity = physics->gameObject().AddComponent<PlatformerJumpGravity>();
  EXPECT_EQ(gravity->CurrentGravity(), (Vector2{0, -300}));
  engine::Input::QueueKey(Key::Up, true);
  // A queued key counts only once a frame has run, hence the step before each reading.
  Steps(1);
  EXPECT_EQ(gravity->CurrentGravity(), (Vector2{0, -150}));
  engine::Input::QueueKey(Key::Up, false);
  Steps(1);
  EXPECT_EQ(gravity->CurrentGravity(), (Vector2{0, -300}));
}

}  // namespace
}  // namespace Vantrel
