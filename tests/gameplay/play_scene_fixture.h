#pragma once
// The real play scene, headless: physics installed, "MainScene" built by its own builder, a
// memory-only settings store and a seeded random source.

#include "content/scenes/main_scene.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/scene/input.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/purrkin.h"
#include "gameplay/scrubber.h"
#include "gameplay/washer.h"
#include "support/engine_fixture.h"

class PlaySceneTest : public EngineTest {
 protected:
  // The banner takes two frame ends and 3.5 s before the schedule starts.
  static constexpr float kBannerSeconds = 3.5f;

  purrkin::GameController* gc = nullptr;

  void SetUp() override { Load(0); }

  void Load(int wave) {
    engine::Random::InitState(1);
    engine::Settings::SetCurrent({});
    engine::Physics::Install(app.world());
    content::RegisterMainScene();
    purrkin::GameController::WaveIndex = wave;
    ASSERT_TRUE(app.LoadScene("MainScene"));
    Frames(1);
    gc = purrkin::GameController::Instance.Get();
    ASSERT_NE(gc, nullptr);
  }

  void Seconds(float s) { app.RunSeconds(s, kFrame); }

  // Runs until the banner has gone and the wave's schedule has begun.
  void PastBanner() {
    while (gc->_timeOfWaveStart == 0 && engine::Time::GameTime() < 10) Frames(1);
  }

  // Spawns n purrkins and lets them start: a purrkin resets itself before its first frame, so it
  // falls in afresh whatever was done to it before.
  void SpawnStarted(int n) {
    for (int i = 0; i < n; ++i) gc->SpawnPurrkin(1);
    Frames(1);
  }

  // Counts every started purrkin as landed, as if it had touched the bottom marker.
  void LandAll() {
    for (purrkin::Purrkin* p : gc->Purrkins) p->_ignore->Active = false;
  }
};
