#include "gameplay/detergent.h"

#include <cmath>
#include <initializer_list>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/play_session.h"
#include "play_scene_fixture.h"
#include "tutorials/detergent2_swirl_tutorial.h"
#include "tutorials/detergent_swirl_tutorial.h"
#include "tutorials/stinky_tutorial.h"

using engine::Vector2;
using purrkin::DetergentButton;
using purrkin::GameController;
using purrkin::Purrkin;

class DetergentTest : public PlaySceneTest {
 protected:
  void TearDown() override {
    // Nothing else in the program may inherit a lesson's hold from a test.
    purrkin::StinkyTutorial::SetDone(true);
    purrkin::DetergentSwirlTutorial::SetDone(true);
    purrkin::Detergent2SwirlTutorial::SetDone(true);
  }

  DetergentButton* ButtonOf(int index) {
    for (DetergentButton* b : app.world().FindObjectsOfType<DetergentButton>(true))
      if (b->index == index) return b;
    return nullptr;
  }

  // Fixed steps with a steady current: the scrubber's value is set before each step, as a
  // steady stir would leave it (its own step recomputes it from the target's motion).
  void StepsWithCurrent(int steps, float effective) {
    for (int i = 0; i < steps; ++i) {
      gc->Scrubber->CurrentCurrent = effective * GameController::kCurrentForFullStrength;
      gc->DetergentStep(engine::Time::FixedDeltaTime());
    }
  }

  // A landed purrkin at rest with the given dirt left, its own movement cleaning nothing more.
  // It starts from nothing travelled: the frame that brings in the next one may shove it.
  Purrkin* Resting(float dirt) {
    gc->SpawnPurrkin(2);
    Frames(1);
    Purrkin* p = gc->Purrkins.back();
    p->LidEntry()->Active = false;
    p->DirtLevels = dirt;
    return p;
  }
  static void Still(std::initializer_list<Purrkin*> ps) {
    for (Purrkin* p : ps) p->DistanceTravelled = 0;
  }
};

// The boost in the director's physics step, without the rest of the frame.
class BoostStep : public DetergentTest {
 protected:
  void SetUp() override {
    DetergentTest::SetUp();
    // Only the step under test moves DistanceTravelled.
    gc->SetEnabled(false);
  }
};

TEST_F(DetergentTest, PressGivesTheCooldownAtOnceAndTheBoostFromThreeToEightSeconds) {
  purrkin::PlaySession::Current().SetWave(3);
  float t = engine::Time::GameTime();
  gc->DoDetergent1();
  EXPECT_FLOAT_EQ(gc->Detergent1CooldownTimer, gc->Detergent1Cooldown);
  EXPECT_FLOAT_EQ(gc->Detergent1Cooldown, 30);
  EXPECT_EQ(gc->Detergent1RemainingTime, 0);
  // Frames of 1/60 s: 3 s later the delayed start has fired within a frame.
  while (engine::Time::GameTime() < t + 3 - 0.02f) {
    Frames(1);
    ASSERT_EQ(gc->Detergent1RemainingTime, 0) << "at " << engine::Time::GameTime() - t;
  }
  Seconds(0.05f);
  EXPECT_GT(gc->Detergent1RemainingTime, 4.9f);
  EXPECT_NEAR(gc->Detergent1CooldownTimer, 30 - 3, 0.1f);
  Seconds(4.85f - 0.05f);
  EXPECT_GT(gc->Detergent1RemainingTime, 0);
  Seconds(0.25f);
  EXPECT_LE(gc->Detergent1RemainingTime, 0);
  EXPECT_EQ(gc->Detergent2RemainingTime, 0);
  EXPECT_EQ(gc->Detergent2CooldownTimer, 0);
}

