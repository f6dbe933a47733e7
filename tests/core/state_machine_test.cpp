/*
 * Checks how a state machine enters, runs and leaves its states. Recorder states write their
 * callbacks to one journal, so the order of calls across several states can be compared as a list
 * of names. Changes are made both from outside and from within a state's own update. The idle
 * state is a single object shared by the machines.
 */
#include "core/state_machine.h"

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using Vantrel::EmptyState;
using Vantrel::StateMachine;
using Vantrel::StateMachineState;

// Writes every callback it receives into a shared journal.
class Recorder : public StateMachineState {
 public:
  // The journal is held by reference and must outlive the recorder; the fixture's member does.
  Recorder(std::string name, std::vector<std::string>& journal)
      : _name(std::move(name)), _journal(journal) {}
  void OnStart() override { _journal.push_back(_name + ".start"); }
  void OnUpdate() override {
    _journal.push_back(_name + ".update");
    // The exchange clears next before the change, so the state moves on once and would not jump
    // again if it were entered later.
    if (next) ChangeState(std::exchange(next, nullptr));
  }
  void OnFixedUpdate() override { _journal.push_back(_name + ".fixed"); }
  void OnEnd() override { _journal.push_back(_name + ".end"); }
  engine::GameObject& Owner() const { return gameObject(); }

  StateMachineState* next = nullptr;

 private:
  std::string _name;
  std::vector<std::string>& _journal;
};

class StateMachineTest : public EngineTest {
 protected:
  void SetUp() override {
    object = engine::GameObject::Create("Walker");
    machine = object->AddComponent<StateMachine>();
  }
  engine::GameObject* object = nullptr;
  StateMachine* machine = nullptr;
  std::vector<std::string> journal;
};

TEST_F(StateMachineTest, StartsInTheSharedEmptyState) {
  EXPECT_EQ(machine->CurrentState(), EmptyState::Get());
  auto* other = engine::GameObject::Create("Other")->AddComponent<StateMachine>();
  EXPECT_EQ(other->CurrentState(), machine->CurrentState());
  Frames(3);  // an empty state does nothing, and nothing breaks
}

TEST_F(StateMachineTest, ChangeStateEndsTheOldThenStartsTheNew) {
  Recorder a("a", journal), b("b", journal);
  machine->ChangeState(&a);
  machine->ChangeState(&b);
  // The empty state that a replaces leaves no entry, and a has ended before b starts.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.end", "b.start"}));
  EXPECT_EQ(machine->CurrentState(), &b);
  // b was built without a machine; entering it set this pointer, and its gameObject() now gives
  // the machine's object.
  EXPECT_EQ(b.StateMachine, machine);
  EXPECT_EQ(&b.Owner(), object);
}

TEST_F(StateMachineTest, ChangingToTheRunningStateRestartsIt) {
  Recorder a("a", journal);
  machine->ChangeState(&a);
  // The same state is no special case: it gets its end and a new start.
  machine->ChangeState(&a);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.end", "a.start"}));
}

TEST_F(StateMachineTest, ForwardsFramesAndPhysicsStepsToTheCurrentState) {
  Recorder a("a", journal);
  machine->ChangeState(&a);
  journal.clear();
  // A 1/60 s frame holds no 0.02 s step at first; three frames hold two.
  Frames(3);
  // Three frames are 0.05 s, which holds two steps of 0.02 s with 0.01 s left over.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.update"), 3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.fixed"), 2);
}

TEST_F(StateMachineTest, AStateMovesOnFromItsOwnCallback) {
  Recorder a("a", journal), b("b", journal);
  a.next = &b;
  machine->ChangeState(&a);
  Frames(1);
  EXPECT_EQ(machine->CurrentState(), &b);
  // There is no b.update: the state entered during an update is not updated in that same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.update", "a.end", "b.start"}));
}

TEST_F(StateMachineTest, EmptyStateRemembersTheMachineThatEnteredItLast) {
  auto* other = engine::GameObject::Create("Other")->AddComponent<StateMachine>();
  machine->ChangeState(EmptyState::Get());
  other->ChangeState(EmptyState::Get());
  // The shared object has room for one machine, so a later entry overwrites the pointer and it
  // cannot be used to find an earlier one.
  EXPECT_EQ(EmptyState::Get()->StateMachine, other);
}

}  // namespace
