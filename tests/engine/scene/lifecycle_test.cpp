/*
 * Pins down when component hooks run and what cuts them short: creation, switching on and off,
 * templates, destruction, faults and restarts. A test hangs recorders on objects, drives the world
 * with Frames, and compares the journal they share with an expected list or count. Creation and
 * switching write to that journal at once, while starts and updates need a frame, so a test often
 * clears it between setup and the step it measures. The later tests act from inside hooks, where
 * the object tree or the list of components changes while the engine is still walking it.
 */
#include <string>
#include <vector>

#include "engine/scene/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Records every hook it receives, in order, into a shared journal.
class Recorder : public Component {
 public:
  // Keeps a pointer to the journal, not a copy, so that entries from several recorders land in one
  // list and show their order relative to each other.
  explicit Recorder(std::vector<std::string>* journal, std::string tag = "r")
      : _journal(journal), _tag(std::move(tag)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  // An entry is tag, colon, hook: a recorder tagged "child" writes "child:destroy". The expected
  // lists spell entries in exactly this form.
  void Note(const char* what) { _journal->push_back(_tag + ":" + what); }
  std::vector<std::string>* _journal;
  std::string _tag;
};

class LifecycleTest : public EngineTest {
 protected:
  std::vector<std::string> journal;
  // Matches whole entries, so counting "r:update" leaves out "late:update" from a recorder with
  // another tag.
  int CountOf(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
};

}  // namespace

TEST_F(LifecycleTest, CreationEnableAndStartComeOnceBeforeTheFirstUpdate) {
  GameObject::Create("a")->AddComponent<Recorder>(&journal);
  // Create and enable have run inside AddComponent, before any frame; start is still to come.
  ASSERT_EQ(journal, (std::vector<std::string>{"r:create", "r:enable"}));
  // With a fixed step of 1/60 s each of the two frames holds exactly one fixed pass, which lets
  // the whole journal be compared.
  Time::SetFixedDeltaTime(1.0f / 60.0f);
  Frames(2);
  std::vector<std::string> expected{"r:create", "r:enable", "r:start",  "r:fixed", "r:update",
                                    "r:late",   "r:fixed",  "r:update", "r:late"};
  EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DisabledComponentSkipsItsUpdatesAndInactiveParentHidesChildren) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  auto* rec = child->AddComponent<Recorder>(&journal);
  // Switched off before its first frame, so the start is held back along with the updates.
  rec->SetEnabled(false);
  EXPECT_EQ(journal.back(), "r:disable");
  Frames(3);
  EXPECT_EQ(CountOf("r:update"), 0);
  EXPECT_EQ(CountOf("r:start"), 0);

  rec->SetEnabled(true);
  // The component is enabled again but now sits under an inactive parent. The child keeps its own
  // active flag; only its state in the hierarchy turns false.
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  Frames(2);
  EXPECT_EQ(CountOf("r:update"), 0);
  parent->SetActive(true);
  Frames(1);
  EXPECT_EQ(CountOf("r:update"), 1);
  EXPECT_EQ(CountOf("r:start"), 1);
  // Three enables: one from AddComponent, one from SetEnabled(true), one from the parent coming
  // back. The start still came only once.
  EXPECT_EQ(CountOf("r:enable"), 3);
}