TEST_F(BoostStep, EachDetergentCleansItsOwnKindOfDirt) {
  // Dirt exactly 1 is ordinary dirt: detergent 1's, never detergent 2's.
  struct Case {
    float dirt;
    int detergent;
    bool cleaned;
  };
  const Case cases[] = {{1.0f, 1, true},  {1.0f, 2, false}, {0.5f, 1, true},
                        {1.5f, 1, false}, {1.5f, 2, true},  {0.5f, 2, false}};
  for (const Case& c : cases) {
    Purrkin* p = Resting(c.dirt);
    float before = p->DistanceTravelled;
    gc->Detergent1RemainingTime = c.detergent == 1 ? 5.0f : 0.0f;
    gc->Detergent2RemainingTime = c.detergent == 2 ? 5.0f : 0.0f;
    StepsWithCurrent(1, 1);
    EXPECT_EQ(p->DistanceTravelled > before, c.cleaned)
        << "dirt " << c.dirt << ", detergent " << c.detergent;
    gc->Purrkins.clear();
  }
}

TEST_F(BoostStep, AWholeBoostAtFullCurrentRemovesItsPowerInDirt) {
  // Half a level for detergent 1 and two for detergent 2 (on dirt that stays above 1).
  Purrkin* ordinary = Resting(1);
  Purrkin* stinky = Resting(4);
  gc->Detergent1RemainingTime = gc->Detergent1Time;
  gc->Detergent2RemainingTime = gc->Detergent2Time;
  int steps = static_cast<int>(std::lround(5 / engine::Time::FixedDeltaTime()));
  Still({ordinary, stinky});
  StepsWithCurrent(steps, 1);
  EXPECT_NEAR(ordinary->Dirt(), 1 - 0.5f, 0.01f);
  EXPECT_NEAR(stinky->Dirt(), 4 - 2, 0.01f);
  EXPECT_GT(ordinary->CleanParticlesPlayTimer, 0);
  // Half strength, half the cleaning.
  gc->Purrkins.clear();
  Purrkin* half = Resting(1);
  gc->Detergent1RemainingTime = gc->Detergent1Time;
  Still({half});
  StepsWithCurrent(steps, 0.5f);
  EXPECT_NEAR(half->Dirt(), 1 - 0.25f, 0.01f);
}

TEST_F(BoostStep, NoCurrentNoCleaningAndNoBoostForAPurrkinStillEntering) {
  Purrkin* still = Resting(1);
  gc->SpawnPurrkin(1);
  Frames(1);
  Purrkin* entering = gc->Purrkins.back();
  ASSERT_FALSE(entering->Landed());
  float enteringBefore = entering->DistanceTravelled;
  float stillBefore = still->DistanceTravelled;
  gc->Detergent1RemainingTime = 5;
  StepsWithCurrent(50, 0);
  EXPECT_EQ(still->DistanceTravelled, stillBefore);
  EXPECT_LT(gc->Detergent1RemainingTime, 5) << "the boost runs down even without stirring";
  StepsWithCurrent(50, 1);
  EXPECT_GT(still->DistanceTravelled, stillBefore);
  EXPECT_FLOAT_EQ(entering->DistanceTravelled, enteringBefore);
  // A weak current sets no sparkles going.
  still->CleanParticlesPlayTimer = 0;
  StepsWithCurrent(1, 0.4f);
  EXPECT_EQ(still->CleanParticlesPlayTimer, 0);
}

