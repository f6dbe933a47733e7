/*
 * Drives an AnimatorManager on top of an Animator and compares what the manager records (State,
 * NextState, IsDone) with what the Animator really plays. Build makes the object and runs its
 * first frame, Advance moves animation time by hand, and Frames gives the manager its chance to
 * act on a finished state. Keeping the two apart lets a test place the animation at an exact time
 * before the manager looks at it.
 */
#include "core/animator_manager.h"

#include "support/engine_fixture.h"

namespace {

using Vantrel::AnimatorManager;
using Mode = AnimatorManager::Transition;

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length, bool loop) {
  auto c = std::make_shared<engine::AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  return c;
}

// An object with an Animator holding "idle" (looping, 1 s), "swirl" (looping, 1 s) and "hit"
// (once, 0.5 s), and the driver on top. Time is stepped by hand through the Animator.
class AnimatorManagerTest : public EngineTest {
 protected:
  void Build(AnimatorManager::StateName initial = std::nullopt) {
    object = engine::GameObject::Create("Water");
    engine::World::Current().BeginBuild();
    animator = object->AddComponent<engine::Animator>();
    animator->AddState(Clip("idle", 1, true));
    animator->AddState(Clip("swirl", 1, true));
    animator->AddState(Clip("hit", 0.5f, false));
    animator->SetSpeed(0);  // only Advance moves time
    manager = object->AddComponent<AnimatorManager>();
    // Assigned before EndBuild and the first frame, so the value is in place when the driver
    // starts.
    manager->_initialState = initial;
    engine::World::Current().EndBuild();
    Frames(1);
  }
  // Moves the current state on by a fraction of a 1-second state.
  void Advance(float seconds) {
    // The speed is 1 only for this one manual update. Back at 0, later calls to Frames run the
    // manager without moving the animation. The argument is in seconds, so 0.25 moves the
    // half-second "hit" on by 0.5 in normalised time.
    animator->SetSpeed(1);
    animator->Update(seconds);
    animator->SetSpeed(0);
  }

  engine::GameObject* object = nullptr;
  engine::Animator* animator = nullptr;
  AnimatorManager* manager = nullptr;
};

TEST_F(AnimatorManagerTest, TheInitialStatePlaysWhenTheDriverStarts) {
  Build("swirl");
  EXPECT_EQ(animator->CurrentState(), "swirl");
  EXPECT_EQ(manager->State(), "swirl");
}

TEST_F(AnimatorManagerTest, WithoutAnInitialStateNothingIsPlayed) {
  // Capturing begins before Build so that messages written during start-up are seen too.
  engine::LogCapture log;
  Build();
  EXPECT_FALSE(manager->State().has_value());
  EXPECT_EQ(animator->CurrentState(), "idle");  // the controller's own first state
  EXPECT_FALSE(log.Contains("has no state"));
}

TEST_F(AnimatorManagerTest, TheModesDecideWhereTheStateStarts) {
  struct Case {
    const char* name;
    const char* playing;
    float progress;  // normalised time of the playing state
    const char* requested;
    Mode mode;
    const char* expectState;
    float expectTime;
  };
  // KeepProgress hands over the normalised time, including whole loops, so 1.3 stays 1.3 in a
  // looping target. A one-shot target cannot go beyond its end, so there 1.3 becomes 1.0. The last
  // row casts a number that is none of the modes above it, and the playing state keeps its 0.4.
  const Case cases[] = {
      {"DontRepeat of the playing state changes nothing", "idle", 0.4f, "idle", Mode::DontRepeat,
       "idle", 0.4f},
      {"DontRepeat of another state starts it", "idle", 0.4f, "swirl", Mode::DontRepeat, "swirl",
       0.0f},
      {"Reset restarts the playing state", "idle", 0.4f, "idle", Mode::Reset, "idle", 0.0f},
      {"Reset starts another state from 0", "idle", 0.4f, "swirl", Mode::Reset, "swirl", 0.0f},
      {"KeepProgress carries the time over", "idle", 0.4f, "swirl", Mode::KeepProgress, "swirl",
       0.4f},
      {"KeepProgress carries loops over", "idle", 1.3f, "swirl", Mode::KeepProgress, "swirl", 1.3f},
      {"KeepProgress past the end of a one-shot state", "idle", 1.3f, "hit", Mode::KeepProgress,
       "hit", 1.0f},
      {"An unknown mode plays like DontRepeat without the test", "idle", 0.4f, "idle", Mode(7),
       "idle", 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.playing);
    // Each case starts from "idle", which lasts one second, so the wanted normalised time can be
    // passed as seconds.
    Advance(c.progress);
    manager->Play(c.requested, c.mode);
    EXPECT_EQ(animator->CurrentState(), c.expectState);
    EXPECT_NEAR(animator->NormalizedTime(), c.expectTime, 1e-4f);
    EXPECT_EQ(manager->State(), c.requested);
    // Build makes a new object for each case, so the old one is destroyed and a frame run before
    // the next.
    engine::GameObject::Destroy(object);
    Frames(1);
  }
}