TEST_F(LifecycleTest, TemplateComponentsAreCreatedOnlyOnceTheWholeTemplateIsBuilt) {
  std::vector<std::string> seen;
  struct LooksForSibling : Component {
    std::vector<std::string>* seen;
    explicit LooksForSibling(std::vector<std::string>* s) : seen(s) {}
    void OnCreate() override {
      // The recorder is added after this component, on a child made later in the builder. It can
      // be found only if OnCreate waits until the builder has returned.
      seen->push_back(gameObject().GetInChildren<Recorder>() ? "found" : "missing");
    }
  };
  Resources::RegisterTemplate("Test/Pair", [&] {
    GameObject* root = GameObject::Create("Pair");
    root->AddComponent<LooksForSibling>(&seen);
    GameObject::Create("Child", root)->AddComponent<Recorder>(&journal);
    return root;
  });
  GameObject* made = Resources::Instantiate("Test/Pair");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"found"});
  // Both hooks ran within Instantiate, without a frame, and the held-back creation was not run
  // twice.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:enable"}));

  LogCapture capture;
  // An unknown name gives null rather than an exception, and the error must carry the name that
  // was asked for.
  EXPECT_EQ(Resources::Instantiate("Test/Missing"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Test/Missing"));
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsNoneAfterTheFrameEnds) {
  GameObject* obj = GameObject::Create("doomed");
  auto* rec = obj->AddComponent<Recorder>(&journal);
  Ref<GameObject> objRef = obj;
  Ref<Recorder> recRef = rec;
  GameObject::Destroy(obj);
  EXPECT_TRUE(objRef);  // still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(recRef);
  // Once the object is gone the reference yields null, not the old address.
  EXPECT_EQ(recRef.Get(), nullptr);
  EXPECT_EQ(CountOf("r:update"), 0);  // a destroyed object skips the rest of its frame
  // The enable that came with AddComponent is paired with one disable, and destroy also comes just
  // once.
  EXPECT_EQ(CountOf("r:disable"), 1);
  EXPECT_EQ(CountOf("r:destroy"), 1);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsItsSecondsOfGameTime) {
  Ref<GameObject> obj = GameObject::Create("later");
  GameObject::Destroy(obj.Get(), 0.5f);
  // At 1/60 s a frame, 29 frames make about 0.483 s, short of the 0.5 s delay, and two more make
  // about 0.517 s. Frame 30 falls on the limit itself, so the test keeps a frame away from it on
  // either side and rounding cannot decide the result.
  Frames(29);
  EXPECT_TRUE(obj);
  Frames(2);
  EXPECT_FALSE(obj);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  GameObject* parent = GameObject::Create("parent");
  Ref<GameObject> child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>(&journal, "child");
  // Only the parent is named for destruction; the child's destroy hook has to come from the walk
  // down the subtree.
  GameObject::Destroy(parent);
  Frames(1);
  EXPECT_FALSE(child);
  EXPECT_EQ(CountOf("child:destroy"), 1);
}

TEST_F(LifecycleTest, ComponentLookupCoversSelfChildrenAndAncestors) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root);
  GameObject* leaf = GameObject::Create("leaf", mid);
  auto* top = root->AddComponent<Recorder>(&journal, "top");
  auto* low = leaf->AddComponent<Recorder>(&journal, "low");
  // Get looks at the object itself and nowhere else, though there is a recorder both above and
  // below mid.
  EXPECT_EQ(mid->Get<Recorder>(), nullptr);
  EXPECT_EQ(mid->GetInParent<Recorder>(), top);
  EXPECT_EQ(mid->GetInChildren<Recorder>(), low);
  // The search includes the object it starts from: top on the root plus low on the leaf make two.
  EXPECT_EQ(root->GetAllInChildren<Recorder>().size(), 2u);
  leaf->SetActive(false);
  // Inactive objects are passed over unless the argument is true. The search by name below finds
  // the leaf although it is inactive, two levels down.
  EXPECT_EQ(mid->GetInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid->GetInChildren<Recorder>(true), low);
  EXPECT_EQ(root->FindInChildren("leaf"), leaf);
}

