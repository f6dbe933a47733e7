/*
 * Checks the life of particles: emission by rate or by hand, placement by shape, motion, ageing
 * and removal. Emitters start playing when their object is enabled, so a test either configures
 * them while inactive through Make or stops them and emits by hand. Time moves through Frames, at
 * 60 frames a second, or through direct calls to Simulate. The expected counts follow from rate
 * times time, with a small allowance where emission falls between frames.
 */
#include "engine/render/particle_system.h"

#include "support/engine_fixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  // Takes a plain function pointer, so the lambdas passed in cannot capture anything.
  ParticleSystem* Make(void (*configure)(ParticleSystem::Settings&)) {
    auto* o = GameObject::Create("emitter");
    o->SetActive(false);  // configure before OnEnable plays it
    auto* ps = o->AddComponent<ParticleSystem>();
    configure(ps->Main());
    o->SetActive(true);
    return ps;
  }
};

}  // namespace

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyASecondAndLifetimeRemovesThem) {
  ParticleSystem* ps = Make([](ParticleSystem::Settings& s) {
    s.rateOverTime = 30;
    s.startLifetime = 0.5f;
    s.duration = 10;
  });
  EXPECT_TRUE(ps->IsPlaying());
  Frames(15);  // 0.25 s: ~7.5 emitted, none old enough to die
  EXPECT_NEAR(static_cast<int>(ps->Particles().size()), 7, 1);
  Frames(45);  // 1 s in: a steady state of rate x lifetime
  // 30 a second x 0.5 s = 15 alive, with births and deaths in balance.
  EXPECT_NEAR(static_cast<int>(ps->Particles().size()), 15, 1);
  for (const Particle& p : ps->Particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(ParticleSystemTest, StopEndsEmissionWhileLiveParticlesRunOut) {
  ParticleSystem* ps = Make([](ParticleSystem::Settings& s) {
    s.rateOverTime = 60;
    s.startLifetime = MinMax(0.4f, 0.6f);
  });
  Frames(30);
  size_t live = ps->Particles().size();
  // Half a second at 60 a second emits about 30, and only those older than 0.4 s can have died.
  ASSERT_GT(live, 20u);
  ps->Stop();
  // Stop ends playing at once, even with particles still alive. An emitter that reaches its
  // duration differs: it plays on until it is empty.
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsEmitting());
  Frames(6);
  EXPECT_TRUE(ps->HasLiveParticles());
  EXPECT_LT(ps->Particles().size(), live);
  // 42 frames since the stop make 0.7 s, against a longest lifetime of 0.6 s.
  Frames(36);  // past the longest lifetime
  EXPECT_FALSE(ps->HasLiveParticles());
  ps->Play();  // starts afresh
  Frames(10);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_GT(ps->Particles().size(), 5u);
}

TEST_F(ParticleSystemTest, ANonLoopingEmitterEmitsForItsDurationAndStopsPlayingWhenEmpty) {
  ParticleSystem* ps = Make([](ParticleSystem::Settings& s) {
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 20;
    s.startLifetime = 1;
  });
  Frames(60);  // 1 s: emission ended at 0.5 s, particles still alive
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  // 20 a second for 0.5 s gives 10, and none has reached its lifetime of 1 s.
  EXPECT_NEAR(static_cast<int>(ps->Particles().size()), 10, 1);
  // Now at about 1.67 s, past the 1.5 s at which the last particle dies.
  Frames(40);
  EXPECT_FALSE(ps->HasLiveParticles());
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, EmitPlacesParticlesWithTheShapeAndTheirLifetimesInRange) {
  struct Case {
    EmitShape shape;
    float radius, height;
  };
  // For the box, radius and height are half its width and half its height, so offsets reach 20
  // across and 5 up or down.
  for (Case c : {Case{EmitShape::Point, 0, 0}, Case{EmitShape::Circle, 30, 0},
                 Case{EmitShape::Box, 20, 5}}) {
    auto* ps = GameObject::Create("burst")->AddComponent<ParticleSystem>();
    ps->Stop();
    ps->Main().shape = c.shape;
    ps->Main().shapeRadius = c.radius;
    ps->Main().shapeHeight = c.height;
    ps->Main().startLifetime = MinMax(1, 2);
    ps->EmitAt(200, {100, 100});
    ASSERT_EQ(ps->Particles().size(), 200u);
    float farthest = 0;
    for (const Particle& p : ps->Particles()) {
      Vector2 d = p.position - Vector2{100, 100};
      farthest = std::max(farthest, d.Length());
      if (c.shape == EmitShape::Box) {
        EXPECT_LE(std::fabs(d.x), c.radius + 1e-3f);
        EXPECT_LE(std::fabs(d.y), c.height + 1e-3f);
      } else {
        EXPECT_LE(d.Length(), c.radius + 1e-3f);
      }
      EXPECT_GE(p.lifetime, 1);
      EXPECT_LE(p.lifetime, 2);
    }
    if (c.shape != EmitShape::Point) {
      // Rules out a shape that is ignored, with all 200 particles left at the centre.
      EXPECT_GT(farthest, c.radius * 0.5f);
    }
    GameObject::Destroy(&ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, VelocityGravityAndMaxParticlesShapeTheFlight) {
  auto* ps = GameObject::Create("jet")->AddComponent<ParticleSystem>();
  ps->Stop();
  ParticleSystem::Settings& s = ps->Main();
  s.startSpeed = 100;
  s.directionDegrees = 0;  // to the right
  s.spreadDegrees = 0;
  s.gravity = 200;
  s.startLifetime = 10;
  s.maxParticles = 3;
  // Asks for five with a limit of three, and the surplus is dropped.
  ps->EmitAt(5, {0, 0});
  ASSERT_EQ(ps->Particles().size(), 3u);
  // Ten steps of 0.1 s make one second without running frames.
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
  const Particle& p = ps->Particles()[0];
  EXPECT_NEAR(p.position.x, 100, 1e-3f);
  EXPECT_LT(p.position.y, -90);  // fell about g t^2 / 2 = 100
  // The range leaves room for stepping error: updating velocity before position falls 200 x 0.01 x
  // 55 = 110.
  EXPECT_GT(p.position.y, -120);
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationPlaysAgain) {
  ParticleSystem* ps = Make([](ParticleSystem::Settings& s) { s.rateOverTime = 60; });
  Frames(10);
  ASSERT_TRUE(ps->HasLiveParticles());
  // Unlike Stop, deactivating discards the live particles at once.
  ps->gameObject().SetActive(false);
  EXPECT_FALSE(ps->HasLiveParticles());
  EXPECT_FALSE(ps->IsPlaying());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->IsPlaying());
}
