// The fifteen lessons in the real play scene: their chains, their finish rules and the holds
// they put on hanging and drying in the first wave.

#include "tutorials/lessons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/play_scene_fixture.h"
#include "tutorials/detergent1_tutorial.h"
#include "tutorials/detergent_swirl_tutorial.h"
#include "tutorials/explode_tutorial.h"
#include "tutorials/space_tutorial.h"
#include "tutorials/swipe_dry_tutorial.h"
#include "tutorials/swipe_dry_tutorial2.h"
#include "tutorials/tap_dry_tutorial.h"
#include "tutorials/tap_dry_tutorial2.h"
#include "tutorials/wait_tutorial.h"
#include "tutorials/wash_progress.h"
#include "tutorials/wash_tutorial.h"
#include "tutorials/wash_tutorial2.h"

namespace {

using purrkin::HangingPurrkin;
using purrkin::Purrkin;
using purrkin::Tutorial;

class LessonsTest : public PlaySceneTest {
 protected:
  // Every case sets up its own wave with the holds in place.
  void SetUp() override {}

  void LoadWave(int wave) { Load(wave, true); }

  std::string Showing() const { return Tutorial::ShowingName(); }

  // Landed purrkins with these dirt levels, in the washer's list order.
  std::vector<Purrkin*> Landed(std::vector<float> dirt) {
    size_t first = gc->Purrkins.size();
    SpawnStarted(static_cast<int>(dirt.size()));
    LandAll();
    std::vector<Purrkin*> made(gc->Purrkins.begin() + static_cast<long>(first), gc->Purrkins.end());
    for (size_t i = 0; i < made.size(); ++i) SetDirt(made[i], dirt[i]);
    return made;
  }

  void SetDirt(Purrkin* p, float dirt) {
    p->DistanceTravelled = (p->DirtLevels - dirt) * gc->PurrkinCleanDistance;
  }

  HangingPurrkin* Hang() { return gc->Hanger->HangPurrkin(content::HangingPurrkinTemplatePath(0)); }

  // Runs frames until the named lesson shows; the scaled seconds it took, or -1 past `bound`.
  float SecondsUntil(const std::string& name, float bound = 10) {
    float start = engine::Time::GameTime();
    while (Showing() != name) {
      if (engine::Time::GameTime() - start > bound) return -1;
      Frames(1);
    }
    return engine::Time::GameTime() - start;
  }

