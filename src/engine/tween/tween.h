#pragma once
// Tweens animate one float from its current value to a target over a duration, through a
// getter/setter pair, so any value (a UI alpha, an anchored y, a sprite alpha, a world x) is a
// one-liner. Delayed calls run an action later. Both run on scaled game time unless set to real
// time, so the pause freezes them. A tween linked to an object dies with it. Each World keeps
// its own tweens; these work on the current world's.
//
//   Tweens::To([&] { return group.Alpha(); }, [&](float a) { group.SetAlpha(a); }, 1, 0.3f)
//       .SetEase(Ease::OutBack).OnComplete([] { ... });
//
// The returned reference is for chaining at creation only; later, reach the tween by its id.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

enum class Ease : int { Linear = 0, OutBack = 1, InBack = 2, InOutSine = 3 };

float Evaluate(Ease ease, float t);

class Tween {
 public:
  Tween& SetEase(Ease ease) {
    _ease = ease;
    return *this;
  }
  // loops: how many times to play (-1 for ever); yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, bool yoyo = true) {
    _loops = loops;
    _yoyo = yoyo;
    return *this;
  }
  Tween& OnComplete(std::function<void()> action) {
    _onComplete = std::move(action);
    return *this;
  }
  Tween& SetDelay(float seconds) {
    _delay = seconds;
    return *this;
  }
  Tween& SetRealTime(bool realTime = true) {
    _realTime = realTime;
    return *this;
  }
  Tween& SetId(int id) {
    _id = id;
    return *this;
  }
  Tween& SetLink(const Object* object);

  int Id() const { return _id; }
  // A delayed call rather than a tween of a value.
  bool IsCall() const { return _isCall; }
  bool IsAlive() const { return !_dead && !LinkGone(); }

 private:
  friend class Tweens;

  bool LinkGone() const { return _linked && (!_link || !_link->alive); }

  std::function<float()> _getter;
  std::function<void(float)> _setter;
  std::function<void()> _onComplete;
  std::shared_ptr<AliveToken> _link;
  bool _linked = false;
  float _start = 0, _end = 0, _duration = 0, _delay = 0, _elapsed = 0;
  int _loops = 1, _loopsDone = 0, _id = 0;
  Ease _ease = Ease::Linear;
  bool _yoyo = true, _realTime = false, _started = false, _dead = false, _isCall = false;
};

class Tweens {
 public:
  static Tween& To(std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration);
  static Tween& DelayedCall(float seconds, std::function<void()> action);
  // Kills every tween with the id; with complete, each first jumps to its end and runs its
  // completion action. Returns how many were killed.
  static int Kill(int id, bool complete = false);
  static bool IsTweening(int id);
  // A fresh id, never 0 (the id of every tween nobody named), for SetId and a later Kill.
  static int NewId();
  // Called once a frame by the frame loop.
  static void Update(float scaledDt, float realDt);
  static void Clear();
  static size_t Count();

 private:
  static bool Advance(Tween& t, float dt);
  static void Complete(Tween& t);
  static std::vector<std::unique_ptr<Tween>>& All();
  // A cleared tween: a spare one when there is one.
  static std::unique_ptr<Tween> Fresh();
};

}  // namespace engine
