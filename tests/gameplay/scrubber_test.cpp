#include "gameplay/scrubber.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "gameplay/hanger.h"
#include "play_scene_fixture.h"

using engine::Vector2;

class ScrubberTest : public PlaySceneTest {
 protected:
  purrkin::Scrubber* s() { return gc->Scrubber; }
  engine::PointerEvent At(int id, Vector2 world) {
    return {id, engine::Camera::Main()->WorldToScreen(world)};
  }
  // Circles the target round the centre at `radius`, `degreesPerStep` a fixed step.
  void Circle(float radius, float degreesPerStep, int steps) {
    Vector2 c = gc->WasherCenter();
    s()->OnPointerDown(At(-1, c + Vector2{radius, 0}));
    for (int i = 1; i <= steps; ++i) {
      Vector2 p = c + Vector2{radius, 0}.Rotated(degreesPerStep * static_cast<float>(i));
      s()->_mouseJoint->MovePosition(p);
      app.Frame(engine::Time::FixedDeltaTime());
    }
  }
};

TEST_F(ScrubberTest, PressOutsideTheCircleIsClampedOntoIt) {
  Vector2 c = gc->WasherCenter();
  s()->OnPointerDown(At(-1, c + Vector2{1000, 0}));
  EXPECT_TRUE(s()->Stirring());
  EXPECT_NEAR((s()->_mouseJoint->transform().Position().xy() - c).x, s()->MaxDistanceFromCenter, 1);
}

// The finger's point is read out up to the rim, while the body it pulls keeps clear of the wall
// on its own, shorter reach, following the finger round.
TEST_F(ScrubberTest, TheBodyFollowsTheRimWithinItsOwnReach) {
  Vector2 c = gc->WasherCenter();
  const float rim = s()->MaxDistanceFromCenter;
  const float reach = s()->MaxBodyDistanceFromCenter;
  ASSERT_LT(reach, rim);
  s()->OnPointerDown(At(-1, c + Vector2{1000, 0}));
  EXPECT_NEAR((s()->_scrubber->Position() - c).Length(), reach, 1);
  for (int i = 1; i <= 60; ++i) {
    s()->OnDrag(At(-1, c + Vector2{rim, 0}.Rotated(-3.0f * static_cast<float>(i))));
    Frames(1);
    EXPECT_NEAR((s()->_mouseJoint->Position() - c).Length(), rim, 1) << "frame " << i;
    EXPECT_LE((s()->_scrubber->Position() - c).Length(), reach + 1) << "frame " << i;
  }
  // Both at the same angle round the centre, a quarter turn and more from where they began.
  Vector2 target = s()->_mouseJoint->Position() - c, body = s()->_scrubber->Position() - c;
  EXPECT_GT(Vector2::Dot(target.Normalized(), body.Normalized()), 0.98f);
  EXPECT_LT(target.x, 0);
  EXPECT_GT(gc->EffectiveCurrent(), 0);
}

TEST_F(ScrubberTest, OnlyTheFirstPointerDrives) {
  Vector2 c = gc->WasherCenter();
  s()->OnPointerDown(At(1, c));
  s()->OnPointerDown(At(2, c + Vector2{50, 0}));
  s()->OnDrag(At(2, c + Vector2{0, 100}));
  Frames(1);
  EXPECT_NEAR(s()->_mouseJoint->Position().y, c.y, 1);
  s()->OnPointerUp(At(1, c));
  EXPECT_TRUE(s()->Stirring());
  s()->OnDrag(At(2, c + Vector2{0, 100}));
  Frames(1);
  EXPECT_NEAR(s()->_mouseJoint->Position().y, c.y + 100, 1);
  s()->OnPointerUp(At(2, c));
  EXPECT_FALSE(s()->Stirring());
}

TEST_F(ScrubberTest, DragIsLimitedToMaxSpeed) {
  Vector2 c = gc->WasherCenter();
  s()->MaxSpeed = 600;
  s()->OnPointerDown(At(-1, c));
  Frames(1);
  s()->OnDrag(At(-1, c + Vector2{200, 0}));
  Frames(1);
  EXPECT_NEAR(s()->_mouseJoint->Position().x - c.x, 600 * kFrame, 1);
}

