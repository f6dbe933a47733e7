// One frame in which every phase has something to do, journalled in the order it happens: the
// order App::Frame promises (app.h), with each service really taking part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_router.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// The per-frame hooks, and the destruction and load it asks for in its update.
class Phases : public Component {
 public:
  Journal* journal = nullptr;
  GameObject* victim = nullptr;
  std::string nextScene;

 protected:
  void OnStart() override {
    journal->push_back(Input::GetKeyDown(Key::Space) ? "start, key down" : "start, no key");
  }
  void OnFixedUpdate() override { journal->push_back("fixed update"); }
  void OnUpdate() override {
    journal->push_back("update");
    if (victim) GameObject::Destroy(victim);
    if (!nextScene.empty()) SceneManager::LoadScene(nextScene);
  }
  void OnLateUpdate() override { journal->push_back("late update"); }
};

class Notes : public Component, public IPointerHandler {
 public:
  Journal* journal = nullptr;
  void OnPointerDown(const PointerEvent&) override { journal->push_back("pointer down"); }

 protected:
  void OnTriggerEnter(Collider2D&) override { journal->push_back("trigger"); }
  void OnDestroy() override { journal->push_back("destroy " + gameObject().Name()); }
};

// Stands where the renderer stands in the system list: its pass is the frame's drawing.
class RenderProbe : public EngineSystem {
 public:
  Journal* journal = nullptr;
  void Render() override { journal->push_back("render"); }
};

Routine TwoStops(Journal* journal) {
  co_await NextFrame{};
  journal->push_back("routine");
  co_await WaitEndOfFrame{};
  journal->push_back("end of frame");
}

}  // namespace

class FrameOrderTest : public EngineTest {
 protected:
  void SetUp() override {
    Screen::Set(640, 1136, 326);
    Physics::Install(app.world());
    Physics::SetGravity({0, 0});
    PointerRouter::Install(app.world());
    probe.journal = &journal;
    app.world().AddSystem(&probe);
    // The camera shows world (0, 0)..(640, 1136): world x = screen x, world y = 1136 - screen y.
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform().SetPosition(Vector3{320, 568, -100});
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(568);
  }
  void TearDown() override {
    app.world().RemoveSystem(&probe);
    PointerRouter::Uninstall(app.world());
    Physics::Uninstall(app.world());
    EngineTest::TearDown();
  }

  Notes* NotesOn(GameObject* o) {
    auto* notes = o->AddComponent<Notes>();
    notes->journal = &journal;
    return notes;
  }

  Journal journal;
  RenderProbe probe;
};

TEST_F(FrameOrderTest, EveryPhaseOfOneFrameRunsInTheDocumentedOrder) {
  SceneManager::Register("FrameOrderNext", [this] { journal.push_back("load"); });

  // A trigger zone with a body resting inside it: the first step makes them touch.
  GameObject* zone = GameObject::Create("Zone");
  zone->transform().SetPosition(Vector3{100, 100, 0});
  zone->AddComponent<BoxCollider>()->SetSize({100, 100});
  zone->Get<BoxCollider>()->SetTrigger(true);
  NotesOn(zone);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition(Vector3{100, 100, 0});
  ball->AddComponent<RigidBody2D>();
  ball->AddComponent<CircleCollider>()->SetRadius(10);

  // A collider under a pressed pointer at screen (400, 400), far from the zone.
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition(Vector3{400, 1136 - 400, 0});
  target->AddComponent<BoxCollider>()->SetSize({100, 100});
  NotesOn(target);
  Input::QueuePointer({PointerInput::Type::Down, 0, {400, 400}});
  Input::QueueKey(Key::Space, true);

  GameObject* victim = GameObject::Create("Victim");
  NotesOn(victim);
  GameObject* main = GameObject::Create("Main");
  auto* phases = main->AddComponent<Phases>();
  phases->journal = &journal;
  phases->victim = victim;
  phases->nextScene = "FrameOrderNext";
  phases->StartRoutine(TwoStops(&journal));

  Tweens::To([] { return 0.0f; },
             [this](float) {
               if (journal.empty() || journal.back() != "tween") journal.push_back("tween");
             },
             1, 1);
  Tweens::DelayedCall(0, [this] { journal.push_back("delayed call"); });

  ASSERT_TRUE(journal.empty());
  app.Frame(Time::FixedDeltaTime());
  ASSERT_EQ(app.LastFixedSteps(), 1);
  // The destruction asked for in the update comes first; the load then takes what is left.
  EXPECT_EQ(journal,
            (Journal{"start, key down", "fixed update", "trigger", "pointer down", "update",
                     "routine", "tween", "delayed call", "late update", "render", "end of frame",
                     "destroy Victim", "destroy Zone", "destroy Target", "load"}));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "FrameOrderNext");
}
