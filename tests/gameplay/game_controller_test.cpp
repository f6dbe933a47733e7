#include "gameplay/game_controller.h"

#include "engine/scene/application.h"
#include "gameplay/bowl_shaker.h"
#include "gameplay/play_session.h"
#include "play_scene_fixture.h"
#include "presentation/transform_shaker.h"

using purrkin::GameController;
using purrkin::Purrkin;

TEST_F(PlaySceneTest, PoolHoldsEightPerTemplateInTurns) {
  int templates = gc->TemplateCount();
  ASSERT_GE(templates, 4);
  ASSERT_EQ(gc->Load().PoolSize(), 8 * templates);
  EXPECT_GT(gc->Load().PoolSize(), gc->Load().MaxPurrkins + 1);
  for (int k = 0; k < gc->Load().PoolSize(); ++k) {
    EXPECT_FALSE(gc->Load().Pool()[k]->gameObject().ActiveSelf());
    EXPECT_EQ(gc->Load().Pool()[k]->gameObject().Parent(), &gc->Bowl->gameObject());
  }
  EXPECT_NE(gc->Load().Pool()[0]->gameObject().Name(), gc->Load().Pool()[1]->gameObject().Name());
  EXPECT_EQ(gc->Load().Pool()[0]->gameObject().Name(),
            gc->Load().Pool()[templates]->gameObject().Name());
}

TEST_F(PlaySceneTest, LossLetsGoAndLeavesOnRealTimeEvenWhenPaused) {
  SpawnStarted(31);
  LandAll();
  Frames(1);
  ASSERT_TRUE(gc->LOSE);
  EXPECT_FALSE(gc->Enabled());
  int noCollide = engine::Layers::NameToLayer("NoCollide");
  for (Purrkin* p : gc->Load().Purrkins()) {
    EXPECT_EQ(p->gameObject().Layer(), noCollide);
    EXPECT_FALSE(p->LidEntry()->Enabled());
  }
  size_t count = gc->Load().Purrkins().size();
  gc->Waves().SpawnPurrkin(1);
  EXPECT_EQ(gc->Load().Purrkins().size(), count);
  gc->Pause();
  EXPECT_EQ(engine::Time::TimeScale(), 0);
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
  engine::Input::QueueKey(engine::Key::Escape, false);
  Frames(1);
  engine::Input::QueueKey(engine::Key::Escape, true);
  Frames(1);
  EXPECT_FALSE(gc->Paused);
  EXPECT_FALSE(gc->GetPauseMenu()->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PlaySceneTest, LimitToWasherHoldsBodiesInside) {
  gc->Waves().SpawnPurrkin(1);
  engine::RigidBody2D* body = gc->Load().Purrkins()[0]->Body();
  engine::Vector2 c = gc->WasherCenter();
  body->SetPosition(c + engine::Vector2{276, 0});
  body->SetVelocity({50, 0});
  GameController::LimitToWasher(body);
  EXPECT_NEAR((body->Position() - c).Length(), 275, 0.01f);
  EXPECT_EQ(body->Velocity(), engine::Vector2(0, 0));
  body->SetPosition(c + engine::Vector2{0, -275});
  body->SetVelocity({50, 0});
  GameController::LimitToWasher(body);
  EXPECT_EQ(body->Velocity(), engine::Vector2(50, 0));
}

TEST_F(PlaySceneTest, TheWasherShakesAtTheMomentOfALossAndComesToRest) {
  ASSERT_NE(gc->GetLoseShake(), nullptr);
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
    furthest = std::max(furthest, offset);
  }
  EXPECT_GT(furthest, 1);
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
  for (int frame = 0; frame < 60 * 60 && !gc->LOSE; ++frame) Frames(1);
  ASSERT_TRUE(gc->LOSE);
  Seconds(2);
  float bottom = gc->WasherCenter().y - gc->Washer->Radius;
  for (Purrkin* p : gc->Load().Purrkins()) EXPECT_LT(p->Body()->Position().y, bottom);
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
  ASSERT_EQ(engine::Time::TimeScale(), 1);
  PastBanner();
  EXPECT_GT(gc->Waves().TimeOfWaveStart(), 0);
}
