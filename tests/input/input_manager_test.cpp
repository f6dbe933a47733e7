/*
 * Tests how named controls turn button states into answers. Buttons are bound to a name in
 * InputManager, which updates them in the frame and physics phases and answers Check, Pressed and
 * Released for the whole group. Fake buttons isolate the group logic; keyboard and touch buttons
 * are then driven through queued keys and direct pointer calls, with probe components reading the
 * answers from inside the hooks. Bindings are raw pointers in static state, so tests unbind their
 * stack-allocated buttons before returning.
 */
#include "input/input_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/update_tracker.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "input/keyboard_button.h"
#include "input/touch_button.h"
#include "support/engine_fixture.h"

namespace Vantrel {
namespace {

using engine::GameObject;
using engine::Key;

// A button that answers what it is told and counts what it is asked.
class FakeButton : public IButton {
 public:
  // Set directly by a test; updates never change them, so a group's answer depends on these values
  // alone.
  bool held = false, pressed = false, released = false;
  int asked = 0, updates = 0, fixedUpdates = 0;

  void DoUpdate() override { ++updates; }
  void DoFixedUpdate() override { ++fixedUpdates; }
  // The comma operator counts the question first and then returns the flag.
  bool Check() override { return ++asked, held; }
  bool Pressed() override { return ++asked, pressed; }
  bool Released() override { return ++asked, released; }
};

// Reads a control from its own per-frame and physics-step hooks, as a mover does.
class ControlProbe : public engine::Component {
 public:
  // The name must match the one the test binds; both probe tests bind "up".
  std::string control = "up";
  // The three answers taken at one moment, so a test can compare them as a row.
  struct Reading {
    bool held, pressed, released;
  };
  // One entry per physics step and one per frame, in order, so an index picks a moment in time.
  std::vector<Reading> steps, frames;

 protected:
  void OnFixedUpdate() override { steps.push_back(Read()); }
  void OnUpdate() override { frames.push_back(Read()); }