TEST_F(LifecycleTest, FaultInOneHookIsLoggedAndTheFrameGoesOn) {
  struct Throws : Component {
    void OnUpdate() override { throw std::runtime_error("boom"); }
  };
  // Made before the good object, so that its throw comes ahead of the recorder's update; an
  // exception that ended the pass would leave the count short of 2.
  GameObject::Create("bad")->AddComponent<Throws>();
  GameObject::Create("good")->AddComponent<Recorder>(&journal);
  LogCapture capture;
  Frames(2);
  EXPECT_EQ(CountOf("r:update"), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, TemplateThatThrowsIsLoggedAndLaterObjectsAreStillCreated) {
  Resources::RegisterTemplate("Test/Broken", [this]() -> GameObject* {
    // Added before the throw, while creation is still being held back for the unfinished template.
    GameObject::Create("Half")->AddComponent<Recorder>(&journal, "half");
    throw std::runtime_error("no sprite");
  });
  LogCapture capture;
  EXPECT_EQ(Resources::Instantiate("Test/Broken"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no sprite"));
  // If the throw left creation held back, this component would never get its create hook. The
  // count of 1 shows that the hold ended with the failed build.
  GameObject::Create("after")->AddComponent<Recorder>(&journal, "after");
  EXPECT_EQ(CountOf("after:create"), 1);
  EXPECT_EQ(CountOf("half:create"), 1);
}

TEST_F(LifecycleTest, ObjectHiddenByAnOnEnableHookLeavesItsOtherComponentsDisabled) {
  struct HidesOnEnable : Component {
    // Stays false during setup, since AddComponent runs OnEnable too and would hide the object too
    // early.
    bool armed = false;
    void OnEnable() override {
      if (armed) gameObject().SetActive(false);
    }
  };
  GameObject* obj = GameObject::Create("hint");
  // Added ahead of the recorder, so it hides the object while the recorder's own enable is still
  // due.
  auto* hider = obj->AddComponent<HidesOnEnable>();
  obj->AddComponent<Recorder>(&journal);
  obj->SetActive(false);
  journal.clear();
  hider->armed = true;
  obj->SetActive(true);
  EXPECT_FALSE(obj->ActiveInHierarchy());
  Frames(2);
  // Compares the two counts instead of fixing a number: the recorder may be skipped altogether or
  // be enabled and then disabled, but it must not end up enabled on a hidden object.
  EXPECT_EQ(CountOf("r:enable"), CountOf("r:disable"));
  EXPECT_EQ(CountOf("r:update"), 0);
}

// What the exit hooks of a dying subtree add to it (a component, a routine on an object
// already torn down) goes with it instead of outliving the objects it points into.
TEST_F(LifecycleTest, WhatExitHooksAddToADyingObjectGoesWithIt) {
  struct AddsOnDestroy : Component {
    std::vector<std::string>* journal;
    explicit AddsOnDestroy(std::vector<std::string>* j) : journal(j) {}
    // Adds a component to an object that is in the middle of being destroyed, so the list of
    // components grows during the teardown.
    void OnDestroy() override { gameObject().AddComponent<Recorder>(journal, "late"); }
  };
  struct StartsOnParent : Component {
    Component* target;
    explicit StartsOnParent(Component* t) : target(t) {}
    void OnDestroy() override {
      // This routine never ends by itself, so the count of zero below can be reached only if the
      // teardown stops it.
      target->StartRoutine([]() -> Routine {
        while (true) co_await NextFrame{};
      }());
    }
  };
  GameObject* parent = GameObject::Create("parent");
  // Several components so that adding one more moves the list.
  for (int i = 0; i < 3; ++i) parent->AddComponent<Recorder>(&journal, "early");
  auto* adds = parent->AddComponent<AddsOnDestroy>(&journal);
  GameObject::Create("child", parent)->AddComponent<StartsOnParent>(adds);
  GameObject::Destroy(parent);
  Frames(1);
  EXPECT_EQ(CountOf("late:create"), 1);
  EXPECT_EQ(CountOf("late:destroy"), 1);
  EXPECT_EQ(app.world().Routines().Count(), 0u);
  Frames(2);
  // Here "late" is the recorder's tag, not the late update hook: the component added during the
  // teardown must never get an update.
  EXPECT_EQ(CountOf("late:update"), 0);
}

// Objects that exit hooks create under (or move into) a dying subtree go with it, and one
// moved out of it leaves no pointer behind in its new parent.
TEST_F(LifecycleTest, ObjectsExitHooksPutUnderADyingSubtreeGoWithIt) {
  enum class Hook { Disable, Destroy };
  struct Spawns : Component {
    Hook hook;
    GameObject* under;
    std::vector<std::string>* journal;
    // Points at a reference held by the test, which can then ask whether the new object is gone
    // after this component has died with its own.
    Ref<GameObject>* made;
    Spawns(Hook h, GameObject* u, std::vector<std::string>* j, Ref<GameObject>* m)
        : hook(h), under(u), journal(j), made(m) {}
    void OnDisable() override {
      if (hook == Hook::Disable) Spawn();
    }
    void OnDestroy() override {
      if (hook == Hook::Destroy) Spawn();
    }
    void Spawn() {
      // The parent given here is already being torn down, or is about to be, depending on the
      // case.
      GameObject* o = GameObject::Create("made", under);
      o->AddComponent<Recorder>(journal, "made");
      *made = o;
    }
  };
  struct Case {
    const char* name;
    Hook hook;
    bool onChild;     // the hook runs on the child, else on the root
    bool underChild;  // the object is made under the child, else under the root
  };
  // The cases differ in which hook spawns, which object it runs on and which object receives the
  // new one, because the teardown may already have passed the receiver when the new child arrives.
  const Case cases[] = {
      {"root OnDisable under root", Hook::Disable, false, false},
      {"root OnDestroy under root", Hook::Destroy, false, false},
      {"root OnDestroy under child", Hook::Destroy, false, true},
      {"child OnDestroy under root", Hook::Destroy, true, false},
      {"child OnDisable under child", Hook::Disable, true, true},
  };
  for (const Case& c : cases) {
    journal.clear();
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    Ref<GameObject> made;
    (c.onChild ? child : root)
        ->AddComponent<Spawns>(c.hook, c.underChild ? child : root, &journal, &made);
    GameObject::Destroy(root);
    Frames(1);
    EXPECT_FALSE(made) << c.name;
    EXPECT_EQ(CountOf("made:create"), 1) << c.name;
    EXPECT_EQ(CountOf("made:destroy"), 1) << c.name;
    // The new object must not survive as a root either. An empty list also means that each case
    // starts from a clean world.
    EXPECT_TRUE(app.world().Roots().empty()) << c.name;
  }

  struct MovesOut : Component {
    GameObject* to;
    explicit MovesOut(GameObject* t) : to(t) {}
    // Leaves the dying subtree from inside its own exit hook. The move does not save the child; it
    // dies with the root.
    void OnDestroy() override { gameObject().SetParent(to); }
  };
  GameObject* bystander = GameObject::Create("bystander");
  GameObject* root = GameObject::Create("root");
  Ref<GameObject> child = GameObject::Create("child", root);
  child->AddComponent<MovesOut>(bystander);
  GameObject::Destroy(root);
  Frames(1);
  EXPECT_FALSE(child);
  // The new parent outlives the child, so an entry left in its list would point at a destroyed
  // object.
  EXPECT_TRUE(bystander->Children().empty());
}

// A throwing OnEnable or OnDisable is logged like any other hook: the switch that ran it
// returns normally and the object's other components still hear about it.
TEST_F(LifecycleTest, FaultInOnEnableOrOnDisableIsLoggedAndTheOthersStillRun) {
  struct ThrowsOnSwitch : Component {
    void OnEnable() override {
      if (armed) throw std::runtime_error("enable boom");
    }
    void OnDisable() override {
      if (armed) throw std::runtime_error("disable boom");
    }
    // On only for the switch being tested, so that neither the setup nor the final Destroy throws.
    bool armed = false;
  };
  struct Case {
    const char* name;
    bool byObject;  // SetActive on the object, else SetEnabled on the component
    bool enable;
  };
  const Case cases[] = {
      {"SetActive(false)", true, false},
      {"SetActive(true)", true, true},
      {"SetEnabled(false)", false, false},
      {"SetEnabled(true)", false, true},
  };
  for (const Case& c : cases) {
    journal.clear();
    GameObject* obj = GameObject::Create(c.name);
    auto* thrower = obj->AddComponent<ThrowsOnSwitch>();
    obj->AddComponent<Recorder>(&journal);
    // To test switching on, the object or component must first be off; this happens unarmed and is
    // wiped from the journal afterwards.
    if (c.enable) {
      if (c.byObject)
        obj->SetActive(false);
      else
        thrower->SetEnabled(false);
    }
    journal.clear();
    thrower->armed = true;
    LogCapture capture;
    if (c.byObject) {
      EXPECT_NO_THROW(obj->SetActive(c.enable)) << c.name;
    } else {
      EXPECT_NO_THROW(thrower->SetEnabled(c.enable)) << c.name;
    }
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.enable ? "enable boom" : "disable boom"))
        << c.name;
    // The log has to name the hook as well as the exception's text.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.enable ? "OnEnable" : "OnDisable")) << c.name;
    if (c.byObject) {
      // Only SetActive reaches the recorder. SetEnabled on the thrower concerns the thrower alone,
      // so there is nothing to compare in that case.
      EXPECT_EQ(journal, std::vector<std::string>{c.enable ? "r:enable" : "r:disable"}) << c.name;
    }
    thrower->armed = false;
    GameObject::Destroy(obj);
    Frames(1);
  }
}

// The passes skip what a component's type leaves alone, and components while they are off; what
// it does take, and its start in its place in the order, still come whichever pass or gap
// between frames switches it on.
TEST_F(LifecycleTest, ComponentsWithFewHooksStartInTheirPlaceAndKeepTheHooksTheyTake) {
  struct StartsOnly : Component {
    std::vector<std::string>* journal;
    explicit StartsOnly(std::vector<std::string>* j) : journal(j) {}
    void OnStart() override { journal->push_back("s:start"); }
  };
  struct LateOnly : Component {
    std::vector<std::string>* journal;
    explicit LateOnly(std::vector<std::string>* j) : journal(j) {}
    void OnLateUpdate() override { journal->push_back("l:late"); }
  };
  // Switches the next object on from one of its own hooks, at a chosen frame.
  struct Switcher : Component {
    GameObject* target = nullptr;
    int atFrame = -1, frame = 0;
    bool inUpdate = true;
    void OnUpdate() override {
      if (inUpdate && frame == atFrame) target->SetActive(true);
    }
    void OnLateUpdate() override {
      // Tested before the counter moves on, so both hooks see the same frame number, starting from
      // 0.
      if (!inUpdate && frame == atFrame) target->SetActive(true);
      ++frame;
    }
  };
  struct Case {
    const char* how;
    bool inUpdate, betweenFrames;
    std::vector<std::string> frame;  // the journal of the frame in which it is switched on
  };
  // The target stands between "a" and "b". Switched on by an update, it starts in the update pass,
  // ahead of b:update. Switched on by a late update, it has missed the update pass and starts just
  // before l:late. Switched on between frames, it starts ahead of the first fixed pass.
  const Case cases[] = {
      {"by an update",
       true,
       false,
       {"a:fixed", "b:fixed", "a:update", "s:start", "b:update", "a:late", "l:late", "b:late"}},
      {"by a late update",
       false,
       false,
       {"a:fixed", "b:fixed", "a:update", "b:update", "a:late", "s:start", "l:late", "b:late"}},
      {"between frames",
       true,
       true,
       {"s:start", "a:fixed", "b:fixed", "a:update", "b:update", "a:late", "l:late", "b:late"}},
  };
  Time::SetFixedDeltaTime(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    journal.clear();
    // A hook-less component of the same types has run already: the passes have seen what they
    // leave alone.
    GameObject* seen = GameObject::Create("seen");
    seen->AddComponent<StartsOnly>(&journal);
    seen->AddComponent<LateOnly>(&journal);
    GameObject* first = GameObject::Create("first");
    first->AddComponent<Recorder>(&journal, "a");
    auto* switcher = first->AddComponent<Switcher>();
    GameObject* target = GameObject::Create("target");
    target->AddComponent<StartsOnly>(&journal);
    auto* late = target->AddComponent<LateOnly>(&journal);
    target->SetActive(false);
    GameObject* after = GameObject::Create("after");
    after->AddComponent<Recorder>(&journal, "b");
    switcher->target = target;
    switcher->inUpdate = c.inUpdate;
    // Two frames run first, numbered 0 and 1, so 2 is the frame whose journal is compared. The
    // counter never equals -1, which leaves the switching to the test itself.
    switcher->atFrame = c.betweenFrames ? -1 : 2;
    Frames(2);
    // Hidden so that its own late entries stay out of the compared journal.
    seen->SetActive(false);
    if (c.betweenFrames) target->SetActive(true);
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, c.frame);
    // Off for a frame and on again: no second start, and its late update still comes.
    target->SetActive(false);
    Frames(1);
    target->SetActive(true);
    journal.clear();
    Frames(1);
    EXPECT_EQ(CountOf("s:start"), 0);
    EXPECT_EQ(CountOf("l:late"), 1);
    late->SetEnabled(false);
    // Objects left alive would go on writing to the journal during the next case.
    GameObject::Destroy(seen);
    GameObject::Destroy(first);
    GameObject::Destroy(target);
    GameObject::Destroy(after);
    Frames(1);
  }
}

