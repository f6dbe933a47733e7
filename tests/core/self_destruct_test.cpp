/*
 * Checks three components that destroy their own object: after a stretch of game time, after one
 * run of an animation state, and after a particle effect has died out. A Ref to the object tells
 * whether it still exists, and frames of 1/60 s are counted to just before and just after the
 * deadline. Where the component they depend on is missing, the object stays and the log names what
 * was missing.
 */
#include "core/animator_manager.h"
#include "core/destroy_after_animation.h"
#include "core/destroy_after_seconds.h"
#include "core/particle_cleanup.h"
#include "engine/render/particle_system.h"
#include "support/engine_fixture.h"

namespace {

class SelfDestructTest : public EngineTest {};

TEST_F(SelfDestructTest, DestroyAfterSecondsDefaultsToOneSecondOfGameTime) {
  auto* o = engine::GameObject::Create("Puff");
  o->AddComponent<Vantrel::DestroyAfterSeconds>();
  engine::Ref<engine::GameObject> ref(o);
  // 58 frames are 0.967 s and 62 are 1.033 s, either side of the default second.
  Frames(58);
  EXPECT_TRUE(ref);
  Frames(4);
  EXPECT_FALSE(ref);
}

TEST_F(SelfDestructTest, DestroyAfterSecondsWaitsWhileTheGameIsPaused) {
  auto* o = engine::GameObject::Create("Puff");
  // Set after the component was added and still in effect, so the time has to be read later than
  // creation.
  o->AddComponent<Vantrel::DestroyAfterSeconds>()->_time = 0.5f;
  engine::Ref<engine::GameObject> ref(o);
  Frames(1);
  engine::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_TRUE(ref);
  engine::Time::SetTimeScale(1);
  // With the frame before the pause this makes 33 frames, or 0.55 s of game time; the 120 paused
  // frames add nothing.
  Frames(32);
  EXPECT_FALSE(ref);
}

TEST_F(SelfDestructTest, DestroyAfterAnimationWaitsForOneRunOfTheState) {
  auto* o = engine::GameObject::Create("Splash");
  engine::World::Current().BeginBuild();
  auto* animator = o->AddComponent<engine::Animator>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "splash";
  clip->length = 0.5f;
  clip->loop = false;
  animator->AddState(clip);
  o->AddComponent<Vantrel::AnimatorManager>()->_initialState = "splash";
  o->AddComponent<Vantrel::DestroyAfterAnimation>();
  engine::World::Current().EndBuild();
  engine::Ref<engine::GameObject> ref(o);
  // 25 frames are 0.417 s and 33 are 0.55 s, around the clip's 0.5 s.
  Frames(25);
  EXPECT_TRUE(ref);
  Frames(8);
  EXPECT_FALSE(ref);
}

TEST_F(SelfDestructTest, DestroyAfterAnimationWithoutADriverLogsAndStays) {
  engine::LogCapture log;
  auto* o = engine::GameObject::Create("Splash");
  o->AddComponent<Vantrel::DestroyAfterAnimation>();
  engine::Ref<engine::GameObject> ref(o);
  Frames(10);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(log.Contains("Missing required component Vantrel.AnimatorManager for Splash"));
}

TEST_F(SelfDestructTest, ParticleCleanupWaitsForTheDurationAndTwiceTheLongestLifetime) {
  auto* o = engine::GameObject::Create("Sparkles");
  auto* particles = o->AddComponent<engine::ParticleSystem>();
  particles->Main().duration = 0.5f;
  particles->Main().looping = false;
  // The upper bound counts. With 0.1 the wait would be 0.7 s, and the object would be gone before
  // frame 59.
  particles->Main().startLifetime = engine::MinMax(0.1f, 0.25f);
  o->AddComponent<Vantrel::ParticleCleanup>();
  engine::Ref<engine::GameObject> ref(o);
  Frames(59);  // 0.5 + 0.25 + 0.25 = 1 second
  EXPECT_TRUE(ref);
  Frames(3);
  EXPECT_FALSE(ref);
}

TEST_F(SelfDestructTest, ParticleCleanupWithoutAnEmitterLogsAndStays) {
  engine::LogCapture log;
  auto* o = engine::GameObject::Create("Sparkles");
  o->AddComponent<Vantrel::ParticleCleanup>();
  engine::Ref<engine::GameObject> ref(o);
  Frames(120);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(log.Contains("Missing required component engine.ParticleSystem for Sparkles"));
}

}  // namespace
