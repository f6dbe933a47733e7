// Every kind of call the engine makes into game code is guarded: a throw is logged with its
// owner and what was called, and the frame still ends as usual, with the destruction and the
// scene load asked for in it.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_event.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

[[noreturn]] void Boom() {
  throw std::runtime_error("boom");
}

class Thrower : public Component, public IPointerHandler {
 public:
  void OnPointerDown(const PointerEvent&) override { Boom(); }
  void OnDrag(const PointerEvent&) override { Boom(); }
};

// Asks for a destruction and a scene load in its update, as game code does mid-frame.
class FrameEnd : public Component {
 public:
  GameObject* victim = nullptr;

 protected:
  void OnUpdate() override {
    if (victim) GameObject::Destroy(victim);
    victim = nullptr;
    SceneManager::LoadScene("FaultGuardNext");
  }
};

class ThrowingSystem : public EngineSystem {
 public:
  World* world = nullptr;
  int renders = 0;
  void Render() override {
    ++renders;
    // Removed in the pass that throws: the pass must still end and drop it.
    world->RemoveSystem(this);
    Boom();
  }
};

class CountingSystem : public EngineSystem {
 public:
  int renders = 0;
  void Render() override { ++renders; }
};

}  // namespace

class FaultGuardTest : public EngineTest {
 protected:
  void SetUp() override {
    Screen::Set(640, 1136, 326);
    SceneManager::Register("FaultGuardNext", [] { GameObject::Create("Loaded"); });
    Physics::Install(app.world());
    Physics::SetGravity({0, 0});
    PointerRouter::Install(app.world());
    Stage();
  }
  void TearDown() override {
    PointerRouter::Uninstall(app.world());
    Physics::Uninstall(app.world());
    EngineTest::TearDown();
  }
  // A camera and, under screen (400, 400), a collider whose pointer handlers throw.
  void Stage() {
    // The camera shows world (0, 0)..(640, 1136): world x = screen x, world y = 1136 - screen y.
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform().SetPosition(Vector3{320, 568, -100});
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(568);
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition(Vector3{400, 1136 - 400, 0});
    target->AddComponent<BoxCollider>()->SetSize({100, 100});
    target->AddComponent<Thrower>();
  }
};

TEST_F(FaultGuardTest, AThrowInAnyCallOutIsLoggedWithItsOwnerAndTheFrameEndsAsUsual) {
  struct Case {
    const char* name;
    std::function<void(App&)> arm;
    const char* logged;
  };
  ThrowingSystem system;
  const Case cases[] = {
      {"tween setter",
       [](App&) { Tweens::To([] { return 0.0f; }, [](float) { Boom(); }, 1, 1).SetId(7); },
       "Exception in Tween 7.setter: boom"},
      {"tween getter", [](App&) { Tweens::To([]() -> float { Boom(); }, [](float) {}, 1, 1); },
       "Exception in Tween.getter: boom"},
      {"tween completion",
       [](App&) { Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0).OnComplete([] { Boom(); }); },
       "Exception in Tween.OnComplete: boom"},
      {"delayed call", [](App&) { Tweens::DelayedCall(0, [] { Boom(); }); },
       "Exception in DelayedCall.OnComplete: boom"},
      {"pointer press",
       [](App&) {
         Input::QueuePointer({PointerInput::Type::Down, 0, {400, 400}});
       },
       "Exception in Thrower.OnPointerDown: boom"},
      {"drag",
       [](App& a) {
         Input::QueuePointer({PointerInput::Type::Down, 1, {400, 400}});
         a.Frame(1.0f / 60.0f);
         Input::QueuePointer({PointerInput::Type::Move, 1, {410, 400}});
       },
       "Exception in Thrower.OnDrag: boom"},
      {"system pass",
       [&system](App& a) {
         system.world = &a.world();
         a.world().AddSystem(&system);
       },
       "Exception in ThrowingSystem.Render: boom"},
  };
  CountingSystem after;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arm(app);
    app.world().AddSystem(&after);
    GameObject* victim = GameObject::Create("Victim");
    GameObject::Create("Driver")->AddComponent<FrameEnd>()->victim = victim;
    Ref<GameObject> victimRef = victim;
    int rendersBefore = after.renders;

    LogCapture log;
    ASSERT_NO_THROW(app.Frame(kFrame));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
    // The rest of the frame ran: later systems drew, the destruction and the load happened.
    EXPECT_EQ(after.renders, rendersBefore + 1);
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "FaultGuardNext");
    EXPECT_NE(app.world().Find("Loaded"), nullptr);
    // A tween that threw is gone, a removed system stays removed: the next frame is quiet.
    log.Clear();
    app.Frame(kFrame);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Exception")) << log.Lines().size();
    EXPECT_FALSE(app.world().HasSystem(&system));
    app.world().RemoveSystem(&after);
    Input::QueuePointer({PointerInput::Type::Up, 0, {400, 400}});
    Input::QueuePointer({PointerInput::Type::Up, 1, {400, 400}});
    // The load took the stage with it; set it up again for the next case.
    Stage();
  }
  EXPECT_EQ(system.renders, 1);
}

TEST(UiEvent, AListenerThatThrowsIsLoggedUnderItsOwnerAndTheOthersStillRun) {
  UiEvent event;
  int heard = 0;
  event.AddListener([&heard] { ++heard; });
  event.AddListener([] { Boom(); });
  event.AddListener([&heard] { ++heard; });
  LogCapture log;
  ASSERT_NO_THROW(event.Invoke("PlayButton", "onClick"));
  EXPECT_EQ(heard, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in PlayButton.onClick: boom"));
}
