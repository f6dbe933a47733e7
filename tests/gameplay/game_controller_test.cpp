/*
 * Drives the built play scene frame by frame and checks the rules its controller keeps: pooling
 * and spawning, the wave banner, loss by overflow, pausing, the result card and stored progress.
 * Each test starts from wave 0 as the fixture loads it, changes state through the controller, the
 * play session or the settings, and runs frames where the scene has to react before it is checked.
 * A test that needs another wave sets it in the session first, then loads the scene again and
 * fetches the new controller, because the wave is picked up on loading.
 */
#include "gameplay/game_controller.h"

#include "engine/base/log.h"
#include "engine/scene/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/bowl_shaker.h"
#include "gameplay/play_session.h"
#include "gameplay/result_card.h"
#include "gameplay/wave_bests.h"
#include "play_scene_fixture.h"
#include "presentation/transform_shaker.h"

using purrkin::GameController;
using purrkin::Purrkin;

TEST_F(PlaySceneTest, PoolHoldsEightPerTemplateInTurns) {
  int templates = gc->TemplateCount();
  ASSERT_GE(templates, 4);
  ASSERT_EQ(gc->PoolSize(), 8 * templates);
  EXPECT_GT(gc->PoolSize(), gc->MaxPurrkins + 1);
  for (int k = 0; k < gc->PoolSize(); ++k) {
    EXPECT_FALSE(gc->PurrkinPool[k]->gameObject().ActiveSelf());
    EXPECT_EQ(gc->PurrkinPool[k]->gameObject().Parent(), &gc->Bowl->gameObject());
  }
  // Templates alternate through the pool: neighbours differ, and the entry at index `templates` is
  // the second copy of the template at index 0.
  EXPECT_NE(gc->PurrkinPool[0]->gameObject().Name(), gc->PurrkinPool[1]->gameObject().Name());
  EXPECT_EQ(gc->PurrkinPool[0]->gameObject().Name(),
            gc->PurrkinPool[templates]->gameObject().Name());
}

TEST_F(PlaySceneTest, BannerShowsTheWaveAndSpawningWaitsForIt) {
  Frames(2);
  EXPECT_EQ(gc->BannerText(), "Wave 1");
  Seconds(kBannerSeconds - 0.2f);
  EXPECT_TRUE(gc->Purrkins.empty());
  PastBanner();
  // The pair at time 0 enters in the first frame after the banner.
  Frames(1);
  EXPECT_EQ(gc->Purrkins.size(), 1u);
  Seconds(4.5f);
  EXPECT_EQ(gc->Purrkins.size(), 10u);
  EXPECT_EQ(gc->BannerY(), gc->TowelY());
}

TEST_F(PlaySceneTest, PairsDueTogetherEnterOnConsecutiveFrames) {
  purrkin::PlaySession::Current().SetWave(4);  // 25 pairs 0.1 s apart
  app.LoadScene("MainScene");
  Frames(1);
  // The load builds a new controller, so the pointer taken during set-up must not be used any
  // longer.
  gc = GameController::Instance.Get();
  PastBanner();
  // One long frame covers about three pairs at 0.1 s apart. They must not all enter at once: the
  // next two frames each let in exactly one more.
  app.Frame(0.3f);
  size_t after = gc->Purrkins.size();
  Frames(1);
  EXPECT_EQ(gc->Purrkins.size(), after + 1);
  Frames(1);
  EXPECT_EQ(gc->Purrkins.size(), after + 2);
}

TEST_F(PlaySceneTest, IdsAreLowestFreeAndGiveDepth) {
  for (int i = 0; i < 3; ++i) gc->SpawnPurrkin(1);
  ASSERT_EQ(gc->Purrkins.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gc->Purrkins[i]->ID, i);
    EXPECT_FLOAT_EQ(gc->Purrkins[i]->transform().Position().z, static_cast<float>(i));
  }
  // Hanging the purrkin with ID 1 frees that number while 0 and 2 stay taken, so the next spawn
  // gets 1 and not 3.
  Purrkin* middle = gc->Purrkins[1];
  ASSERT_TRUE(middle->HangPurrkin());
  gc->SpawnPurrkin(1);
  EXPECT_EQ(gc->Purrkins.back()->ID, 1);
}

