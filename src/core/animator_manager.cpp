#include "core/animator_manager.h"

#include "core/get_required_component.h"

namespace Vantrel {

void AnimatorManager::OnCreate() {
  _animator = GetRequiredComponent<engine::Animator>(gameObject());
}

void AnimatorManager::OnStart() {
  Play(_initialState);
}

void AnimatorManager::OnUpdate() {
  if (_nextState && NormalizedTime() >= 1.0f) Play(*_nextState);
}

float AnimatorManager::NormalizedTime() const {
  return _animator ? _animator->NormalizedTime() : 0.0f;
}

bool AnimatorManager::IsDone() const {
  return _animator && NormalizedTime() >= 1.0f;
}

void AnimatorManager::Play(StateName state, Transition transition, StateName nextState) {
  const std::string name = state.value_or("");
  switch (transition) {
    case Transition::Reset:
      if (_animator) _animator->Play(name, 0, 0.0f);
      break;
    case Transition::KeepProgress: {
      // The full value, loops included: a looping state at 1.3 hands 1.3 on.
      float progress = NormalizedTime();
      if (_animator) _animator->Play(name, 0, progress);
      break;
    }
    case Transition::DontRepeat:
      if (_state == state) return;
      if (_animator) _animator->Play(name, 0);
      break;
    default:
      if (_animator) _animator->Play(name, 0);
      break;
  }
  // Evaluate at once so the new state is in effect before the caller goes on.
  if (_animator) _animator->Update(0);
  _state = std::move(state);
  _nextState = std::move(nextState);
}

void AnimatorManager::PlayAndResume(const StateName& state, Transition transition) {
  Play(state, transition, _state);
}

}  // namespace Vantrel
