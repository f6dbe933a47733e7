// Two apps in one process share nothing: what one app's world holds (clocks, input, tweens,
// drawables, canvases, the pointer router, physics bodies and settings) is invisible to another
// app alive beside it, and gone for an app made after it.

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Vector2 kBallAt{0, 0};

// What the current world holds, through the static doors the game uses.
struct Footprint {
  uint64_t frames = 0;
  double gameTime = 0;
  float timeScale = 1, fixedDt = 0.02f;
  bool spaceHeld = false;
  uint64_t presses = 0;
  size_t queuedPointers = 0;
  size_t tweens = 0;
  bool mainCamera = false;
  size_t sprites = 0, canvases = 0;
  bool router = false;
  uint64_t physicsSteps = 0;
  Vector2 gravity{0, -981};
  int collidersAtBall = 0;

  bool operator==(const Footprint&) const = default;
};

// Reads the current world's footprint; the queued pointer events are taken in the reading.
Footprint Read() {
  Footprint f;
  f.frames = Time::FrameCount();
  f.gameTime = Time::GameTimeDouble();
  f.timeScale = Time::TimeScale();
  f.fixedDt = Time::FixedDeltaTime();
  f.spaceHeld = Input::GetKey(Key::Space);
  f.presses = Input::PointerPresses();
  f.queuedPointers = Input::TakePointerEvents().size();
  f.tweens = Tweens::Count();
  f.mainCamera = Camera::Main() != nullptr;
  f.sprites = detail::Drawables::Current().sprites.size();
  f.canvases = Canvas::AllSorted().size();
  f.router = PointerRouter::Current() != nullptr;
  f.physicsSteps = Physics::StepCount();
  f.gravity = Physics::Gravity();
  Collider2D* hits[4] = {};
  f.collidersAtBall = Physics::OverlapPoint(kBallAt, Physics::kAllLayers, hits);
  return f;
}

Footprint ReadIn(App& app) {
  World::CurrentScope current(app.world());
  return Read();
}

// Leaves something of every kind in the app's world, and a pointer press still queued.
void Fill(App& app) {
  World::CurrentScope current(app.world());
  Physics::Install(app.world());
  PointerRouter::Install(app.world());
  Time::SetTimeScale(0.5f);
  Time::SetFixedDeltaTime(0.01f);
  Physics::SetGravity({0, -100});
  GameObject::Create("camera")->AddComponent<Camera>();
  GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  GameObject::Create("canvas")->AddComponent<Canvas>();
  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition(kBallAt);
  ball->AddComponent<RigidBody2D>()->SetType(BodyType::Static);
  ball->AddComponent<CircleCollider>()->SetRadius(10);
  Tweens::To([] { return 0.0f; }, [](float) {}, 1, 100);
  Tweens::DelayedCall(100, [] {});
  Input::QueueKey(Key::Space, true);
  app.RunFrames(3, kFrame);
  Input::QueuePointer({PointerInput::Type::Down, 7, {10, 10}});
}

Footprint Filled() {
  Footprint f;
  f.frames = 3;
  f.gameTime = 3 * kFrame * 0.5;
  f.timeScale = 0.5f;
  f.fixedDt = 0.01f;
  f.spaceHeld = true;
  f.presses = 1;
  f.queuedPointers = 1;
  f.tweens = 2;
  f.mainCamera = true;
  f.sprites = f.canvases = 1;
  f.router = true;
  f.physicsSteps = 2;  // 0.025 s of game time in 0.01 s steps
  f.gravity = {0, -100};
  f.collidersAtBall = 1;
  return f;
}

void ExpectFootprint(const Footprint& got, const Footprint& want, const char* who) {
  SCOPED_TRACE(who);
  EXPECT_EQ(got.frames, want.frames);
  EXPECT_NEAR(got.gameTime, want.gameTime, 1e-6);
  EXPECT_EQ(got.timeScale, want.timeScale);
  EXPECT_EQ(got.fixedDt, want.fixedDt);
  EXPECT_EQ(got.spaceHeld, want.spaceHeld);
  EXPECT_EQ(got.presses, want.presses);
  EXPECT_EQ(got.queuedPointers, want.queuedPointers);
  EXPECT_EQ(got.tweens, want.tweens);
  EXPECT_EQ(got.mainCamera, want.mainCamera);
  EXPECT_EQ(got.sprites, want.sprites);
  EXPECT_EQ(got.canvases, want.canvases);
  EXPECT_EQ(got.router, want.router);
  EXPECT_EQ(got.physicsSteps, want.physicsSteps);
  EXPECT_EQ(got.gravity, want.gravity);
  EXPECT_EQ(got.collidersAtBall, want.collidersAtBall);
}