TEST_F(PlaySceneTest, ExhaustedPoolLogsAndSpawnsNothing) {
  engine::LogCapture log;
  int pool = gc->PoolSize();
  // No frame runs between these spawns, so nothing can leave the washer and the pool is drained
  // exactly; only the one spawn after that may log.
  for (int i = 0; i < pool; ++i) gc->SpawnPurrkin(1);
  EXPECT_FALSE(log.Contains("No more purrkins in pool"));
  gc->SpawnPurrkin(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No more purrkins in pool"));
  EXPECT_EQ(static_cast<int>(gc->Purrkins.size()), pool);
}

TEST_F(PlaySceneTest, TheHiddenBannerStaysOutOfViewOnTallNarrowScreens) {
  // The banner is out of view when its lower edge, half its height below its centre, lies above
  // the top of the canvas, half the canvas height above the middle.
  auto hidden = [this] {
    const engine::Canvas* canvas = gc->GetTowel()->GetCanvas();
    const float halfView = canvas->RootRect().height / 2;
    const float halfBanner =
        gc->GetTowel()->gameObject().Get<engine::UiTransform>()->SizeDelta().y / 2;
    return gc->BannerY() - halfBanner > halfView;
  };
  for (auto [w, h] : {std::pair{576, 1024}, {300, 1000}, {200, 1200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // The window shape is set before the load, so the scene is built for it and the banner's first
    // hidden position is tested too.
    engine::Screen::Set(w, h, 160);
    Load(0);
    Frames(1);
    EXPECT_TRUE(hidden());
    PastBanner();
    Seconds(1.1f);
    EXPECT_TRUE(hidden());
    // A window made taller while it waits does not bring it into view.
    engine::Screen::Set(w / 2, h, 160);
    Frames(2);
    EXPECT_TRUE(hidden());
  }
}

TEST_F(PlaySceneTest, WaveEndsOnlyWhenWasherAndLineAreEmpty) {
  // Clearing wave 0 stores max(1, stored): 2 stays 2.
  engine::Settings::Current().SetInt(purrkin::GameController::kUnlockedWaveKey, 2);
  PastBanner();
  Seconds(5);
  ASSERT_EQ(gc->Purrkins.size(), 10u);
  // Ten purrkins need two rounds on the seven-slot line, 7 and then 3. In the second round the
  // washer is already empty while the line is not, and the wave must still not have ended.
  WashEverything([] {
    EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 0) << "the line still holds purrkins";
  });
  Seconds(1.2f);
  // The result card holds the next wave until Continue.
  ASSERT_NE(gc->GetResultCard(), nullptr);
  EXPECT_TRUE(gc->GetResultCard()->Showing());
  EXPECT_EQ(gc->GetResultCard()->Result().washed, 10);
  EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 0);
  EXPECT_FALSE(gc->WaveInProgress()) << "a cleared wave is not lost by leaving";
  EXPECT_EQ(engine::Settings::Current().GetInt(purrkin::GameController::kUnlockedWaveKey), 2);
  gc->GetResultCard()->Continue();
  Frames(2);
  EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 1);
  EXPECT_TRUE(gc->WaveInProgress());
}

TEST_F(PlaySceneTest, ResultCardGoesOnByItselfAndKeepsTheBest) {
  PastBanner();
  Seconds(5);
  // Taken before washing starts, this is a lower bound for the peak on the card; the ten purrkins
  // of the wave are the upper one.
  const int landed = gc->ActivePurrkinCount();
  ASSERT_GT(landed, 0);
  WashEverything();
  Seconds(1.2f);
  ASSERT_TRUE(gc->GetResultCard()->Showing());
  const purrkin::WaveResult shown = gc->GetResultCard()->Result();
  EXPECT_GE(shown.peak, landed);
  EXPECT_LE(shown.peak, 10);
  EXPECT_TRUE(gc->GetResultCard()->IsBest());
  const purrkin::WaveBest kept = purrkin::WaveBests::Read(0);
  EXPECT_EQ(kept.peak, shown.peak);
  // The best time is kept in whole seconds, rounded to the nearest: 12.6 on the card is kept as
  // 13.
  EXPECT_EQ(kept.seconds, static_cast<int>(std::lround(shown.seconds)));
  // A paused game keeps the card up; then it goes on its own.
  gc->Pause();
  // Frames go on running during the pause, for longer than the card's show time, so a countdown
  // that ignored the pause would have closed the card here.
  Seconds(purrkin::ResultCard::kShowSeconds + 1);
  EXPECT_TRUE(gc->GetResultCard()->Showing());
  gc->Resume();
  Seconds(purrkin::ResultCard::kShowSeconds + 0.1f);
  EXPECT_FALSE(gc->GetResultCard()->Showing());
  Frames(1);
  EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 1);
}