  // Runs `seconds`, failing if any lesson shows on any frame.
  void ExpectNoLessonFor(float seconds) {
    float end = engine::Time::GameTime() + seconds;
    while (engine::Time::GameTime() < end) {
      Frames(1);
      ASSERT_EQ(Showing(), "") << "at " << engine::Time::GameTime();
    }
  }
};

TEST_F(LessonsTest, CountersSkipPurrkinsStillDroppingIn) {
  LoadWave(10);  // past the last wave: no lesson and no schedule, only these purrkins
  SpawnStarted(3);
  SetDirt(gc->Purrkins[0], 2);
  SetDirt(gc->Purrkins[1], 0.5f);
  SetDirt(gc->Purrkins[2], -0.2f);
  EXPECT_EQ(Tutorial::PurrkinNeedsWashCount(), 0);
  EXPECT_EQ(Tutorial::PurrkinNeedsCleanseCount(), 0);
  EXPECT_EQ(Tutorial::PurrkinNeedsTapCount(), 0);
  LandAll();
  EXPECT_EQ(Tutorial::PurrkinNeedsWashCount(), 2);
  EXPECT_EQ(Tutorial::PurrkinNeedsCleanseCount(), 1);
  EXPECT_EQ(Tutorial::PurrkinNeedsTapCount(), 1);

  // On the line: only the dry ones wait for a swipe.
  HangingPurrkin* wet = Hang();
  HangingPurrkin* dry = Hang();
  ASSERT_TRUE(wet && dry);
  dry->StartTime -= gc->PurrkinDryTime;
  EXPECT_EQ(Tutorial::PurrkinNeedsSwipeCount(), 1);
}

TEST_F(LessonsTest, FirstWaveHangsNothingUntilEveryCatIsWashed) {
  LoadWave(0);
  std::vector<Purrkin*> cats = Landed({0.5f, -0.1f});
  Frames(1);
  EXPECT_EQ(Showing(), "WashTutorial");
  // The clean one cannot go on the line yet: it stays in the washer and the line is empty.
  EXPECT_FALSE(cats[1]->HangPurrkin());
  EXPECT_TRUE(gc->Hanger->Purrkins.empty());

  SetDirt(cats[0], -0.1f);
  Frames(1);
  EXPECT_TRUE(purrkin::WashTutorial::Done());
  EXPECT_TRUE(cats[1]->HangPurrkin());
  EXPECT_EQ(gc->Hanger->Purrkins.size(), 1u);
}

// While the first lesson shows, its progress line counts the landed cats still dirty, and a tap
// on a clean one, which the line turns down, gets an answer: the reason, shaking, for a moment.
TEST_F(LessonsTest, WashLessonCountsTheDirtyCatsAndAnswersARefusedTap) {
  LoadWave(0);
  engine::GameObject* wash = app.world().Find("WashTutorial");
  ASSERT_NE(wash, nullptr);
  engine::Text* progress = nullptr;
  for (engine::Text* t : wash->GetAllInChildren<engine::Text>())
    if (t->gameObject().Name() == "Progress") progress = t;
  ASSERT_NE(progress, nullptr);
  auto* line = progress->gameObject().Get<engine::UiTransform>();
  const engine::Vector2 rest = line->AnchoredPosition();

  std::vector<Purrkin*> cats = Landed({0.5f, 1, 0.8f, -0.1f});
  Frames(1);
  EXPECT_EQ(Showing(), "WashTutorial");
  EXPECT_EQ(progress->GetText(), "3 cats to wash");
  SetDirt(cats[0], -0.1f);
  SetDirt(cats[2], -0.1f);
  Frames(1);
  EXPECT_EQ(progress->GetText(), "1 cat to wash");

  // A tap on a clean cat, as a finger gives it: the cat stays, the line says why and shakes.
  cats[3]->OnPointerDown({0, {}});
  cats[3]->OnPointerUp({0, {}});
  Frames(2);
  EXPECT_EQ(gc->Purrkins.size(), 4u);
  EXPECT_EQ(progress->GetText(), "Wash them all first!");
  EXPECT_NE(progress->GetColor(), wash->GetAllInChildren<engine::Text>()[0]->GetColor());
  bool shook = false;
  for (int f = 0; f < 20; ++f, Frames(1)) shook |= line->AnchoredPosition() != rest;
  EXPECT_TRUE(shook);
  Seconds(purrkin::WashProgress::kRefusalSeconds);
  EXPECT_EQ(progress->GetText(), "1 cat to wash");
  EXPECT_EQ(line->AnchoredPosition(), rest);
}

TEST_F(LessonsTest, FirstWaveDryingWaitsForTheSpaceLessonThenTakesTheFullTime) {
  LoadWave(0);
  purrkin::WashTutorial::SetDone(true);
  HangingPurrkin* h = Hang();
  ASSERT_NE(h, nullptr);
  Seconds(gc->PurrkinDryTime + 1);
  EXPECT_FLOAT_EQ(h->Dirt(), 1);
  purrkin::SpaceTutorial::SetDone(true);
  Seconds(gc->PurrkinDryTime / 2);
  EXPECT_NEAR(h->Dirt(), 0.5f, 0.02f);
}

TEST_F(LessonsTest, SecondWaveHoldsNothing) {
  LoadWave(1);
  std::vector<Purrkin*> cats = Landed({0.5f, -0.1f});
  Frames(1);
  EXPECT_EQ(Showing(), "WashTutorial2");
  HangingPurrkin* h = Hang();
  ASSERT_NE(h, nullptr);
  float before = h->Dirt();
  Seconds(1);
  EXPECT_LT(h->Dirt(), before);
}

TEST_F(LessonsTest, TapLessonMarksEachCleanCatOnceEveryHalfSecond) {
  LoadWave(0);
  purrkin::WashTutorial::SetDone(true);
  Landed({-0.1f, -0.2f, 0.5f});
  EXPECT_GE(SecondsUntil("TapDryTutorial"), 0);
  auto* tap = app.world().FindObjectOfType<purrkin::TapDryTutorial>();
  ASSERT_TRUE(tap && tap->Particles);
  tap->Particles->Clear();
  // The sequence waits half a second between rounds; a round marks the two clean ones.
  int frames = 0;
  while (tap->Particles->Particles().empty() && frames++ < 60) Frames(1);
  EXPECT_EQ(tap->Particles->Particles().size(), 2u);
  EXPECT_LE(frames, 31);
}

// A marker stays on its cat while the load turns, and goes when the cat is hung.
TEST_F(LessonsTest, TapLessonMarkersFollowTheirCatAndGoWithIt) {
  LoadWave(0);
  purrkin::WashTutorial::SetDone(true);
  std::vector<Purrkin*> cats = Landed({-0.1f, 0.5f});
  EXPECT_GE(SecondsUntil("TapDryTutorial"), 0);
  auto* tap = app.world().FindObjectOfType<purrkin::TapDryTutorial>();
  ASSERT_TRUE(tap && tap->Particles);
  tap->Particles->Clear();
  for (int f = 0; f < 60 && tap->Particles->Particles().empty(); ++f) Frames(1);
  ASSERT_EQ(tap->Particles->Particles().size(), 1u);
  const engine::Vector2 marked = tap->Particles->Particles()[0].position;
  // The whole cat is carried across the bowl, as a hard stir would.
  const engine::Vector2 shift{-90, 40};
  for (engine::RigidBody2D* body : cats[0]->gameObject().GetAllInChildren<engine::RigidBody2D>())
    body->SetPosition(body->Position() + shift);
  Frames(3);
  ASSERT_EQ(tap->Particles->Particles().size(), 1u);
  const engine::Vector2 cat = cats[0]->transform().Position().xy();
  const engine::Vector2 marker = tap->Particles->Particles()[0].position;
  EXPECT_GT((marker - marked).Length(), 60);
  EXPECT_LT((marker - cat).Length(), 1) << "the marker sits at " << marker.x << ", " << marker.y
                                        << ", its cat at " << cat.x << ", " << cat.y;
  ASSERT_TRUE(cats[0]->HangPurrkin());
  Frames(1);
  EXPECT_TRUE(tap->Particles->Particles().empty());
}

TEST_F(LessonsTest, TapLessonEndsWhenTheLineIsFull) {
  LoadWave(0);
  purrkin::WashTutorial::SetDone(true);
  std::vector<Purrkin*> cats = Landed(std::vector<float>(gc->Hanger->slotCount + 1, -0.1f));
  EXPECT_GE(SecondsUntil("TapDryTutorial"), 0);
  for (int i = 0; i + 1 < gc->Hanger->slotCount; ++i) ASSERT_TRUE(cats[i]->HangPurrkin());
  Frames(5);
  EXPECT_FALSE(purrkin::TapDryTutorial::Done());
  ASSERT_TRUE(cats.back()->HangPurrkin());
  Frames(1);
  EXPECT_TRUE(purrkin::TapDryTutorial::Done());
  // Then the space lesson, which holds drying for a little over four seconds.
  float took = SecondsUntil("SpaceTutorial");
  EXPECT_NEAR(took, 0.7f, 2 * kFrame);
  HangingPurrkin* first = gc->Hanger->Purrkins.front().Get();
  Seconds(4);
  EXPECT_FLOAT_EQ(first->Dirt(), 1);
  EXPECT_FALSE(purrkin::SpaceTutorial::Done());
  Seconds(0.1f);
  EXPECT_TRUE(purrkin::SpaceTutorial::Done());
  EXPECT_EQ(Showing(), "SpaceTutorial");  // fading out
  Seconds(0.7f);
  EXPECT_EQ(Showing(), "WaitTutorial");
  EXPECT_LT(first->Dirt(), 1);
}

TEST_F(LessonsTest, SpaceLessonTimerStandsStillWhilePaused) {
  LoadWave(0);
  purrkin::WashTutorial::SetDone(true);
  purrkin::TapDryTutorial::SetDone(true);
  EXPECT_GE(SecondsUntil("SpaceTutorial"), 0);
  Seconds(2);
  gc->Pause();
  app.RunSeconds(5, kFrame);
  EXPECT_FALSE(purrkin::SpaceTutorial::Done());
  gc->Resume();
  Seconds(1.9f);
  EXPECT_FALSE(purrkin::SpaceTutorial::Done());
  Seconds(0.2f);
  EXPECT_TRUE(purrkin::SpaceTutorial::Done());
}

TEST_F(LessonsTest, SecondWashLessonEndsAtTheFirstHangWhileOthersAreStillDirty) {
  LoadWave(1);
  std::vector<Purrkin*> cats = Landed({0.6f, 0.6f, -0.1f});
  Frames(1);
  ASSERT_EQ(Showing(), "WashTutorial2");
  Seconds(1);
  EXPECT_FALSE(purrkin::WashTutorial2::Done());
  ASSERT_TRUE(cats[2]->HangPurrkin());
  Frames(1);
  EXPECT_TRUE(purrkin::WashTutorial2::Done());
  EXPECT_EQ(Tutorial::PurrkinNeedsWashCount(), 2);
  Seconds(0.8f);
  EXPECT_EQ(Showing(), "");
  // Learned for this load: it never comes back.
  ExpectNoLessonFor(2);
}

TEST_F(LessonsTest, LastSwipeLessonShowsEachTimeOneIsDryUntilTheLineIsEmpty) {
  LoadWave(0);
  for (purrkin::LessonId lesson :
       {purrkin::WashTutorial::kLesson, purrkin::TapDryTutorial::kLesson,
        purrkin::SpaceTutorial::kLesson, purrkin::WaitTutorial::kLesson,
        purrkin::SwipeDryTutorial::kLesson, purrkin::TapDryTutorial2::kLesson})
    purrkin::PlaySession::Current().SetLessonDone(lesson, true);
  gc->PurrkinDryTime = 4;
  // Collects one once the lesson shows for it, waits until the lesson has hidden again.
  auto collectAndHide = [&](engine::Ref<HangingPurrkin> h) {
    ASSERT_GE(SecondsUntil("SwipeDryTutorial2"), 0);
    EXPECT_LE(h->Dirt(), 0);
    h->DoBasket();
    for (int frame = 0; h->OnLine() && frame < 600; ++frame) Frames(1);
    ASSERT_FALSE(h->OnLine());
    Seconds(0.8f);
    EXPECT_EQ(Showing(), "");
  };
  // Three purrkins drying at different times; the next one is still wet when one is collected.
  engine::Ref<HangingPurrkin> a = Hang();
  Seconds(3);
  engine::Ref<HangingPurrkin> b = Hang();
  collectAndHide(a);
  EXPECT_FALSE(purrkin::SwipeDryTutorial2::Done());
  EXPECT_GT(b->Dirt(), 0);
  ASSERT_GE(SecondsUntil("SwipeDryTutorial2"), 0);
  engine::Ref<HangingPurrkin> c = Hang();
  collectAndHide(b);
  EXPECT_FALSE(purrkin::SwipeDryTutorial2::Done());
  EXPECT_GT(c->Dirt(), 0);
  collectAndHide(c);
  EXPECT_TRUE(gc->Hanger->Purrkins.empty());
  EXPECT_TRUE(purrkin::SwipeDryTutorial2::Done());
  ExpectNoLessonFor(1);
}

TEST_F(LessonsTest, SecondDetergentWaveChainsPressThenSwirl) {
  LoadWave(2);
  Landed({0.9f});
  Frames(1);
  EXPECT_EQ(Showing(), "Detergent1Tutorial");
  gc->Detergent1CooldownTimer = gc->Detergent1Cooldown;  // the first boost fired
  gc->Detergent1RemainingTime = 2;
  Frames(1);
  EXPECT_TRUE(purrkin::Detergent1Tutorial::Done());
  float took = SecondsUntil("DetergentSwirlTutorial");
  EXPECT_NEAR(took, 0.7f, 2 * kFrame);
  // Without stirring and with the boost still running it stays.
  Seconds(3);
  EXPECT_FALSE(purrkin::DetergentSwirlTutorial::Done());
  gc->Detergent1RemainingTime = 0;
  Frames(1);
  EXPECT_TRUE(purrkin::DetergentSwirlTutorial::Done());
}

TEST_F(LessonsTest, PressLessonIsLearnedWithoutShowingWhenTheBoostCameFirst) {
  LoadWave(2);
  gc->Detergent1CooldownTimer = 5;
  Landed({0.9f});
  Frames(1);
  EXPECT_TRUE(purrkin::Detergent1Tutorial::Done());
  // Straight on to stirring the boost in.
  EXPECT_EQ(Showing(), "DetergentSwirlTutorial");
}

TEST_F(LessonsTest, CrowdWarningShowsOnlyOnceTheWasherReachesMinPurrkins) {
  LoadWave(4);
  gc->MinPurrkins = 4;
  std::vector<Purrkin*> cats = Landed({0.5f, 0.5f, -0.1f});
  ExpectNoLessonFor(2);
  EXPECT_FALSE(purrkin::ExplodeTutorial::Done());
  Landed({0.5f});
  Frames(1);
  EXPECT_EQ(Showing(), "ExplodeTutorial");
  Seconds(1);
  ASSERT_TRUE(cats[2]->HangPurrkin());
  Frames(1);
  EXPECT_TRUE(purrkin::ExplodeTutorial::Done());
}

TEST_F(LessonsTest, NoLessonInTheWavesWithoutOne) {
  for (int wave : {3, 5, 7, 8, 9}) {
    SCOPED_TRACE(wave);
    LoadWave(wave);
    // Everything any lesson could wait for: dirty, stinky and clean cats, a crowd, a dry
    // purrkin on the line and both boosts fired.
    gc->MinPurrkins = 2;
    Landed({0.5f, 1.5f, -0.1f});
    HangingPurrkin* h = Hang();
    ASSERT_NE(h, nullptr);
    h->StartTime -= gc->PurrkinDryTime;
    gc->Detergent1CooldownTimer = gc->Detergent2CooldownTimer = 10;
    ExpectNoLessonFor(2);
  }
}

TEST_F(LessonsTest, ReloadingThePlaySceneResetsEveryFlagAndFreesTheSlot) {
  LoadWave(0);
  Landed({0.5f});
  Frames(1);
  ASSERT_EQ(Showing(), "WashTutorial");
  for (const purrkin::LessonFlag& flag : purrkin::LessonFlags())
    purrkin::PlaySession::Current().SetLessonDone(flag.lesson, true);

  LoadWave(0);
  for (const purrkin::LessonFlag& flag : purrkin::LessonFlags()) {
    SCOPED_TRACE(flag.name);
    EXPECT_FALSE(purrkin::PlaySession::Current().LessonDone(flag.lesson));
  }
  // The lesson of the old scene is gone; the new one takes the slot afresh.
  EXPECT_EQ(Showing(), "");
  Landed({0.5f});
  Frames(1);
  EXPECT_EQ(Showing(), "WashTutorial");
  EXPECT_NE(Tutorial::ShowingTutorial.Get(), nullptr);
}

TEST_F(LessonsTest, FlagsAreResetAsSoonAsTheSceneIsBuilt) {
  LoadWave(0);
  engine::SceneManager::Register("LessonsTestEmpty", [] {});
  ASSERT_TRUE(app.LoadScene("LessonsTestEmpty"));
  Frames(1);
  // Before the play scene's first frame: a button that asks in its own start step must already
  // see every lesson unlearned.
  ASSERT_TRUE(app.LoadScene("MainScene"));
  for (const purrkin::LessonFlag& flag : purrkin::LessonFlags()) {
    SCOPED_TRACE(flag.name);
    EXPECT_FALSE(purrkin::PlaySession::Current().LessonDone(flag.lesson));
  }
}

TEST_F(LessonsTest, AnotherSceneHoldsNothing) {
  LoadWave(0);
  engine::SceneManager::Register("LessonsTestEmpty", [] {});
  ASSERT_TRUE(app.LoadScene("LessonsTestEmpty"));
  Frames(1);
  for (const purrkin::LessonFlag& flag : purrkin::LessonFlags()) {
    SCOPED_TRACE(flag.name);
    EXPECT_TRUE(purrkin::PlaySession::Current().LessonDone(flag.lesson));
  }
  EXPECT_EQ(Showing(), "");
}

}  // namespace
