#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

struct FixedCounter : Component {
  int fixed = 0;
  void OnFixedUpdate() override { ++fixed; }
};

class WorldTest : public EngineTest {};

}  // namespace

TEST_F(WorldTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
  Time::SetFixedDeltaTime(0.02f);
  Frames(60);  // one second at 0.02 s a step
  EXPECT_EQ(counter->fixed, 50);
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(counter->fixed, 50);
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_EQ(counter->fixed, 75);
}

TEST_F(WorldTest, FrameStepIsCappedSoAStallRunsAFewStepsOnly) {
  auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
  app.Frame(5.0f);
  EXPECT_NEAR(Time::RealDeltaTime(), 1.0f / 3.0f, 1e-6f);
  EXPECT_EQ(counter->fixed, 16);
}

TEST_F(WorldTest, SceneLoadKeepsOnlySurvivingObjectsAndHappensAtTheEndOfTheFrame) {
  SceneManager::Register("WorldTestA", [] { GameObject::Create("a-thing"); });
  SceneManager::Register("WorldTestB", [] { GameObject::Create("b-thing"); });
  ASSERT_TRUE(app.LoadScene("WorldTestA"));
  Ref<GameObject> keeper = GameObject::Create("keeper");
  GameObject::KeepAcrossLoads(keeper.Get());
  Ref<GameObject> old = app.world().Find("a-thing");
  ASSERT_TRUE(old);

  SceneManager::LoadScene("WorldTestB");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldTestA");
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldTestB");
  EXPECT_FALSE(old);
  EXPECT_TRUE(keeper);
  EXPECT_NE(app.world().Find("b-thing"), nullptr);
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0, 1e-6f);

  LogCapture capture;
  SceneManager::LoadScene("NoSuchScene");
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldTestB");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "NoSuchScene"));
}

TEST_F(WorldTest, ExecutionOrderRunsLowerFirstThenCreationOrder) {
  std::vector<int> order;
  struct Tagged : Component {
    std::vector<int>* out;
    int tag, priority;
    Tagged(std::vector<int>* o, int t, int p) : out(o), tag(t), priority(p) {}
    int ExecutionOrder() const override { return priority; }
    void OnUpdate() override { out->push_back(tag); }
  };
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Tagged>(&order, 1, 0);
  o->AddComponent<Tagged>(&order, 2, -10);
  o->AddComponent<Tagged>(&order, 3, 0);
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

// What an OnDestroy hook creates while a scene unloads goes with that scene, unless the hook
// asks for it to survive.
TEST_F(WorldTest, ObjectsCreatedWhileASceneUnloadsGoWithIt) {
  struct LeavesSomething : Component {
    bool keep;
    explicit LeavesSomething(bool k) : keep(k) {}
    void OnDestroy() override {
      GameObject* left = GameObject::Create(keep ? "kept" : "leftover");
      if (keep) GameObject::KeepAcrossLoads(left);
    }
  };
  SceneManager::Register("WorldTestUnloadA", [] {
    GameObject::Create("a")->AddComponent<LeavesSomething>(false);
    GameObject::Create("b")->AddComponent<LeavesSomething>(true);
  });
  SceneManager::Register("WorldTestUnloadB", [] { GameObject::Create("b-thing"); });
  ASSERT_TRUE(app.LoadScene("WorldTestUnloadA"));
  ASSERT_TRUE(app.LoadScene("WorldTestUnloadB"));
  EXPECT_EQ(app.world().Find("leftover"), nullptr);
  EXPECT_NE(app.world().Find("kept"), nullptr);
  EXPECT_NE(app.world().Find("b-thing"), nullptr);
}

TEST_F(WorldTest, ObjectsCreatedWhileTheWorldGoesStillGetTheirOnDestroy) {
  struct Counts : Component {
    int* destroyed;
    explicit Counts(int* d) : destroyed(d) {}
    void OnDestroy() override { ++*destroyed; }
  };
  struct LeavesSomething : Component {
    int* destroyed;
    explicit LeavesSomething(int* d) : destroyed(d) {}
    void OnDestroy() override { GameObject::Create("leftover")->AddComponent<Counts>(destroyed); }
  };
  int destroyed = 0;
  GameObject::Create("a")->AddComponent<LeavesSomething>(&destroyed);
  _app.reset();
  EXPECT_EQ(destroyed, 1);
}
