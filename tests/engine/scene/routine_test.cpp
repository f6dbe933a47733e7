/*
 * Checks routines, which are coroutines started on a component: at what point of a frame each kind
 * of wait resumes, how an exception passes from a nested routine to its caller, and what stops
 * them. StartRoutine runs the body up to its first wait before it returns; after that only frames
 * move it on. The tests read progress from a log or a counter, and a scheduler count of zero shows
 * that nothing was left behind.
 */
#include <functional>
#include <stdexcept>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Its name is part of the expected log text, "Exception in Host routine", so renaming it breaks
// that test.
class Host : public Component {};

class RoutineTest : public EngineTest {
 protected:
  // Base classes are constructed before members, so the fixture is in place when this object is
  // made.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
};

Routine Waits(std::vector<std::string>* log, std::function<void()> between) {
  log->push_back("begin");
  co_await NextFrame{};
  log->push_back("next frame");
  between();
  co_await WaitSeconds(0.5f);
  log->push_back("half second");
  co_await WaitRealSeconds(0.25f);
  log->push_back("real quarter");
}

Routine FailingChild(std::vector<std::string>* log, bool waitFirst) {
  log->push_back("child start");
  // Chooses between throwing before the first wait, while the caller is still starting the child,
  // and throwing later, when a frame resumes it.
  if (waitFirst) co_await NextFrame{};
  throw std::runtime_error("child broke");
}

Routine ParentOf(std::vector<std::string>* log, bool waitFirst, bool catchIt) {
  log->push_back("parent start");
  try {
    co_await FailingChild(log, waitFirst);
  } catch (const std::runtime_error&) {
    // Thrown on, the exception ends the parent here, and "parent after child" is never logged.
    if (!catchIt) throw;
    log->push_back("parent caught");
  }
  log->push_back("parent after child");
}

}  // namespace

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesBetweenFrames) {
  host->StartRoutine(Waits(&log, [] {}));
  EXPECT_EQ(log, std::vector<std::string>{"begin"});
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
  // The half second takes 30 frames of 1/60 s: after 29 the log still has two entries, and one
  // more frame completes it. The real quarter takes 15 frames, and the 16 run below leave one to
  // spare.
  Frames(29);
  EXPECT_EQ(log.size(), 2u);
  Frames(1);
  EXPECT_EQ(log.back(), "half second");
  Frames(16);
  EXPECT_EQ(log.back(), "real quarter");
  EXPECT_EQ(app.world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealWaitsRun) {
  std::vector<std::string> scaled, real;
  // The log goes in as a parameter because parameters are copied into the coroutine's frame. A
  // capture would live in the lambda, a temporary that is gone by the time the routine resumes.
  host->StartRoutine([](std::vector<std::string>* l) -> Routine {
    co_await WaitSeconds(0.1f);
    l->push_back("scaled");
  }(&scaled));
  host->StartRoutine([](std::vector<std::string>* l) -> Routine {
    co_await WaitRealSeconds(0.1f);
    l->push_back("real");
  }(&real));
  Time::SetTimeScale(0);
  // Sixty frames are a full second of real time, far beyond the 0.1 s wait, yet no scaled time
  // passes. Back at scale 1, the scaled wait needs about 6 frames, and 7 are run.
  Frames(60);
  EXPECT_TRUE(scaled.empty());
  EXPECT_EQ(real.size(), 1u);
  Time::SetTimeScale(1);
  Frames(7);
  EXPECT_EQ(scaled.size(), 1u);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterTheFrameIsDrawn) {
  struct LateMarker : Component {
    std::vector<std::string>* log;
    explicit LateMarker(std::vector<std::string>* l) : log(l) {}
    void OnLateUpdate() override { log->push_back("late"); }
  };
  host->gameObject().AddComponent<LateMarker>(&log);
  host->StartRoutine([](std::vector<std::string>* l) -> Routine {
    co_await WaitEndOfFrame{};
    l->push_back("end of frame 1");
    co_await WaitEndOfFrame{};
    l->push_back("end of frame 2");
  }(&log));
  Frames(2);
  // A second wait begun at the end of a frame holds until the end of the next one; it does not
  // resume in the same pass.
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end of frame 1", "late", "end of frame 2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCallerAndWaitUntilPolls) {
  bool flag = false;
  auto inner = [](std::vector<std::string>* l) -> Routine {
    l->push_back("inner begin");
    co_await NextFrame{};
    l->push_back("inner end");
  };
  host->StartRoutine([](std::vector<std::string>* l, bool* f, auto innerFn) -> Routine {
    co_await innerFn(l);
    l->push_back("outer after inner");
    co_await WaitUntil([f] { return *f; });
    l->push_back("flag seen");
  }(&log, &flag, inner));
  EXPECT_EQ(log, std::vector<std::string>{"inner begin"});
  // The inner routine's end and the rest of its caller come in the same frame, with no extra frame
  // for the return.
  Frames(1);
  EXPECT_EQ(log.back(), "outer after inner");
  Frames(3);
  EXPECT_EQ(log.size(), 3u);
  flag = true;
  Frames(1);
  EXPECT_EQ(log.back(), "flag seen");
}

TEST_F(RoutineTest, AFaultInANestedRoutineStopsItsParentAndNamesOwnerAndRoutine) {
  for (bool waitFirst : {false, true}) {
    SCOPED_TRACE(waitFirst ? "throws after a wait" : "throws at once");
    log.clear();
    LogCapture capture;
    host->StartRoutine(ParentOf(&log, waitFirst, false));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Exception in Host routine"));
    // The log names the nested routine that threw, not only the component that owns the outer one.
    EXPECT_TRUE(capture.Contains("FailingChild"));
    EXPECT_TRUE(capture.Contains("child broke"));
    EXPECT_EQ(app.world().Routines().Count(), 0u);
  }
}

TEST_F(RoutineTest, AParentMayCatchItsChildsFault) {
  LogCapture capture;
  host->StartRoutine(ParentOf(&log, true, true));
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "parent caught",
                                           "parent after child"}));
  // A fault that is caught inside the parent never reaches the scheduler, so nothing is logged.
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "Exception"));
}