 private:
  // Goes through the static manager rather than a button, so the readings cover the name lookup
  // and the group too.
  Reading Read() const {
    return {InputManager::Check(control), InputManager::Pressed(control),
            InputManager::Released(control)};
  }
};

class InputManagerTest : public EngineTest {
 protected:
  // Frames of one physics step each (0.02 s), so steps and frames pair up.
  void Steps(int n) { app.RunFrames(n, 0.02f); }
};

// Asking must have no side effect: a misspelt name would otherwise add a group with each new
// query.
TEST_F(InputManagerTest, AnUnboundNameAnswersFalseAndMakesNoGroup) {
  EXPECT_FALSE(InputManager::Pressed("jump"));
  EXPECT_FALSE(InputManager::Check("jump"));
  EXPECT_FALSE(InputManager::Released("jump"));
  EXPECT_FALSE(InputManager::HasGroup("jump"));
}

TEST_F(InputManagerTest, RemovingFromAnUnknownNameLeavesAnEmptyGroup) {
  FakeButton button;
  // Unlike a query, a removal does create the group it looks up, even though nothing was bound
  // there.
  InputManager::RemoveBinding("left", &button);
  EXPECT_TRUE(InputManager::HasGroup("left"));
  EXPECT_FALSE(InputManager::Check("left"));
}

TEST_F(InputManagerTest, AGroupKeepsEachButtonOnce) {
  FakeButton a, b;
  ButtonGroup group;
  EXPECT_TRUE(group.Add(&a));
  // A second Add of the same button is refused and reported as false, so one Remove is enough to
  // take it out.
  EXPECT_FALSE(group.Add(&a));
  EXPECT_TRUE(group.Add(&b));
  EXPECT_EQ(group.Count(), 2u);
  EXPECT_TRUE(group.Remove(&a));
  EXPECT_FALSE(group.Remove(&a));
  EXPECT_EQ(group.Count(), 1u);
  // The shared empty group answers like a group without buttons.
  EXPECT_EQ(EmptyButtonGroup::Get().Count(), 0u);
  EXPECT_FALSE(EmptyButtonGroup::Get().Check());
}

TEST_F(InputManagerTest, AGroupAnswersTrueWhenAnyButtonDoes) {
  struct Case {
    bool aHeld, bHeld, aPressed, bReleased;
  };
  const Case cases[] = {{false, false, false, false},
                        {true, false, false, true},
                        {false, true, true, false},
                        {true, true, true, true}};
  for (const Case& c : cases) {
    FakeButton a, b;
    // Only a is ever pressed and only b released, so a group that looked at just its first or just
    // its last button would fail one of the two checks.
    a.held = c.aHeld, b.held = c.bHeld, a.pressed = c.aPressed, b.released = c.bReleased;
    ButtonGroup group;
    group.Add(&a);
    group.Add(&b);
    EXPECT_EQ(group.Check(), c.aHeld || c.bHeld);
    EXPECT_EQ(group.Pressed(), c.aPressed);
    EXPECT_EQ(group.Released(), c.bReleased);
  }
}

// Each step here holds one frame and one physics step, so three steps give three calls of each
// kind.
TEST_F(InputManagerTest, TheManagerDrivesEveryBoundButtonInBothPhases) {
  FakeButton a;
  InputManager::AddBinding("right", &a);
  Steps(3);
  EXPECT_EQ(a.updates, 3);
  EXPECT_EQ(a.fixedUpdates, 3);
  // The button is about to leave the stack, and the manager must not keep a pointer to it.
  InputManager::RemoveBinding("right", &a);
}

TEST_F(InputManagerTest, AKeyNeverSeenGoingDownIsNeitherHeldNorPressed) {
  // The key goes down before any button listens for it, so the button bound below misses the
  // change.
  engine::Input::QueueKey(Key::Up, true);
  Steps(1);
  // Bound while the key is already held: the device says held, the button does not.
  KeyboardButton up(Key::Up);
  InputManager::AddBinding("up", &up);
  auto* probe = GameObject::Create("Probe")->AddComponent<ControlProbe>();
  Steps(2);
  // Shows that the false answers below come from the button and not from a key that was let go.
  ASSERT_TRUE(engine::Input::GetKey(Key::Up));
  for (const auto& r : probe->frames) EXPECT_FALSE(r.held || r.pressed || r.released);
  for (const auto& r : probe->steps) EXPECT_FALSE(r.held || r.pressed || r.released);
  engine::Input::QueueKey(Key::Up, false);
  Steps(1);
  InputManager::RemoveBinding("up", &up);
}

// The press and the release must each show for exactly one frame and one physics step, while held
// lasts from the press until the release.
TEST_F(InputManagerTest, KeyboardButtonAnswersPerFrameAndPerPhysicsStep) {
  KeyboardButton up(Key::Up);
  InputManager::AddBinding("up", &up);
  auto* probe = GameObject::Create("Probe")->AddComponent<ControlProbe>();
  Steps(2);
  engine::Input::QueueKey(Key::Up, true);
  Steps(3);
  engine::Input::QueueKey(Key::Up, false);
  Steps(2);
  // One physics step and one frame per 0.02 s: rows are (held, pressed, released).
  struct Row {
    bool held, pressed, released;
  };
  // Two idle rows, three with the key down and two after it goes up. Row 2 is the press and row 5
  // the release, where held is already false.
  const Row expected[] = {{false, false, false}, {false, false, false}, {true, true, false},
                          {true, false, false},  {true, false, false},  {false, false, true},
                          {false, false, false}};
  // The sizes are asserted first because the loop below indexes both lists.
  ASSERT_EQ(probe->steps.size(), 7u);
  ASSERT_EQ(probe->frames.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(probe->steps[i].held, expected[i].held);
    EXPECT_EQ(probe->steps[i].pressed, expected[i].pressed);
    EXPECT_EQ(probe->steps[i].released, expected[i].released);
    EXPECT_EQ(probe->frames[i].held, expected[i].held);
    EXPECT_EQ(probe->frames[i].pressed, expected[i].pressed);
    EXPECT_EQ(probe->frames[i].released, expected[i].released);
  }
  InputManager::RemoveBinding("up", &up);
}

TEST_F(InputManagerTest, AKeyPressedBetweenPhysicsStepsIsPressedInTheNextStepOnly) {
  KeyboardButton up(Key::Up);
  InputManager::AddBinding("up", &up);
  auto* probe = GameObject::Create("Probe")->AddComponent<ControlProbe>();
  // Frames of 0.01 s: a physics step every other frame.
  app.RunFrames(4, 0.01f);
  // Steps recorded from this index on come after the tap.
  size_t stepsBefore = probe->steps.size();
  // Both changes are queued before the next frame runs, so the key is up again by the time a later
  // step can look.
  engine::Input::QueueKey(Key::Up, true);
  engine::Input::QueueKey(Key::Up, false);
  app.RunFrames(1, 0.01f);
  app.RunFrames(4, 0.01f);
  std::vector<bool> pressed;
  for (size_t i = stepsBefore; i < probe->steps.size(); ++i)
    pressed.push_back(probe->steps[i].pressed);
  // Two steps are needed: one to see the press and one to show it gone.
  ASSERT_GE(pressed.size(), 2u);
  // The tap is remembered until a physics step has seen it, however short it was.
  EXPECT_TRUE(pressed[0]);
  for (size_t i = 1; i < pressed.size(); ++i) EXPECT_FALSE(pressed[i]);
  InputManager::RemoveBinding("up", &up);
}

TEST_F(InputManagerTest, ANameIsHeldWhileEitherOfItsButtonsIs) {
  KeyboardButton space(Key::Space);
  InputManager::AddBinding("up", &space);
  // Scene data names the control before the button is created; here it is moved by hand.
  auto* touch = GameObject::Create("JumpButton")->AddComponent<TouchButton>();
  // The button bound itself on creation. It is taken out before _control changes, or the old group
  // would keep it as well.
  InputManager::RemoveBinding("", touch);
  touch->_control = "up";
  InputManager::AddBinding("up", touch);
  Steps(1);
  EXPECT_FALSE(InputManager::Check("up"));
  // A touch is answered at once, with no frame in between; the key further down gets a frame
  // before it is read.
  touch->OnPointerDown({});
  EXPECT_TRUE(InputManager::Check("up"));
  touch->OnPointerUp({});
  Steps(1);
  EXPECT_FALSE(InputManager::Check("up"));
  // The touch is up by now, so the answer can come only from the other button of the group.
  engine::Input::QueueKey(Key::Space, true);
  Steps(1);
  EXPECT_TRUE(InputManager::Check("up"));
  engine::Input::QueueKey(Key::Space, false);
  Steps(1);
  EXPECT_FALSE(InputManager::Check("up"));
  InputManager::RemoveBinding("up", &space);
}

TEST_F(InputManagerTest, ATouchPressedAndReleasedInOneFrameIsPressedButNotHeld) {
  auto* touch = GameObject::Create("LeftButton")->AddComponent<TouchButton>();
  Steps(1);
  EXPECT_FALSE(touch->Check());
  EXPECT_FALSE(touch->Pressed());
  EXPECT_FALSE(touch->Released());
  touch->OnPointerDown({});
  // Held ends with the release, but the press and the release both stay readable until the next
  // frame, so a quick tap is not lost.
  touch->OnPointerUp({});
  EXPECT_FALSE(touch->Check());
  EXPECT_TRUE(touch->Pressed());
  EXPECT_TRUE(touch->Released());
  // One frame later both marks are gone.
  Steps(1);
  EXPECT_FALSE(touch->Pressed());
  EXPECT_FALSE(touch->Released());
}

TEST_F(InputManagerTest, ATouchIsPressedInTheNextPhysicsStepAndLogsTheCheck) {
  auto* touch = GameObject::Create("JumpButton")->AddComponent<TouchButton>();
  // Reads the button itself from the physics hook, without the manager's name lookup between them.
  struct StepProbe : engine::Component {
    TouchButton* touch = nullptr;
    std::vector<bool> pressed;
    void OnFixedUpdate() override { pressed.push_back(touch->Pressed()); }
  };
  auto* probe = GameObject::Create("Probe")->AddComponent<StepProbe>();
  probe->touch = touch;
  // Fills entries 0 and 1 before the press; the two steps after it fill 2 and 3.
  Steps(2);
  touch->OnPointerDown({});
  engine::LogCapture log;
  Steps(2);
  ASSERT_EQ(probe->pressed.size(), 4u);
  EXPECT_FALSE(probe->pressed[1]);
  // Entry 2 is the first step after the touch, and entry 3 shows that the press does not repeat.
  EXPECT_TRUE(probe->pressed[2]);
  EXPECT_FALSE(probe->pressed[3]);
  EXPECT_TRUE(log.Contains("check for press: "));
}

TEST_F(InputManagerTest, ATouchButtonBindsWhileItExistsAndDestroyingItMakesNoManager) {
  auto* touch = GameObject::Create("RightButton")->AddComponent<TouchButton>();
  EXPECT_TRUE(InputManager::HasGroup(""));
  touch->OnPointerDown({});
  EXPECT_TRUE(InputManager::Check(""));
  // The button is destroyed while still held, so a binding left behind would go on answering true.
  GameObject::Destroy(touch);
  Steps(1);
  EXPECT_FALSE(InputManager::Check(""));

  auto* orphan = GameObject::Create("JumpButton")->AddComponent<TouchButton>();
  auto managers = app.world().FindObjectsOfType<InputManager>();
  ASSERT_EQ(managers.size(), 1u);
  // The manager goes before the button here, the reverse of the first half.
  GameObject::Destroy(&managers[0]->gameObject());
  Steps(1);
  ASSERT_FALSE(InputManager::Exists());
  // The button's clean-up must cope with a missing manager and not bring a new one into being.
  GameObject::Destroy(orphan);
  Steps(1);
  EXPECT_FALSE(InputManager::Exists());
}

TEST_F(InputManagerTest, PersistenceKeepsOnlyThePlaceholder) {
  EXPECT_EQ(InputManager::Serialize(), "arst");
  EXPECT_FALSE(InputManager::LoadFromSettings());
  // The key is a C string, so its characters are compared and not its address.
  EXPECT_STREQ(InputManager::kSettingsKey, "Vantrel.InputManager");
}

}  // namespace
}  // namespace Vantrel
