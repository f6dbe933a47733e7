/*
 * Switches a machine between states and lets a state reach its machine's object and transitions.
 */
#include "core/state_machine.h"

namespace Vantrel {

EmptyState EmptyState::_instance;

EmptyState* EmptyState::Get() {
  return &_instance;
}

void StateMachineState::ChangeState(StateMachineState* newState) {
  StateMachine->ChangeState(newState);
}

engine::GameObject& StateMachineState::gameObject() const {
  return StateMachine->gameObject();
}

void StateMachine::ChangeState(StateMachineState* newState) {
  _currentState->OnEnd();
  // Linked before OnStart, which may itself call ChangeState or gameObject().
  newState->StateMachine = this;
  _currentState = newState;
  newState->OnStart();
}

}  // namespace Vantrel
