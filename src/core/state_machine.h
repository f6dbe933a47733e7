#pragma once
// A component that runs one state object at a time and forwards its frames and physics steps to
// it. States are plain objects that change the machine's state from their own callbacks.
// A machine starts in the shared EmptyState, so CurrentState() is never null.

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Vantrel {

class StateMachine;

class StateMachineState {
 public:
  virtual ~StateMachineState() = default;

  // The machine that entered this state last.
  Vantrel::StateMachine* StateMachine = nullptr;

  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnEnd() {}

 protected:
  StateMachineState() = default;
  void ChangeState(StateMachineState* newState);
  // The object that carries the owning machine.
  engine::GameObject& gameObject() const;
};

// The shared do-nothing state.
class EmptyState final : public StateMachineState {
 public:
  EmptyState() = default;
  static EmptyState* Get();

 private:
  static EmptyState _instance;
};

class StateMachine : public engine::Component {
 public:
  StateMachineState* CurrentState() const { return _currentState; }
  // Ends the current state and starts the new one (never null). Changing to the running state
  // ends and restarts it.
  void ChangeState(StateMachineState* newState);

 protected:
  void OnCreate() override { ConstructStateMachine(); }
  void OnUpdate() override { _currentState->OnUpdate(); }
  void OnFixedUpdate() override { _currentState->OnFixedUpdate(); }
  void ConstructStateMachine() { _currentState = EmptyState::Get(); }

 private:
  StateMachineState* _currentState = EmptyState::Get();
};

}  // namespace Vantrel