TEST_F(AnimatorManagerTest, KeepProgressPastOneIsDoneAtOnce) {
  Build("idle");
  Advance(1.3f);
  manager->Play("hit", Mode::KeepProgress);
  // "hit" was entered at its end, so it counts as done without any further time or frame.
  EXPECT_TRUE(manager->IsDone());
}

TEST_F(AnimatorManagerTest, ARepeatedDontRepeatLeavesTheFollowUpAlone) {
  Build("idle");
  manager->Play("hit", Mode::DontRepeat, "idle");
  // "hit" is already the current state, so this request is dropped as a whole, including its new
  // follow-up.
  manager->Play("hit", Mode::DontRepeat, "swirl");
  EXPECT_EQ(manager->NextState(), "idle");
}

// "hit" lasts 0.5 s. The first 0.25 s brings it to normalised time 0.5, where a frame changes
// nothing. The second brings it to 1, and the next frame starts the follow-up and clears it.
// "idle" does not return to the 0.7 it was left at.
TEST_F(AnimatorManagerTest, PlayAndResumeReturnsToThePreviousStateOnceThrough) {
  Build("idle");
  Advance(0.7f);
  manager->PlayAndResume("hit");
  EXPECT_EQ(animator->CurrentState(), "hit");
  EXPECT_EQ(manager->NextState(), "idle");
  Advance(0.25f);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "hit");
  Advance(0.25f);  // normalised time 1
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_NEAR(animator->NormalizedTime(), 0.0f, 1e-4f);  // no explicit start time: from the start
  EXPECT_EQ(manager->State(), "idle");
  EXPECT_FALSE(manager->NextState().has_value());
}

TEST_F(AnimatorManagerTest, PlayAndResumeOfThePlayingStateKeepsTheOldFollowUp) {
  Build("idle");
  manager->Play("hit", Mode::DontRepeat, "swirl");
  // The repeated request is refused before "hit" could be stored as its own follow-up, so "swirl"
  // stays next.
  manager->PlayAndResume("hit");
  EXPECT_EQ(manager->NextState(), "swirl");
}

TEST_F(AnimatorManagerTest, PlayAndResumeWithResetOfThePlayingStateLeavesTheFollowUpPending) {
  Build("hit");
  Advance(0.25f);
  // Reset lets a request for the playing state through, and the state to resume is then "hit"
  // itself.
  manager->PlayAndResume("hit", Mode::Reset);
  EXPECT_NEAR(animator->NormalizedTime(), 0.0f, 1e-4f);
  EXPECT_EQ(manager->NextState(), "hit");
  Advance(0.5f);
  Frames(3);
  // The follow-up is the state itself: Play returns early every frame and it stays pending.
  EXPECT_EQ(manager->NextState(), "hit");
  EXPECT_NEAR(animator->NormalizedTime(), 1.0f, 1e-4f);
}

// Normalised time keeps counting over loops instead of wrapping to 0, so at 1.5 a looping state is
// still done.
TEST_F(AnimatorManagerTest, IsDoneOnALoopingStateStaysTrueAfterTheFirstRun) {
  Build("idle");
  Advance(0.99f);
  EXPECT_FALSE(manager->IsDone());
  Advance(0.01f);
  EXPECT_TRUE(manager->IsDone());
  Advance(0.5f);
  EXPECT_TRUE(manager->IsDone());
}

TEST_F(AnimatorManagerTest, WritingStateIsPlayWithTheDefaults) {
  Build("idle");
  Advance(0.4f);
  // The state already plays, so the write is ignored and the time stays at 0.4.
  manager->SetState("idle");
  EXPECT_NEAR(animator->NormalizedTime(), 0.4f, 1e-4f);
  manager->SetState("swirl");
  EXPECT_EQ(animator->CurrentState(), "swirl");
  EXPECT_FALSE(manager->NextState().has_value());
}

// State holds the last request and not what the Animator plays, so the two differ after a name the
// Animator does not know.
TEST_F(AnimatorManagerTest, AnUnknownStateIsPassedOnAndStillRecorded) {
  Build("idle");
  engine::LogCapture log;
  manager->Play("water_nowhere");
  EXPECT_EQ(manager->State(), "water_nowhere");
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_TRUE(log.Contains("water_nowhere"));
}

TEST_F(AnimatorManagerTest, WithoutAnAnimatorTheDriverLogsAndCarriesOn) {
  engine::LogCapture log;
  auto* o = engine::GameObject::Create("Bare");
  auto* bare = o->AddComponent<AnimatorManager>();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Missing required component engine.Animator for Bare"));
  // The follow-up stays pending because IsDone is false without an Animator. The frames below make
  // the manager handle that case repeatedly, and the test passes if nothing breaks.
  bare->Play("idle", Mode::Reset, "swirl");
  EXPECT_EQ(bare->State(), "idle");
  EXPECT_FALSE(bare->IsDone());
  Frames(3);
}

}  // namespace
