/*
 * Drives an engine app frame by frame and checks when the world runs, creates and destroys things.
 * Small components and systems defined in the tests write to counters or string logs from their
 * engine hooks, and a test compares those with the expected order after a set number of frames.
 * Most tests share the app of the fixture, while the last ones build their own because they need
 * nested worlds or none at all. Much of what is checked is deferral: changes requested in the
 * middle of a pass must not disturb the walk under way.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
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

// Fixed steps come from accumulated scaled time, not from the frame count. One second gives 1 /
// 0.02 = 50 steps, a second at scale 0 adds none, and a second at scale 0.5 adds 0.5 / 0.02 = 25,
// which makes 75.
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
  // Five seconds are handed in, but the frame counts only 1/3 s of them. At 0.02 s a step that
  // holds 16.67 steps, so 16 whole ones run instead of 250.
  app.Frame(5.0f);
  EXPECT_NEAR(Time::RealDeltaTime(), 1.0f / 3.0f, 1e-6f);
  EXPECT_EQ(counter->fixed, 16);
}

TEST_F(WorldTest, SceneLoadKeepsOnlySurvivingObjectsAndHappensAtTheEndOfTheFrame) {
  SceneManager::Register("WorldTestA", [] { GameObject::Create("a-thing"); });
  SceneManager::Register("WorldTestB", [] { GameObject::Create("b-thing"); });
  ASSERT_TRUE(app.LoadScene("WorldTestA"));
  Ref<GameObject> keeper = GameObject::Create("keeper");
  // Without this mark the keeper would go with scene A, as "a-thing" does.
  GameObject::KeepAcrossLoads(keeper.Get());
  Ref<GameObject> old = app.world().Find("a-thing");
  // The Ref has to be live here, or its being empty after the load would prove nothing.
  ASSERT_TRUE(old);

  // This call only queues the load. The active name therefore stays "WorldTestA" until the next
  // frame has run to its end.
  SceneManager::LoadScene("WorldTestB");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldTestA");
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldTestB");
  EXPECT_FALSE(old);
  EXPECT_TRUE(keeper);
  EXPECT_NE(app.world().Find("b-thing"), nullptr);
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0, 1e-6f);

  // An unknown scene name is reported as an error and leaves the current scene in place.
  LogCapture capture;
  SceneManager::LoadScene("NoSuchScene");
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldTestB");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "NoSuchScene"));
}

// Tag 2 has order -10 and goes first although it was added second. Tags 1 and 3 tie at 0 and keep
// the order they were added in, which gives 2, 1, 3.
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

// An object back from a pool runs after everything made before its return, in every pass, as a
// new one would; switched off and on meanwhile, or taken back inside a pass, all the same.
TEST_F(WorldTest, AnObjectRunAsNewTakesItsTurnAfterTheOthers) {
  std::vector<std::string> order;
  struct Named : Component {
    std::vector<std::string>* out;
    std::string name;
    Named(std::vector<std::string>* o, std::string n) : out(o), name(std::move(n)) {}
    void OnFixedUpdate() override { out->push_back("fixed " + name); }
    void OnUpdate() override { out->push_back(name); }
  };
  GameObject* pooled = GameObject::Create("pooled");
  pooled->AddComponent<Named>(&order, "pooled");
  GameObject* child = GameObject::Create("child", pooled);
  child->AddComponent<Named>(&order, "child");
  GameObject* later = GameObject::Create("later");
  later->AddComponent<Named>(&order, "later");
  pooled->SetActive(false);
  Frames(1);
  // Drops what "later" logged while the pooled object was off, so that the log holds just the
  // frame after the return.
  order.clear();
  // The call names only the parent, yet the child moves behind "later" with it and still runs
  // after its parent.
  World::Current().RunAsNew(*pooled);
  pooled->SetActive(true);
  Frames(1);
  std::vector<std::string> updates;
  // Fixed steps do not come one per frame, as the first test shows with 50 steps in 60 frames, so
  // their entries are left out before the exact order is compared.
  for (const std::string& s : order)
    if (s.rfind("fixed ", 0) != 0) updates.push_back(s);
  EXPECT_EQ(updates, (std::vector<std::string>{"later", "pooled", "child"}));
  EXPECT_NE(std::find(order.begin(), order.end(), "fixed pooled"), order.end());
  // Taken back by a component that runs after it: it has had its turn in this frame, and from
  // the next on it runs after that component.
  struct Taker : Component {
    GameObject* take;
    std::vector<std::string>* out;
    Taker(GameObject* t, std::vector<std::string>* o) : take(t), out(o) {}
    void OnUpdate() override {
      out->push_back("taker");
      if (take) World::Current().RunAsNew(*take);
      // Cleared so that the object is taken back once. Repeating it every frame would keep sending
      // it to the back.
      take = nullptr;
    }
  };
  GameObject::Create("taker")->AddComponent<Taker>(later, &order);
  order.clear();
  Frames(1);
  updates.clear();
  for (const std::string& s : order)
    if (s.rfind("fixed ", 0) != 0) updates.push_back(s);
  EXPECT_EQ(updates, (std::vector<std::string>{"later", "pooled", "child", "taker"}));
  order.clear();
  Frames(1);
  updates.clear();
  for (const std::string& s : order)
    if (s.rfind("fixed ", 0) != 0) updates.push_back(s);
  EXPECT_EQ(updates, (std::vector<std::string>{"pooled", "child", "taker", "later"}));
}

// What an OnDestroy hook creates while a scene unloads goes with that scene, unless the hook
// asks for it to survive.
TEST_F(WorldTest, ObjectsCreatedWhileASceneUnloadsGoWithIt) {
  struct LeavesSomething : Component {
    bool keep;
    explicit LeavesSomething(bool k) : keep(k) {}
    // Runs while the old scene is being torn down, so the object it creates appears in the middle
    // of the unload.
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
  // Loading B unloads A, and that is what fires both hooks: "a" leaves an object that must vanish,
  // "b" one that must stay.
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
    // The new object gets a component whose own OnDestroy does the counting, so the count reaches
    // 1 only if the teardown also destroys objects made during it.
    void OnDestroy() override { GameObject::Create("leftover")->AddComponent<Counts>(destroyed); }
  };
  int destroyed = 0;
  GameObject::Create("a")->AddComponent<LeavesSomething>(&destroyed);
  // The app is destroyed here, not in the fixture's teardown, because the hooks write through a
  // pointer to the local counter, which must still exist.
  _app.reset();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(WorldTest, ALoadAskedForInsideTheFrameWaitsForTheFrameEnd) {
  // Loads asked for in place from every kind of frame code: the pass that asked still walks
  // the old scene's components, so the load must not free them under it.
  struct Loader : Component {
    std::function<void()> load;
    void OnUpdate() override {
      // The exchange empties the member before the call, so the load is requested once, and the
      // function being run is a temporary that does not depend on the member.
      if (load) std::exchange(load, nullptr)();
    }
  };
  struct Counter : Component {
    int* updates;
    explicit Counter(int* u) : updates(u) {}
    void OnUpdate() override { ++*updates; }
  };
  SceneManager::Register("WorldTestOld", [] { GameObject::Create("old-thing"); });
  SceneManager::Register("WorldTestNew", [] { GameObject::Create("new-thing"); });
  const struct {
    const char* name;
    std::function<void(App&)> load;
  } cases[] = {
      {"App::LoadScene", [](App& a) { a.LoadScene("WorldTestNew"); }},
      {"World::LoadNow", [](App&) { World::Current().LoadNow("WorldTestNew"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Outside a frame the load happens at once, so each case starts from the old scene.
    ASSERT_TRUE(app.LoadScene("WorldTestOld"));
    int updates = 0;
    GameObject* host = GameObject::Create("host");
    host->AddComponent<Loader>()->load = [&] { c.load(app); };
    // Added after the loader, so its update comes later in the same pass. A count of 1 shows that
    // the pass went on over live components after the load was requested.
    host->AddComponent<Counter>(&updates);
    LogCapture capture;
    Frames(1);
    EXPECT_EQ(updates, 1) << "the component after the loader still ran this frame";
    EXPECT_EQ(app.world().SceneName(), "WorldTestNew");
    EXPECT_NE(app.world().Find("new-thing"), nullptr);
    EXPECT_EQ(app.world().Find("old-thing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "loads at the frame's end"));
  }
}

// A system added during the pass gets its first BeginFrame in the next frame, while one removed
// before its turn is skipped at once. Hence the first frame logs only "first" and the second adds
// "first" and "added".
TEST_F(WorldTest, SystemsAddedOrRemovedDuringAPassAreSafe) {
  struct Journal : EngineSystem {
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> onBegin;
    Journal(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void BeginFrame(float) override {
      log->push_back(name);
      if (onBegin) std::exchange(onBegin, nullptr)();
    }
  };
  std::vector<std::string> log;
  Journal first(&log, "first"), added(&log, "added"), removed(&log, "removed");
  app.world().AddSystem(&first);
  app.world().AddSystem(&removed);
  first.onBegin = [&] {
    app.world().AddSystem(&added);
    app.world().RemoveSystem(&removed);
    // The first collider installs physics while the frame walks the systems.
    GameObject::Create("ball")->AddComponent<CircleCollider>()->SetRadius(5);
  };
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "added"}));
  EXPECT_EQ(Physics::StepCount(), 1u) << "physics steps from the frame after it was installed";
  // The world holds pointers to these local systems and outlives them, so they must be taken out
  // before the test returns. The hook has already removed the third.
  app.world().RemoveSystem(&first);
  app.world().RemoveSystem(&added);
}

TEST(WorldNesting, WhenTheInnerWorldDiesTheOuterIsCurrentAgain) {
  App outer;
  {
    // Constructing a world makes it the current one, and the end of this block destroys it and
    // hands the role back to the outer app's world.
    World inner;
    EXPECT_EQ(&World::Current(), &inner);
  }
  ASSERT_TRUE(World::HasCurrent());
  EXPECT_EQ(&World::Current(), &outer.world());
}

#if defined(PW_ASSERTS) && PW_ASSERTS
// Misuse only a programmer can cause stops the run at the fault, naming it, rather than reading
// freed memory or a null world further on.
TEST(WorldPreconditions, MisuseStopsAtTheFaultWithItsReason) {
  // This style starts the test binary afresh for each death check instead of only forking, which
  // is more reliable when threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(World::Current(), "no world is current");
  // The statement runs in a child process, so the app is built inside it. The frame after Destroy
  // lets the destruction take effect before the Ref is used.
  EXPECT_DEATH(
      {
        App app;
        Ref<GameObject> gone = GameObject::Create("Gone");
        GameObject::Destroy(gone.Get());
        app.RunFrames(1);
        (void)gone->Name();
      },
      "a Ref used after its target was destroyed");
  EXPECT_DEATH(
      {
        App app;
        struct Reenters : Component {
          // Set after AddComponent but before the first frame, so OnUpdate has an app on which to
          // start the nested frame.
          App* app = nullptr;
          void OnUpdate() override { app->Frame(1.0f / 60); }
        };
        GameObject::Create("Loop")->AddComponent<Reenters>()->app = &app;
        app.RunFrames(1);
      },
      "a frame started inside another frame");
}
#endif