TEST_F(PlaySceneTest, OverflowThresholdsCountLandedPurrkinsOnly) {
  struct Case {
    int landed, falling;
    bool warning, lost;
  };
  // The warning starts at 21 landed and the loss at 31. The row with 30 landed and 2 falling has
  // 32 purrkins in the washer and is still not lost.
  const Case cases[] = {{20, 0, false, false},
                        {21, 0, true, false},
                        {30, 0, true, false},
                        {30, 2, true, false},
                        {31, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.landed);
    app.LoadScene("MainScene");
    Frames(1);
    gc = GameController::Instance.Get();
    SpawnStarted(c.landed + c.falling);
    // An inactive lid entry counts as landed, an active one as still falling. The flags are set
    // only after the spawned purrkins have had their first frame, since they reset themselves
    // before it.
    for (int i = 0; i < c.landed; ++i) gc->Purrkins[i]->LidEntry()->Active = false;
    for (int i = c.landed; i < c.landed + c.falling; ++i)
      gc->Purrkins[i]->LidEntry()->Active = true;
    Frames(1);
    EXPECT_EQ(gc->LoseWarning(), c.warning);
    EXPECT_EQ(gc->LOSE, c.lost);
  }
}

TEST_F(PlaySceneTest, LossLetsGoAndLeavesOnRealTimeEvenWhenPaused) {
  SpawnStarted(31);
  LandAll();
  Frames(1);
  ASSERT_TRUE(gc->LOSE);
  EXPECT_FALSE(gc->Enabled());
  int noCollide = engine::Layers::NameToLayer("NoCollide");
  for (Purrkin* p : gc->Purrkins) {
    EXPECT_EQ(p->gameObject().Layer(), noCollide);
    EXPECT_FALSE(p->LidEntry()->Enabled());
  }
  size_t count = gc->Purrkins.size();
  // Once the wave is lost, a spawn request must leave the list as it is.
  gc->SpawnPurrkin(1);
  EXPECT_EQ(gc->Purrkins.size(), count);
  gc->Pause();
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  // Pausing stops game time but not the frames, so 2.9 s of them pass with this value unchanged
  // and the play scene still up.
  float before = engine::Time::GameTime();
  Seconds(2.9f);
  EXPECT_EQ(engine::Time::GameTime(), before);
  EXPECT_EQ(app.world().SceneName(), "MainScene");
}