TEST_F(BoostStep, TheSwirlLessonHoldsTheBoostAtTwoSecondsUntilDone) {
  struct Case {
    int wave;
    purrkin::LessonId lesson;
    float* remaining;
  };
  const Case cases[] = {
      {2, purrkin::DetergentSwirlTutorial::kLesson, &gc->Detergent1RemainingTime},
      {6, purrkin::Detergent2SwirlTutorial::kLesson, &gc->Detergent2RemainingTime}};
  for (const Case& c : cases) {
    purrkin::PlaySession::Current().SetWave(c.wave);
    purrkin::PlaySession::Current().SetLessonDone(c.lesson, false);
    // Enough dirt for the boost to go on working throughout.
    Purrkin* p = Resting(c.wave == 2 ? 1 : 4);
    p->DirtLevels = c.wave == 2 ? 3 : 6;
    p->DistanceTravelled = c.wave == 2 ? 2 * gc->PurrkinCleanDistance : 0;
    *c.remaining = 5;
    StepsWithCurrent(300, 1);
    // It stops at the first value of 2 seconds or less and goes on cleaning there.
    EXPECT_LE(*c.remaining, 2) << "wave " << c.wave;
    EXPECT_GT(*c.remaining, 2 - engine::Time::FixedDeltaTime()) << "wave " << c.wave;
    float held = *c.remaining;
    float before = p->DistanceTravelled;
    StepsWithCurrent(10, 1);
    EXPECT_EQ(*c.remaining, held);
    EXPECT_GT(p->DistanceTravelled, before);
    purrkin::PlaySession::Current().SetLessonDone(c.lesson, true);
    StepsWithCurrent(1, 1);
    EXPECT_LT(*c.remaining, held);
    // The hold belongs to its lesson's wave only.
    purrkin::PlaySession::Current().SetLessonDone(c.lesson, false);
    purrkin::PlaySession::Current().SetWave(c.wave + 1);
    *c.remaining = 1.5f;
    StepsWithCurrent(1, 1);
    EXPECT_LT(*c.remaining, 1.5f);
    purrkin::PlaySession::Current().SetLessonDone(c.lesson, true);
    gc->Purrkins.clear();
  }
}

TEST_F(DetergentTest, WithoutLessonsInTheSceneNothingHolds) {
  EXPECT_TRUE(purrkin::StinkyTutorial::Done());
  EXPECT_TRUE(purrkin::DetergentSwirlTutorial::Done());
  EXPECT_TRUE(purrkin::Detergent2SwirlTutorial::Done());
  Load(2);
  gc->DoDetergent1();
  Seconds(9);
  EXPECT_LE(gc->Detergent1RemainingTime, 0);
  // Wave 6: the second button unlocks at once and the first is not held grey.
  Load(6);
  Frames(2);
  DetergentButton* first = ButtonOf(0);
  DetergentButton* second = ButtonOf(1);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(second->Unlocked());
  EXPECT_TRUE(first->Button->Interactable());
  EXPECT_FALSE(first->GrayImage->gameObject().ActiveSelf());
}

TEST_F(DetergentTest, ButtonsUnlockByWave) {
  struct Case {
    int wave;
    bool first, second;
  };
  const Case cases[] = {{0, false, false}, {1, false, false}, {3, true, false}, {5, true, false},
                        {6, true, true},   {7, true, true},   {9, true, true}};
  for (const Case& c : cases) {
    Load(c.wave);
    // The lessons are learned only after the scene's first frame: a button their holds parked
    // then has slid in a second later.
    Seconds(DetergentButton::kSlideInSeconds + 0.1f);
    DetergentButton* b[2] = {ButtonOf(0), ButtonOf(1)};
    ASSERT_TRUE(b[0] && b[1]);
    const bool want[2] = {c.first, c.second};
    for (int i = 0; i < 2; ++i) {
      auto* ui = b[i]->gameObject().Get<engine::UiTransform>();
      EXPECT_EQ(b[i]->Unlocked(), want[i]) << "wave " << c.wave << " button " << i;
      // A locked button waits 150 units below its place, wholly out of view.
      float place = content::main_scene::kDetergentButtonInset.y;
      EXPECT_FLOAT_EQ(ui->AnchoredY(), want[i] ? place : place - DetergentButton::kParkedDrop)
          << "wave " << c.wave << " button " << i;
      engine::Rect onScreen = ui->ScreenRect();
      int height = engine::Camera::Main()->PixelHeight();
      if (want[i])
        EXPECT_LE(onScreen.y + onScreen.height, height);
      else
        EXPECT_GE(onScreen.y, height) << "wave " << c.wave << " button " << i;
    }
  }
  // Wave 6 with the stinky lesson running: the second button waits for it.
  Load(6, /*holds=*/true);
  Frames(1);
  ASSERT_FALSE(purrkin::StinkyTutorial::Done());
  EXPECT_FALSE(ButtonOf(1)->Unlocked());
}

