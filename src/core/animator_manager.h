#pragma once
// Drives the Animator on its object by state name. It remembers the name it last asked for, so
// asking again for the playing state is free (DontRepeat); KeepProgress carries the normalised
// time over to the new state; Reset restarts. A follow-up state plays once the current one has
// run through (normalised time 1). The game reaches animators only through this driver.

#include <optional>
#include <string>

#include "engine/render/animator.h"
#include "engine/scene/component.h"

namespace Vantrel {

class AnimatorManager : public engine::Component {
 public:
  enum class Transition : int32_t { DontRepeat = 0, KeepProgress = 1, Reset = 2 };
  using TransitionMode = Transition;

  // No name (nullopt) is a name of its own: two of them are equal.
  using StateName = std::optional<std::string>;

  void Play(const StateName& state, Transition transition = Transition::DontRepeat,
            const StateName& nextState = std::nullopt);
  // Plays the state and, once it has run through, the state that was current before.
  void PlayAndResume(const StateName& state, Transition transition = Transition::DontRepeat);
  // The current state has run through at least once.
  bool IsDone() const;

  const StateName& State() const { return _state; }
  void SetState(const StateName& state) { Play(state); }
  const StateName& NextState() const { return _nextState; }

  // Scene data: the state played when the component starts.
  StateName _initialState;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The normalised time of the controller's current state on layer 0 (0 without a controller).
  float NormalizedTime() const;

  StateName _state;
  StateName _nextState;
  engine::Animator* _animator = nullptr;
};

}  // namespace Vantrel
