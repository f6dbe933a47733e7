/*
 * Checks tweens by letting them write to plain floats while frames of a sixtieth of a second pass.
 * A tween reads and writes its value through two functions, and options for loops, delay, id or
 * link are chained on the tween that is returned. The tests then look at the value, at how often
 * the completion ran and at how many tweens are left.
 */
#include "engine/tween/tween.h"

#include "support/engine_fixture.h"

using namespace engine;

class TweenTest : public EngineTest {
 protected:
  float value = 0;
  // Starts a tween on the fixture's own value and returns it by reference, so a test can chain its
  // options before the first frame runs.
  Tween& ToValue(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

TEST(Easing, EndPointsAreExactAndBackEasesOvershoot) {
  for (Ease e : {Ease::Linear, Ease::OutBack, Ease::InBack, Ease::InOutSine}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f);
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
  EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
}

TEST_F(TweenTest, ReachesItsTargetAndRunsTheCompletionOnce) {
  int done = 0;
  ToValue(10, 0.5f).OnComplete([&] { ++done; });
  Frames(15);
  // 15 frames are 0.25 s, half of the way. One frame moves the value by 10 / 30 = 0.33, so the
  // tolerance allows for being one frame off.
  EXPECT_NEAR(value, 5, 0.35f);
  Frames(20);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, YoyoWithoutEndGoesBackAndForth) {
  ToValue(1, 0.5f).SetLoops(-1);
  Frames(30);
  EXPECT_NEAR(value, 1, 0.05f);
  Frames(30);
  EXPECT_NEAR(value, 0, 0.05f);
  Frames(15);
  // A loop count of -1 never ends: 30 frames out, 30 back, and 15 more stand halfway out again.
  EXPECT_NEAR(value, 0.5f, 0.05f);
  EXPECT_EQ(Tweens::Count(), 1u);
}

TEST_F(TweenTest, KillByIdStopsOrCompletesFirst) {
  int done = 0;
  ToValue(8, 1).SetId(7).OnComplete([&] { ++done; });
  Frames(6);
  // Kill returns how many tweens it stopped. Without the second argument the value stays where it
  // was and the completion does not run.
  EXPECT_EQ(Tweens::Kill(7), 1);
  float frozen = value;
  Frames(10);
  EXPECT_FLOAT_EQ(value, frozen);
  EXPECT_EQ(done, 0);

  ToValue(4, 1).SetId(8).OnComplete([&] { ++done; });
  Frames(3);
  // With true the tween first jumps to its end value and runs its completion, all within this
  // call.
  EXPECT_EQ(Tweens::Kill(8, true), 1);
  EXPECT_FLOAT_EQ(value, 4);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::Kill(99), 0);
}

TEST_F(TweenTest, ScaledTweensAndCallsFreezeAtTimeScaleZeroRealOnesRun) {
  int calls = 0;
  float real = 0;
  Tweens::DelayedCall(0.2f, [&] { ++calls; });
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, 0.2f).SetRealTime();
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(real, 1);
  Time::SetTimeScale(1);
  // The delay counts scaled time only, so none of the 30 frozen frames count. 0.2 s is 12 frames,
  // and the thirteenth leaves room for rounding.
  Frames(13);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndALinkedTweenDiesWithItsObject) {
  ToValue(1, 0.1f).SetDelay(0.5f);
  // Delay and duration make 0.6 s, or 36 frames: after 20 nothing has moved, after 40 it is done.
  Frames(20);
  EXPECT_FLOAT_EQ(value, 0);
  Frames(20);
  EXPECT_FLOAT_EQ(value, 1);

  GameObject* obj = GameObject::Create("target");
  float x = 0;
  Tweens::To([&] { return x; }, [&](float v) { x = v; }, 100, 1).SetLink(obj);
  Frames(3);
  GameObject::Destroy(obj);
  Frames(1);
  float stopped = x;
  Frames(10);
  EXPECT_FLOAT_EQ(x, stopped);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, TweenWhoseLinkedObjectIsGoneCannotBeCompletedByKill) {
  GameObject* obj = GameObject::Create("banner");
  int done = 0;
  ToValue(5, 1).SetId(3).SetLink(obj).OnComplete([&] { ++done; });
  Frames(2);
  GameObject::Destroy(obj);
  Frames(1);
  // Killed before the next tween update reaps it.
  float before = value;
  EXPECT_FALSE(Tweens::IsTweening(3));
  // Completing here would write 5 and run a callback on behalf of an object that no longer exists,
  // so the kill must count nothing and touch nothing.
  EXPECT_EQ(Tweens::Kill(3, true), 0);
  EXPECT_EQ(done, 0);
  EXPECT_FLOAT_EQ(value, before);
}