TEST(AppIsolation, AnAppMadeAfterAnotherStartsFromNothing) {
  {
    App first;
    Fill(first);
  }
  App second;
  ExpectFootprint(Read(), Footprint{}, "the app made after");
}

TEST(AppIsolation, TwoAppsSideBySideKeepTheirOwn) {
  App a;
  App b;
  Fill(a);
  ExpectFootprint(ReadIn(b), Footprint{}, "b, beside a filled a");

  // b's frames leave a's clocks, key, tweens and bodies alone, and route none of a's pointers.
  {
    World::CurrentScope current(a.world());
    Input::QueuePointer({PointerInput::Type::Down, 7, {10, 10}});
  }
  Physics::Install(b.world());
  b.RunFrames(2, kFrame);
  Footprint bAfter;
  bAfter.frames = 2;
  bAfter.gameTime = 2 * kFrame;
  bAfter.physicsSteps = 1;
  ExpectFootprint(ReadIn(b), bAfter, "b after its own frames");
  Footprint aNow = Filled();
  aNow.queuedPointers = 2;  // the second press of a held finger is no new primary press
  ExpectFootprint(ReadIn(a), aNow, "a after b's frames");
}

TEST(AppIsolation, ADelayedCallRunsOnlyInTheFramesOfItsOwnApp) {
  App a;
  App b;
  bool ran = false;
  {
    World::CurrentScope current(a.world());
    Tweens::DelayedCall(0, [&] { ran = true; });
  }
  b.RunFrames(1, kFrame);
  EXPECT_FALSE(ran) << "b's frame ran a's delayed call";
  a.RunFrames(1, kFrame);
  EXPECT_TRUE(ran);
}

TEST(AppIsolation, EachWorldRoutesItsOwnPressesAndSteps) {
  App a;
  App b;
  PointerRouter& routerA = PointerRouter::Install(a.world());
  PointerRouter& routerB = PointerRouter::Install(b.world());
  EXPECT_NE(&routerA, &routerB);
  EXPECT_EQ(PointerRouter::Current(), &routerB) << "the newest world is current";
  {
    World::CurrentScope current(a.world());
    EXPECT_EQ(PointerRouter::Current(), &routerA);
  }
  EXPECT_EQ(PointerRouter::Current(), &routerB) << "the scope gives the current world back";

  // The older app, left alone with physics, keeps stepping its own bodies.
  Physics::Install(a.world());
  Physics::Install(b.world());
  b.RunFrames(5, 0.02f);
  a.RunFrames(3, 0.02f);  // while b is current
  Footprint inA = ReadIn(a), inB = ReadIn(b);
  EXPECT_EQ(inA.frames, 3u);
  EXPECT_EQ(inA.physicsSteps, 3u);
  EXPECT_EQ(inB.frames, 5u);
  EXPECT_EQ(inB.physicsSteps, 5u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class Owner : public Component {};

Routine CountFrames(int* frames) {
  while (true) {
    ++*frames;
    co_await NextFrame{};
  }
}

// An object's components, routines and destruction belong to the world that made it, whichever
// world is current when they are asked for: a routine runs in that world's frames and stops
// when its owner goes.
TEST(AppIsolation, ARoutineRunsAndStopsWithItsOwnersWorld) {
  App a;
  App b;
  GameObject* owner = nullptr;
  {
    World::CurrentScope current(a.world());
    owner = GameObject::Create("Owner");
  }
  Component* component = owner->AddComponent<Owner>();
  int frames = 0;
  // b is current here.
  ASSERT_NE(component->StartRoutine(CountFrames(&frames)), 0u);
  EXPECT_EQ(frames, 1) << "a routine runs to its first wait at once";
  b.RunFrames(3, kFrame);
  EXPECT_EQ(frames, 1) << "b's frames ran a's routine";
  a.RunFrames(2, kFrame);
  EXPECT_EQ(frames, 3);
  // Destroyed while b is current, it still goes at the end of a's frame, its routine with it.
  GameObject::Destroy(owner);
  a.RunFrames(1, kFrame);
  int atDestruction = frames;
  a.RunFrames(2, kFrame);
  EXPECT_EQ(frames, atDestruction) << "the routine outlived its owner";
}

}  // namespace
}  // namespace engine