TEST_F(DetergentTest, FirstButtonInWaveTwoUnlocksWithThreeDirtyPurrkinsAndSlidesIn) {
  Load(2);
  Frames(1);
  DetergentButton* b = ButtonOf(0);
  auto* ui = b->gameObject().Get<engine::UiTransform>();
  float place = ui->AnchoredY() + DetergentButton::kParkedDrop;
  EXPECT_FALSE(b->Unlocked());
  // Only landed purrkins count: these three land at once.
  for (int i = 0; i < 2; ++i) Resting(1);
  Frames(1);
  EXPECT_FALSE(b->Unlocked()) << "two purrkins to wash are not enough";
  Resting(1);
  Frames(1);
  EXPECT_TRUE(b->Unlocked());
  Seconds(0.5f);
  EXPECT_NEAR(ui->AnchoredY(), place - 75, 3) << "linear slide over one second";
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(ui->AnchoredY(), place);
  EXPECT_TRUE(b->InPlace());
  // Once in place it stays there, washed purrkins or not.
  for (Purrkin* p : gc->Purrkins) p->DistanceTravelled = 10 * gc->PurrkinCleanDistance;
  Frames(2);
  EXPECT_FALSE(b->Unlocked());
  EXPECT_FLOAT_EQ(ui->AnchoredY(), place);
}

TEST_F(DetergentTest, ReadyButtonGlowsCoolingButtonShowsTheWipe) {
  Load(3);
  Frames(1);
  DetergentButton* b = ButtonOf(0);
  ASSERT_TRUE(b->Button->Interactable());
  ASSERT_TRUE(engine::PointerRouter::ClickButton("Detergent1Button"));
  EXPECT_FLOAT_EQ(gc->Detergent1CooldownTimer, 30);
  Frames(1);
  EXPECT_FALSE(b->Button->Interactable());
  EXPECT_TRUE(b->GrayImage->gameObject().ActiveSelf());
  EXPECT_FALSE(b->GlowImage->gameObject().ActiveSelf());
  EXPECT_NEAR(b->GrayImage->FillAmount(), 1, 0.01f);
  Seconds(15);
  EXPECT_NEAR(b->GrayImage->FillAmount(), 0.5f, 0.01f);
  // A press on a cooling button does nothing.
  EXPECT_FALSE(engine::PointerRouter::ClickButton("Detergent1Button"));
  EXPECT_NEAR(gc->Detergent1CooldownTimer, 15, 0.05f);
  Seconds(15.1f);
  EXPECT_TRUE(b->Button->Interactable());
  EXPECT_TRUE(b->GlowImage->gameObject().ActiveSelf());
  EXPECT_FALSE(b->GrayImage->gameObject().ActiveSelf());
  // The pulse starts from 0 when the button becomes ready and stays within 0..0.5.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    EXPECT_GE(b->GlowImage->Alpha(), 0);
    EXPECT_LE(b->GlowImage->Alpha(), 0.5f);
  }
}

TEST_F(DetergentTest, ExactlyOneReadinessParticleAndNoneWhenReadyFromTheStart) {
  Load(3);
  DetergentButton* b = ButtonOf(0);
  Seconds(2);
  EXPECT_TRUE(b->System->Particles().empty()) << "ready from the start: no particle";
  b->System->Main().startLifetime = 100;
  gc->DoDetergent1();
  Seconds(31);
  EXPECT_EQ(b->System->Particles().size(), 1u);
  Seconds(3);
  EXPECT_EQ(b->System->Particles().size(), 1u);
}

