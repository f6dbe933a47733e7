#pragma once
// Named animation states made of keyframed clips: sprite frames, transform values and sprite
// alpha, looping or played once. Layer 0 only. The normalised time of the current state grows
// past 1 while a state loops.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer;

enum class AnimatedProperty : int {
  LocalX = 0,
  LocalY = 1,
  LocalRotation = 2,
  ScaleX = 3,
  ScaleY = 4,
  Alpha = 5
};

struct FloatKey {
  float time;  // seconds into the clip
  float value;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  // Sprite frames shown in turn, each for length / frames.size() seconds.
  std::vector<std::shared_ptr<const Sprite>> frames;
  struct Curve {
    std::string path;  // child object name under the animator ("" for its own object)
    AnimatedProperty property;
    std::vector<FloatKey> keys;  // linear between keys
  };
  std::vector<Curve> curves;
  // Called once each time playback passes the event's time (seconds into the clip).
  struct Event {
    float time;
    std::function<void()> action;
  };
  std::vector<Event> events;
};

class Animator : public Component {
 public:
  // The state is named after the clip; the first state added is the one playing at the start.
  void AddState(std::shared_ptr<const AnimationClip> clip);
  bool HasState(const std::string& name) const;
  // Plays a state from the normalised time (or from where it stands when negative: restart only
  // when switching states).
  void Play(const std::string& state, int layer = 0, float normalizedTime = -1);
  // Applies the current pose after advancing dt (0 just applies it).
  void Update(float dt);
  const std::string& CurrentState() const { return _current; }
  // Seconds into the current state over its length; held at 1 once a non-looping state ends.
  float NormalizedTime() const;
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  bool UseRealTime() const { return _realTime; }
  void SetUseRealTime(bool realTime) { _realTime = realTime; }

 protected:
  void OnUpdate() override;

 private:
  void Apply(const AnimationClip& clip, float clipTime);
  void FireEvents(const AnimationClip& clip, float from, float to, bool inclusive);
  GameObject* Target(const std::string& path);

  std::map<std::string, std::shared_ptr<const AnimationClip>> _states;
  std::string _current;
  float _time = 0, _speed = 1;
  bool _realTime = false;
  bool _fresh = true;  // events at the state's start time are still due
};

}  // namespace engine
