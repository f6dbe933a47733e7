/*
 * Checks that the tracker tells which phase of the frame is running and when the previous physics
 * step took place. A probe component asks it from its own fixed, frame and late hooks and stores
 * the answers, which are compared after the frames have run. The tracker comes into being on the
 * first query, so tests make one query before running frames. It is a singleton that survives
 * scene loads and is made again after being destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/update_tracker.h"
#include "engine/scene/time.h"
#include "support/engine_fixture.h"

namespace Vantrel {
namespace {

using engine::GameObject;
using UpdateType = UpdateTracker::UpdateType;

// Asks the tracker from each of its own hooks, as an input button would.
class PhaseProbe : public engine::Component {
 public:
  // The hook names are string literals, so the pointer stays valid after the hook has returned.
  struct Sample {
    const char* hook;
    UpdateType type;
    bool fixed;
  };
  std::vector<Sample> samples;
  std::vector<float> lastFixedTimes;

 protected:
  void OnFixedUpdate() override {
    samples.push_back({"fixed", UpdateTracker::CurrentType(), UpdateTracker::IsFixedUpdate()});
    // Read inside the step, giving one entry per physics step.
    lastFixedTimes.push_back(UpdateTracker::LastFixedUpdateTime());
  }
  void OnUpdate() override {
    samples.push_back({"frame", UpdateTracker::CurrentType(), UpdateTracker::IsFixedUpdate()});
  }
  void OnLateUpdate() override {
    samples.push_back({"late", UpdateTracker::CurrentType(), UpdateTracker::IsFixedUpdate()});
  }
};

using UpdateTrackerTest = EngineTest;

TEST_F(UpdateTrackerTest, StartsInTheFramePhaseWithNoPhysicsStepTimes) {
  EXPECT_EQ(UpdateTracker::CurrentType(), UpdateType::Frame);
  EXPECT_FALSE(UpdateTracker::IsFixedUpdate());
  // -1 stands for no earlier physics step.
  EXPECT_EQ(UpdateTracker::LastFixedUpdateTime(), -1.0f);
}

TEST_F(UpdateTrackerTest, IsASingleSceneSurvivingObject) {
  // Either query could make the tracker; together they must still leave just one.
  UpdateTracker::CurrentType();
  UpdateTracker::IsFixedUpdate();
  auto trackers = app.world().FindObjectsOfType<UpdateTracker>();
  ASSERT_EQ(trackers.size(), 1u);
  EXPECT_EQ(trackers[0]->gameObject().Name(), "[Singleton] Vantrel.UpdateTracker");
  EXPECT_TRUE(trackers[0]->gameObject().Survives());
}

TEST_F(UpdateTrackerTest, ReportsThePhaseOfTheHookThatAsks) {
  // The probe is made first, yet the tracker still runs before it in every phase.
  PhaseProbe* probe = GameObject::Create("probe")->AddComponent<PhaseProbe>();
  UpdateTracker::CurrentType();
  // 0.05 s frames with 0.02 s physics steps: two or three steps a frame.
  app.RunFrames(3, 0.05f);
  // Without samples the loop below would check nothing and the test would pass.
  ASSERT_FALSE(probe->samples.empty());
  for (const PhaseProbe::Sample& s : probe->samples) {
    SCOPED_TRACE(s.hook);
    // As a std::string the comparison is by text and not by pointer.
    const std::string hook = s.hook;
    if (hook == "fixed") {
      EXPECT_EQ(s.type, UpdateType::Physics);
      EXPECT_TRUE(s.fixed);
    } else if (hook == "frame") {
      EXPECT_EQ(s.type, UpdateType::Frame);
      EXPECT_FALSE(s.fixed);
    } else {
      EXPECT_EQ(s.type, UpdateType::LateFrame);
      EXPECT_FALSE(s.fixed);
    }
  }
  // The late phase was the last to run, and the answer stands until another phase begins.
  EXPECT_EQ(UpdateTracker::CurrentType(), UpdateType::LateFrame);
}

TEST_F(UpdateTrackerTest, LastFixedUpdateTimeLagsOneStepBehind) {
  PhaseProbe* probe = GameObject::Create("probe")->AddComponent<PhaseProbe>();
  UpdateTracker::CurrentType();
  // One physics step per 0.02 s frame, so each step sees the real time of the step before.
  app.RunFrames(4, 0.02f);
  // Guards the indexing below and confirms one step per frame.
  ASSERT_EQ(probe->lastFixedTimes.size(), 4u);
  EXPECT_EQ(probe->lastFixedTimes[0], -1.0f);
  for (size_t i = 1; i < probe->lastFixedTimes.size(); ++i)
    EXPECT_NEAR(probe->lastFixedTimes[i], 0.02f * float(i), 1e-5f) << i;
  // Asked after the frames, it still gives the step before the last: the steps ran at 0.02, 0.04,
  // 0.06 and 0.08 s.
  EXPECT_NEAR(UpdateTracker::LastFixedUpdateTime(), 0.06f, 1e-5f);
}

TEST_F(UpdateTrackerTest, NoPhysicsStepsWhilePausedKeepsTheFramePhase) {
  UpdateTracker::CurrentType();
  engine::Time::SetTimeScale(0);
  // At time scale 0 no game time builds up, so no physics step comes due.
  app.RunFrames(3, 0.02f);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(UpdateTracker::LastFixedUpdateTime(), -1.0f);
  EXPECT_FALSE(UpdateTracker::IsFixedUpdate());
}

TEST_F(UpdateTrackerTest, AnotherIsMadeAfterTheFirstWasDestroyed) {
  UpdateTracker::CurrentType();
  auto* first = app.world().FindObjectOfType<UpdateTracker>();
  ASSERT_NE(first, nullptr);
  GameObject::Destroy(&first->gameObject());
  Frames(1);
  // This query makes the new tracker, which starts again at -1.
  EXPECT_EQ(UpdateTracker::LastFixedUpdateTime(), -1.0f);
  EXPECT_EQ(app.world().FindObjectsOfType<UpdateTracker>().size(), 1u);
}

}  // namespace
}  // namespace Vantrel
