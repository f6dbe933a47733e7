#pragma once
// The real play scene, headless: the game's sprites, sounds and core templates registered as the
// app registers them, physics and pointer routing installed, "MainScene" built by its own
// builder, a memory-only settings store and a seeded random source.

#include <functional>
#include <memory>

#include "content/art/art_book.h"
#include "content/scenes/main_scene.h"
#include "content/sound/register.h"
#include "core/core_templates.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/input.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/ui/pointer_router.h"
#include "gameplay/bowl_shaker.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/ignore_collisions_with_top.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/scrubber.h"
#include "gameplay/washer.h"
#include "gameplay/water.h"
#include "support/engine_fixture.h"
#include "tutorials/detergent2_swirl_tutorial.h"
#include "tutorials/detergent_swirl_tutorial.h"
#include "tutorials/space_tutorial.h"
#include "tutorials/stinky_tutorial.h"
#include "tutorials/wash_tutorial.h"

// Sprites by path, the sound bank and the core templates: made once per test program.
inline void RegisterPlayContent() {
  static const bool registered = [] {
    content::ArtBook art = content::BuildArt();
    for (const engine::Sprite& sprite : art.Sprites())
      engine::Resources::Add<engine::Sprite>(sprite.name, std::make_shared<engine::Sprite>(sprite));
    content::RegisterSoundBank();
    Vantrel::RegisterCoreTemplates();
    content::RegisterMainScene();
    return true;
  }();
  (void)registered;
}

class PlaySceneTest : public EngineTest {
 protected:
  // The banner takes two frame ends and 3.5 s before the schedule starts.
  static constexpr float kBannerSeconds = 3.5f;

  purrkin::GameController* gc = nullptr;

  void SetUp() override { Load(0); }

  // The lessons hold hanging and drying (wave 0) and the detergents (waves 2 and 6) back until
  // they are learned; tests of those tools start with them learned, the lessons' own tests
  // keep them.
  void Load(int wave, bool holds = false) {
    engine::Random::InitState(1);
    engine::Settings::SetCurrent({});
    RegisterPlayContent();
    engine::Physics::Install(app.world());
    engine::PointerRouter::Install(app.world());
    purrkin::PlaySession::Current().SetWave(wave);
    ASSERT_TRUE(app.LoadScene("MainScene"));
    Frames(1);
    gc = purrkin::GameController::Instance.Get();
    ASSERT_NE(gc, nullptr);
    if (!holds)
      for (purrkin::LessonId lesson :
           {purrkin::WashTutorial::kLesson, purrkin::SpaceTutorial::kLesson,
            purrkin::StinkyTutorial::kLesson, purrkin::DetergentSwirlTutorial::kLesson,
            purrkin::Detergent2SwirlTutorial::kLesson})
        purrkin::PlaySession::Current().SetLessonDone(lesson, true);
  }

  void Seconds(float s) { app.RunSeconds(s, kFrame); }

  // Runs until the banner has gone and the wave's schedule has begun.
  // Bounded in frames as well, so a frozen clock fails the test instead of hanging it.
  void PastBanner() {
    for (int frame = 0; frame < 600 && gc->TimeOfWaveStart() == 0; ++frame) Frames(1);
  }

  // Spawns n purrkins and lets them start: a purrkin resets itself before its first frame, so it
  // falls in afresh whatever was done to it before.
  void SpawnStarted(int n) {
    for (int i = 0; i < n; ++i) gc->SpawnPurrkin(1);
    Frames(1);
  }

  // Hangs, dries and collects every purrkin in the washer, seven at a time, as a player clearing
  // the wave would; `lineHolds` runs each time the line holds some, before they dry.
  void WashEverything(const std::function<void()>& lineHolds = {}) {
    for (int round = 0; round < 4 && (!gc->Purrkins.empty() || !gc->Hanger->Purrkins.empty());
         ++round) {
      while (!gc->Purrkins.empty() && gc->Purrkins.front()->HangPurrkin()) {
      }
      ASSERT_FALSE(gc->Hanger->Purrkins.empty());
      Frames(2);
      if (lineHolds) lineHolds();
      for (const auto& h : gc->Hanger->Purrkins) h->StartTime -= gc->PurrkinDryTime;
      Frames(1);
      auto hanging = gc->Hanger->Purrkins;
      for (const auto& h : hanging) h->DoBasket();
      Seconds(2);
    }
  }

  // Counts every started purrkin as landed, as if it had touched the bottom marker.
  void LandAll() {
    for (purrkin::Purrkin* p : gc->Purrkins) p->LidEntry()->Active = false;
  }
};