TEST_F(PlaySceneTest, PauseAndResumeFollowEsc) {
  engine::Input::QueueKey(engine::Key::Escape, true);
  Frames(1);
  EXPECT_TRUE(gc->Paused);
  EXPECT_TRUE(gc->GetPauseMenu()->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  // The key is released in a frame of its own, so the second press counts as a new one and toggles
  // the pause back.
  engine::Input::QueueKey(engine::Key::Escape, false);
  Frames(1);
  engine::Input::QueueKey(engine::Key::Escape, true);
  Frames(1);
  EXPECT_FALSE(gc->Paused);
  EXPECT_FALSE(gc->GetPauseMenu()->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PlaySceneTest, LimitToWasherHoldsBodiesInside) {
  gc->SpawnPurrkin(1);
  engine::RigidBody2D* body = gc->Purrkins[0]->Body();
  engine::Vector2 c = gc->WasherCenter();
  // At 276 the body is 1 beyond the limit of 275 and moving outwards: it is put back on the limit
  // and its velocity is cleared.
  body->SetPosition(c + engine::Vector2{276, 0});
  body->SetVelocity({50, 0});
  GameController::LimitToWasher(body);
  EXPECT_NEAR((body->Position() - c).Length(), 275, 0.01f);
  EXPECT_EQ(body->Velocity(), engine::Vector2(0, 0));
  // Exactly on the limit and moving along it, the body keeps its velocity.
  body->SetPosition(c + engine::Vector2{0, -275});
  body->SetVelocity({50, 0});
  GameController::LimitToWasher(body);
  EXPECT_EQ(body->Velocity(), engine::Vector2(50, 0));
}

TEST_F(PlaySceneTest, EmptiedWaveRaisesButNeverLowersProgress) {
  struct Case {
    int wave, stored, expected;
  };
  // The stored value becomes the larger of itself and the wave plus one: clearing wave 3 leaves 7
  // alone but lifts 2 to 4, and clearing wave 9 lifts 0 to 10.
  for (Case c : {Case{3, 7, 7}, Case{3, 2, 4}, Case{9, 0, 10}}) {
    SCOPED_TRACE(c.wave);
    engine::Settings::Current().SetInt(purrkin::GameController::kUnlockedWaveKey, c.stored);
    purrkin::PlaySession::Current().SetWave(c.wave);
    app.LoadScene("MainScene");
    Frames(1);
    gc = GameController::Instance.Get();
    PastBanner();
    // Every purrkin of the schedule is hung and collected the moment it appears.
    for (int guard = 0; guard < 60 * 120 && purrkin::PlaySession::Current().Wave() == c.wave;
         ++guard) {
      while (!gc->Purrkins.empty() && gc->Purrkins.front()->HangPurrkin()) {
      }
      // The loop walks a copy, so the line may change its own list meanwhile. A purrkin stays
      // listed for about half a second after its basket is called, so later frames come through
      // here with it again.
      for (const auto& h : std::vector(gc->Hanger->Purrkins)) {
        // Moving the start back by the full drying time makes the purrkin dry at once.
        h->StartTime = engine::Time::GameTime() - gc->PurrkinDryTime;
        h->DoBasket();
      }
      Frames(1);
    }
    EXPECT_EQ(engine::Settings::Current().GetInt(purrkin::GameController::kUnlockedWaveKey),
              c.expected);
  }
}

TEST_F(PlaySceneTest, TheWasherShakesAtTheMomentOfALossAndComesToRest) {
  ASSERT_NE(gc->GetLoseShake(), nullptr);
  // The shaker component exists only while the shake lasts: it is absent before the loss, present
  // after it and gone again at the end.
  EXPECT_EQ(gc->GetLoseShake()->Get<Vantrel::TransformShaker>(), nullptr);
  SpawnStarted(31);
  LandAll();
  Frames(1);
  ASSERT_TRUE(gc->LOSE);
  ASSERT_NE(gc->GetLoseShake()->Get<Vantrel::TransformShaker>(), nullptr);
  float furthest = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    float offset = gc->GetLoseShake()->transform().LocalPosition().xy().Length();
    EXPECT_LE(offset, GameController::kLoseShakeAmount + 1e-3f);
    // Each sample must stay within the shake amount, and the largest must exceed 1, so a shaker
    // that never moves anything fails as well.
    furthest = std::max(furthest, offset);
  }
  EXPECT_GT(furthest, 1);
  // The full duration runs on top of the 20 frames already sampled, so the shake is over and the
  // position must be back at exactly zero.
  Seconds(GameController::kLoseShakeDuration);
  EXPECT_EQ(gc->GetLoseShake()->transform().LocalPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(gc->GetLoseShake()->Get<Vantrel::TransformShaker>(), nullptr);
}

TEST_F(PlaySceneTest, LostPurrkinsFallOutOfTheBowl) {
  // A settled pile sleeps; losing must still let every purrkin drop out through the wall.
  purrkin::PlaySession::Current().SetWave(7);
  app.LoadScene("MainScene");
  Frames(1);
  gc = GameController::Instance.Get();
  PastBanner();
  // The wave is left to overflow by itself, within at most 3600 frames, so that the pile forms and
  // settles as in play.
  for (int frame = 0; frame < 60 * 60 && !gc->LOSE; ++frame) Frames(1);
  ASSERT_TRUE(gc->LOSE);
  Seconds(2);
  float bottom = gc->WasherCenter().y - gc->Washer->Radius;
  for (Purrkin* p : gc->Purrkins) EXPECT_LT(p->Body()->Position().y, bottom);
}

// A pause during a loss outlasts the play scene (the game-over screen does not restore the time
// scale); the retried wave must still run rather than sit frozen without its pause menu.
TEST_F(PlaySceneTest, RetryAfterAPausedLossRunsAgain) {
  SpawnStarted(31);
  LandAll();
  Frames(1);
  ASSERT_TRUE(gc->LOSE);
  gc->Pause();
  app.LoadScene("MainScene");
  Frames(1);
  gc = GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  EXPECT_FALSE(gc->Paused);
  // This has to hold before going on: with the time scale still at 0 the banner would never pass,
  // and the wait below would just use up its 600 frames.
  ASSERT_EQ(engine::Time::TimeScale(), 1);
  PastBanner();
  // The start time stays 0 until the banner has gone, so a positive value shows that the schedule
  // has begun.
  EXPECT_GT(gc->TimeOfWaveStart(), 0);
}