TEST_F(RoutineTest, DestroyingOrDeactivatingTheObjectStopsItsRoutines) {
  auto forever = [](int* n) -> Routine {
    while (true) {
      ++*n;
      co_await NextFrame{};
    }
  };
  int a = 0, b = 0;
  GameObject* other = GameObject::Create("other");
  Host* otherHost = other->AddComponent<Host>();
  host->StartRoutine(forever(&a));
  otherHost->StartRoutine(forever(&b));
  // Each counter is 1 at the start and 3 after these two frames. The deactivated host stays at 3,
  // while the destroyed object's routine gets one more resume, making 4.
  Frames(2);
  host->gameObject().SetActive(false);
  GameObject::Destroy(other);
  Frames(3);
  EXPECT_EQ(a, 3);  // deactivation stops it at once
  EXPECT_EQ(b, 4);  // destruction takes effect at the end of the frame
  EXPECT_EQ(app.world().Routines().Count(), 0u);
  // An inactive object starts nothing.
  EXPECT_EQ(host->StartRoutine(forever(&a)), 0u);
}

TEST_F(RoutineTest, RoutineStoppingItsOwnObjectFromInsideIsSafe) {
  host->StartRoutine([](Host* h) -> Routine {
    co_await NextFrame{};
    // Stops the very routine that is running this line. A coroutine may be destroyed only while it
    // is suspended, so its frame has to last until the next wait.
    h->gameObject().SetActive(false);
    co_await NextFrame{};
  }(host));
  Frames(3);
  EXPECT_EQ(app.world().Routines().Count(), 0u);
}

// A routine that stops, starts or deactivates others while the scheduler is resuming routines
// must not make it skip (or run past) the ones after it in the same pass.
TEST_F(RoutineTest, RoutinesChangingTheListDuringAPassSkipNoOther) {
  auto counts = [](int* n) -> Routine {
    while (true) {
      ++*n;
      co_await NextFrame{};
    }
  };
  struct Case {
    const char* name;
    std::function<void(Host* self, Host* other)> act;
  };
  const Case cases[] = {
      {"stops another", [](Host*, Host* other) { other->StopAllRoutines(); }},
      {"starts one that ends at once",
       [](Host* self, Host*) { self->StartRoutine([]() -> Routine { co_return; }()); }},
      {"deactivates another object",
       [](Host*, Host* other) { other->gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    int after = 0, stopped = 0;
    // Ends in the first pass, so the list holds a finished routine when the actor runs.
    host->StartRoutine([]() -> Routine { co_await NextFrame{}; }());
    other->StartRoutine(counts(&stopped));
    host->StartRoutine([](Host* self, Host* o, const Case* cs) -> Routine {
      co_await NextFrame{};
      cs->act(self, o);
    }(host, other, &c));
    // Stands last in the list, behind the actor, so it is the one that would be missed if the
    // actor's change shifted the entries during the pass.
    host->StartRoutine(counts(&after));
    Frames(3);
    // One count at the start plus one for each of three frames; a skipped pass would give 3.
    EXPECT_EQ(after, 4);
    // The host is shared by all the cases, so its endless counter must be stopped before the next
    // one begins.
    host->StopAllRoutines();
    other->StopAllRoutines();
    EXPECT_EQ(app.world().Routines().Count(), 0u);
  }
}