TEST_F(DetergentTest, SecondSwirlLessonHoldsTheFirstButtonGrey) {
  Load(6);
  purrkin::Detergent2SwirlTutorial::SetDone(false);
  Frames(2);
  DetergentButton* first = ButtonOf(0);
  EXPECT_FALSE(first->Button->Interactable());
  EXPECT_TRUE(first->GrayImage->gameObject().ActiveSelf());
  EXPECT_EQ(first->GrayImage->FillAmount(), 0) << "ready, so nothing to wipe";
  EXPECT_TRUE(ButtonOf(1)->Button->Interactable());
  gc->Detergent1CooldownTimer = 15;
  Frames(1);
  EXPECT_NEAR(first->GrayImage->FillAmount(), 0.5f, 0.01f);
  // Held grey is not a cooldown: when the lesson ends the ready button emits no particle.
  gc->Detergent1CooldownTimer = 0;
  Frames(1);
  purrkin::Detergent2SwirlTutorial::SetDone(true);
  Frames(2);
  EXPECT_TRUE(first->Button->Interactable());
  EXPECT_TRUE(first->System->Particles().empty());
}

TEST_F(DetergentTest, LostGameDisablesTheButtons) {
  Load(7);
  Frames(1);
  gc->LOSE = true;
  Frames(1);
  EXPECT_FALSE(ButtonOf(0)->Button->Interactable());
  EXPECT_FALSE(ButtonOf(1)->Button->Interactable());
}

TEST_F(DetergentTest, DispenserPoursItsPoolAndBlobsComeBack) {
  Load(3);
  Frames(1);
  ASSERT_EQ(gc->GetDispensers().size(), 2u);
  purrkin::DetergentDispenser* d = gc->GetDispensers()[0];
  ASSERT_EQ(d->DetergentPool.size(), 30u);
  gc->DoDetergent1();
  Frames(1);
  EXPECT_EQ(d->DetergentPool.size(), 29u) << "the first blob drops at once";
  Seconds(3);
  EXPECT_EQ(d->DetergentPool.size(), 0u);
  // Floating blobs stay in the water, wander between the centre and 85% of the radius.
  Seconds(4);
  float r = gc->Washer->Radius;
  int floating = 0;
  for (purrkin::Detergent* blob : app.world().FindObjectsOfType<purrkin::Detergent>()) {
    if (!blob->Floating()) continue;
    ++floating;
    float dist = (blob->transform().Position().xy() - gc->WasherCenter()).Length();
    EXPECT_LE(dist, r * 0.85f + 1);
    EXPECT_LE(blob->PreferredRadius(), r * 0.85f);
  }
  EXPECT_GT(floating, 20);
  // Seven seconds of life (less up to one), three of fading: all back by ten after the last.
  Seconds(7);
  EXPECT_EQ(d->DetergentPool.size(), 30u);
  EXPECT_EQ(gc->GetDispensers()[1]->DetergentPool.size(), 30u);
}

TEST_F(DetergentTest, BlobsStayInTheWaterWhileTheSwirlLessonRuns) {
  Load(2);
  purrkin::DetergentSwirlTutorial::SetDone(false);
  Frames(1);
  gc->DoDetergent1();
  // Far past seven seconds of life and three of fading: none has gone back to its pool.
  Seconds(15);
  EXPECT_TRUE(gc->GetDispensers()[0]->DetergentPool.empty());
  for (purrkin::Detergent* blob : app.world().FindObjectsOfType<purrkin::Detergent>())
    EXPECT_FALSE(blob->Fading());
  purrkin::DetergentSwirlTutorial::SetDone(true);
  // At most 2 s of life left when the lesson ends, then 3 s of fading.
  Seconds(5.2f);
  EXPECT_EQ(gc->GetDispensers()[0]->DetergentPool.size(), 30u);
}