// Drags go on while the game is paused, when no game time passes: the target may not move in
// that time, and on resume it catches up at the top speed like after any other step.
TEST_F(ScrubberTest, ADragHeldThroughAPauseKeepsTheSpeedLimit) {
  Vector2 c = gc->WasherCenter();
  s()->MaxSpeed = 600;
  s()->OnPointerDown(At(-1, c));
  Frames(1);
  gc->Pause();
  Frames(1);  // the time scale holds from the next frame on
  s()->OnDrag(At(-1, c + Vector2{200, 0}));
  Frames(3);
  gc->Resume();
  Frames(1);
  float resumedAt = s()->_mouseJoint->Position().x;
  EXPECT_LE(resumedAt - c.x, 600 * kFrame + 1);
  s()->OnDrag(At(-1, c + Vector2{200, 0}));
  Frames(1);
  EXPECT_NEAR(s()->_mouseJoint->Position().x - resumedAt, 600 * kFrame, 1);
}

TEST_F(ScrubberTest, CurrentSignFollowsTheDirectionAndDecays) {
  Circle(200, -3, 60);  // clockwise on screen
  float clockwise = s()->CurrentCurrent;
  EXPECT_GT(clockwise, 0);
  float strength = gc->EffectiveCurrent();
  s()->OnPointerUp(At(-1, {}));
  app.Frame(engine::Time::FixedDeltaTime());
  EXPECT_NEAR(s()->CurrentCurrent, clockwise * (1 - 4 * engine::Time::FixedDeltaTime()),
              std::abs(clockwise) * 0.01f);
  s()->CurrentCurrent = 0;
  Circle(200, 3, 60);
  EXPECT_LT(s()->CurrentCurrent, 0);
  EXPECT_NEAR(gc->EffectiveCurrent(), strength, strength * 0.05f);
}

TEST_F(ScrubberTest, RadialMotionAddsNoCurrent) {
  Vector2 c = gc->WasherCenter();
  s()->OnPointerDown(At(-1, c + Vector2{20, 0}));
  for (int i = 1; i <= 30; ++i) {
    s()->_mouseJoint->MovePosition(c + Vector2{20.0f + 5.0f * static_cast<float>(i), 0});
    app.Frame(engine::Time::FixedDeltaTime());
  }
  EXPECT_NEAR(s()->CurrentCurrent, 0, 1);
}

TEST_F(ScrubberTest, WaterSwirlsFromHalfStrength) {
  // Without a pointer the current decays by (1 - 4 step) before the water reads it.
  const float step = engine::Time::FixedDeltaTime();
  const float half = 0.5f * purrkin::GameController::kCurrentForFullStrength;
  s()->CurrentCurrent = half * 1.001f / (1 - 4 * step);
  app.Frame(step);
  EXPECT_TRUE(gc->Water->Swirling);
  s()->CurrentCurrent = -half * 1.001f / (1 - 4 * step);
  app.Frame(step);
  EXPECT_TRUE(gc->Water->Swirling) << "either direction counts";
  s()->CurrentCurrent = half * 0.999f / (1 - 4 * step);
  app.Frame(step);
  EXPECT_FALSE(gc->Water->Swirling);
}

TEST_F(ScrubberTest, PushTurnsTheLoadClockwise) {
  gc->SpawnPurrkin(1);
  purrkin::Purrkin* p = gc->Purrkins[0];
  Frames(1);
  p->LidEntry()->Active = false;
  p->Body()->SetPosition(gc->WasherCenter() + Vector2{150, 0});
  p->Body()->SetVelocity({0, 0});
  engine::Physics::SetGravity({0, 0});
  app.Frame(engine::Time::FixedDeltaTime());
  EXPECT_LT(p->Body()->Velocity().y, 0);
}

TEST_F(ScrubberTest, BowlSwaysUpToThreeWhenFull) {
  Load(10);  // past the last wave: no schedule, so only this test's purrkins are in the washer
  const float restX = content::main_scene::kBowlCenter.x;
  EXPECT_FLOAT_EQ(gc->WasherCenter().x, restX);
  SpawnStarted(30);
  LandAll();
  Seconds(1.6f);
  EXPECT_TRUE(gc->LoseWarning());
  EXPECT_FLOAT_EQ(gc->Bowl->_tracking, 3);
  // The sway is about the bowl's resting place, never a jump away from it.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_NEAR(gc->WasherCenter().x, restX, gc->Bowl->amount * 3 / 2 + 0.01f);
  }
  // Hang ten away (the line takes seven; collect those, then hang three more).
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(gc->Purrkins.front()->HangPurrkin());
  for (const auto& h : gc->Hanger->Purrkins) {
    h->StartTime -= gc->PurrkinDryTime;
    h->DoBasket();
  }
  Seconds(0.6f);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(gc->Purrkins.front()->HangPurrkin());
  Seconds(2);
  EXPECT_FALSE(gc->LoseWarning());
  EXPECT_FLOAT_EQ(gc->Bowl->_tracking, 0);
}