// A component started again (an object back from a pool) starts in its place in the next pass,
// though its type takes no per-frame hook and the passes have long stopped walking it.
TEST_F(LifecycleTest, ComponentStartedAgainStartsInItsPlaceInTheNextPass) {
  struct StartsOnly : Component {
    std::vector<std::string>* journal;
    explicit StartsOnly(std::vector<std::string>* j) : journal(j) {}
    void OnStart() override { journal->push_back("s:start"); }
  };
  struct Restarter : Component {
    Component* target = nullptr;
    bool now = false;
    void OnUpdate() override {
      if (now) target->StartAgain();
      // Makes the restart happen once; otherwise each later frame would bring another start.
      now = false;
    }
  };
  Time::SetFixedDeltaTime(kFrame);
  GameObject* first = GameObject::Create("first");
  first->AddComponent<Recorder>(&journal, "a");
  auto* restarter = first->AddComponent<Restarter>();
  auto* starts = GameObject::Create("pooled")->AddComponent<StartsOnly>(&journal);
  GameObject::Create("after")->AddComponent<Recorder>(&journal, "b");
  restarter->target = starts;
  Frames(3);
  restarter->now = true;
  journal.clear();
  Frames(1);
  // The restart comes from the first object's update, and the pooled one stands after it, so the
  // start falls in the same pass, between a:update and b:update.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed", "b:fixed", "a:update", "s:start",
                                               "b:update", "a:late", "b:late"}));
  // Asked for between frames, the start comes ahead of the first fixed pass of the next frame.
  starts->StartAgain();
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"s:start", "a:fixed", "b:fixed", "a:update",
                                               "b:update", "a:late", "b:late"}));
}
