/*
 * Plays one keyframed clip at a time: an update advances the clock, fires the events it passed,
 * then writes the sprite frame and the sampled curves to the target objects. Events run before the
 * pose and may call Play, so the state is checked again after them. `_time` is not wrapped for
 * looping clips; the place within the clip and the number of passes are both worked out from it.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

// Keys must be in ascending time order. Outside their range the nearest end value holds. Keys (0,
// 10) and (2, 20) at t = 0.5 give 10 + 10 * 0.5 / 2 = 12.5. Two keys at one time make a jump, the
// second counting just after it.
float Sample(const std::vector<FloatKey>& keys, float t) {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const FloatKey& a = keys[i - 1];
      const FloatKey& b = keys[i];
      float span = b.time - a.time;
      return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
    }
  }
  return keys.back().value;
}

}  // namespace

void Animator::AddState(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  // Copied before the move below empties `clip`. Adding a name again replaces its clip without
  // resetting the clock.
  std::string name = clip->name;
  _states[name] = std::move(clip);
  if (_current.empty()) {
    _current = name;
    _time = 0;
    _fresh = true;
  }
}

bool Animator::HasState(const std::string& name) const {
  return _states.count(name) > 0;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (layer != 0) {
    Log::Warning("Animator on {0} has only layer 0; not playing {1} on layer {2}",
                 gameObject().Name(), state, layer);
    return;
  }
  auto it = _states.find(state);
  if (it == _states.end()) {
    Log::Warning("Animator on {0} has no state {1}", gameObject().Name(), state);
    return;
  }
  // Zero or more restarts even the running state: 0.5 in a clip of 4 seconds sets the clock to 2.
  // A negative value leaves the running state alone and starts another from 0.
  if (normalizedTime >= 0) {
    _current = state;
    _time = normalizedTime * it->second->length;
    _fresh = true;
  } else if (state != _current) {
    _current = state;
    _time = 0;
    _fresh = true;
  }
}

float Animator::NormalizedTime() const {
  auto it = _states.find(_current);
  if (it == _states.end()) return 0;
  const AnimationClip& clip = *it->second;
  // A clip without length counts as finished.
  if (clip.length <= 0) return 1;
  float t = _time / clip.length;
  return clip.loop ? t : std::min(t, 1.0f);
}

void Animator::OnUpdate() {
  Update(_realTime ? Time::RealDeltaTime() : Time::DeltaTime());
}

void Animator::Update(float dt) {
  auto it = _states.find(_current);
  if (it == _states.end()) return;
  std::shared_ptr<const AnimationClip> clip = it->second;  // an event may replace the state
  float length = clip->length;
  float from = _time;
  float step = dt * _speed;
  // With no forward step no event fires, but the pose is still applied.
  if (step > 0) {
    _time += step;
    // Stopping exactly at the length makes an event at the very end due; later updates have `from`
    // equal to `to` and fire nothing.
    if (!clip->loop && length > 0) _time = std::min(_time, length);
    bool inclusive = _fresh;
    _fresh = false;
    FireEvents(*clip, from, _time, inclusive);
    // Compared by name, so an event that restarts this same state goes on to pose it from the new
    // `_time`.
    if (_current != clip->name) return;  // an event played another state
  }
  float clipTime = _time;
  if (length <= 0) {
    clipTime = 0;
  } else if (clip->loop) {
    clipTime = std::fmod(_time, length);
  } else {
    clipTime = std::min(_time, length);
  }
  Apply(*clip, clipTime);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
  if (clip.events.empty() || to <= from) return;
  float length = clip.length;
  // Open at `from` and closed at `to`, so an event on the border of two steps fires once.
  // `inclusive` adds the start itself for a state's first step.
  auto due = [&](float at) { return (at > from || (inclusive && at >= from)) && at <= to; };
  if (!clip.loop || length <= 0) {
    for (const auto& e : clip.events)
      if (due(e.time) && e.action) e.action();
    return;
  }
  // A long step may pass several loops; each pass fires the event again (bounded for safety).
  long first = static_cast<long>(std::floor(from / length));
  long last = static_cast<long>(std::floor(to / length));
  for (long k = first; k <= last && k - first < 1000; ++k)
    for (const auto& e : clip.events) {
      // With length 2, an event at 0.5 and a step from 1.8 to 4.6, k runs from 0 to 2 and gives
      // 0.5, 2.5 and 4.5; the last two fire.
      float at = static_cast<float>(k) * length + e.time;
      if (due(at) && e.action) e.action();
    }
}

GameObject* Animator::Target(const std::string& path) {
  if (path.empty()) return &gameObject();
  GameObject* o = &gameObject();
  size_t start = 0;
  while (o && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Goes down one level per part: "arm/hand" finds "arm", then "hand" under it. A missing part
    // yields null and ends the loop.
    o = o->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // A bare name may sit deeper than one level.
  if (!o && path.find('/') == std::string::npos) o = gameObject().FindInChildren(path);
  return o;
}

void Animator::Apply(const AnimationClip& clip, float clipTime) {
  if (!clip.frames.empty()) {
    if (SpriteRenderer* r = gameObject().Get<SpriteRenderer>()) {
      size_t n = clip.frames.size();
      size_t index =
          clip.length > 0 ? static_cast<size_t>(clipTime / clip.length * static_cast<float>(n)) : 0;
      // Four frames over 2 seconds at 1.5 give index 3. At exactly 2 the result is 4, which the
      // clamp turns into the last frame.
      r->SetSprite(clip.frames[std::min(index, n - 1)]);
    }
  }
  for (const auto& curve : clip.curves) {
    // Sample returns 0 for no keys, which would overwrite the property.
    if (curve.keys.empty()) continue;
    GameObject* target = Target(curve.path);
    if (!target) continue;
    float v = Sample(curve.keys, clipTime);
    Transform& t = target->transform();
    switch (curve.property) {
      case AnimatedProperty::LocalX: {
        // The other axes are read back, so separate X and Y curves can drive one object.
        Vector3 p = t.LocalPosition();
        t.SetLocalPosition({v, p.y, p.z});
        break;
      }
      case AnimatedProperty::LocalY: {
        Vector3 p = t.LocalPosition();
        t.SetLocalPosition({p.x, v, p.z});
        break;
      }
      case AnimatedProperty::LocalRotation:
        t.SetLocalRotation(v);
        break;
      case AnimatedProperty::ScaleX: {
        Vector3 s = t.LocalScale();
        t.SetLocalScale({v, s.y, s.z});
        break;
      }
      case AnimatedProperty::ScaleY: {
        Vector3 s = t.LocalScale();
        t.SetLocalScale({s.x, v, s.z});
        break;
      }
      case AnimatedProperty::Alpha:
        if (SpriteRenderer* r = target->Get<SpriteRenderer>()) r->SetAlpha(v);
        break;
    }
  }
}

}  // namespace engine
