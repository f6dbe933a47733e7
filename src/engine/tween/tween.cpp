#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/guard.h"
#include "engine/base/math.h"
#include "engine/scene/world.h"

namespace engine {

// The Back eases leave the 0 to 1 range: OutBack at t = 0.5 gives about 1.088 and InBack about
// -0.088, so setters must accept values beyond both ends.
float Evaluate(Ease ease, float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
  }
  return t;
}

Tween& Tween::SetLink(const Object* object) {
  _linked = true;
  // A null object still counts as linked, so the tween is dead at once and never calls its setter
  // or completion action.
  _link = object ? object->Token() : nullptr;
  return *this;
}

namespace {

// The tweens of one world, and finished ones kept for the next, so that a tween started in play
// (a fade, a delayed call) takes no new memory once as many have run at once before.
struct TweenList final : WorldService {
  // Room for what a busy screen runs at once (a lesson going as the next comes, a stream of
  // blobs fading), made with the world.
  static constexpr size_t kReady = 48;
  TweenList() {
    all.reserve(kReady);
    spare.reserve(kReady);
    for (size_t i = 0; i < kReady; ++i) spare.push_back(std::make_unique<Tween>());
  }
  std::vector<std::unique_ptr<Tween>> all;
  std::vector<std::unique_ptr<Tween>> spare;
};

TweenList* CurrentList() {
  return World::HasCurrent() ? &World::Current().Service<TweenList>() : nullptr;
}

// A tween's getter, setter and completion action are game code: one that throws is logged, and
// its tween dies rather than throw again every frame.
template <typename Fn>
void Call(Tween& t, bool& dead, const char* what, Fn&& fn) {
  auto owner = [&t] {
    std::string name = t.IsCall() ? "DelayedCall" : "Tween";
    return t.Id() != 0 ? name + " " + std::to_string(t.Id()) : name;
  };
  if (!Guarded(owner, what, std::forward<Fn>(fn))) dead = true;
}

}  // namespace

std::vector<std::unique_ptr<Tween>>& Tweens::All() {
  if (TweenList* list = CurrentList()) return list->all;
  // No world, no tweens: what is made here is dropped at the next call.
  static std::vector<std::unique_ptr<Tween>> none;
  none.clear();
  return none;
}

std::unique_ptr<Tween> Tweens::Fresh() {
  TweenList* list = CurrentList();
  if (!list || list->spare.empty()) return std::make_unique<Tween>();
  std::unique_ptr<Tween> t = std::move(list->spare.back());
  list->spare.pop_back();
  return t;
}

Tween& Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration) {
  auto t = Fresh();
  t->_getter = std::move(getter);
  t->_setter = std::move(setter);
  t->_end = end;
  t->_duration = duration;
  auto& all = All();
  all.push_back(std::move(t));
  return *all.back();
}

Tween& Tweens::DelayedCall(float seconds, std::function<void()> action) {
  auto t = Fresh();
  t->_isCall = true;
  t->_delay = seconds;
  t->_onComplete = std::move(action);
  auto& all = All();
  all.push_back(std::move(t));
  return *all.back();
}

void Tweens::Complete(Tween& t) {
  if (t._dead) return;
  t._dead = true;
  if (!t._isCall && t._setter) {
    // A yoyo played an even number of times ends back at its start.
    bool atStart = t._yoyo && t._loops > 0 && t._loops % 2 == 0;
    if (!t._started && t._getter) Call(t, t._dead, "getter", [&] { t._start = t._getter(); });
    Call(t, t._dead, "setter", [&] { t._setter(atStart ? t._start : t._end); });
  }
  if (t._onComplete) Call(t, t._dead, "OnComplete", t._onComplete);
}

int Tweens::Kill(int id, bool complete) {
  int killed = 0;
  // Completion actions may start new tweens; walk a fixed count.
  auto& all = All();
  for (size_t i = 0; i < all.size(); ++i) {
    Tween& t = *all[i];
    if (!t.IsAlive() || t._id != id) continue;
    ++killed;
    if (complete)
      Complete(t);
    else
      t._dead = true;
  }
  return killed;
}

int Tweens::NewId() {
  static int next = 0;
  if (++next <= 0) next = 1;
  return next;
}

bool Tweens::IsTweening(int id) {
  for (auto& t : All())
    if (t->IsAlive() && t->_id == id) return true;
  return false;
}

bool Tweens::Advance(Tween& t, float dt) {
  if (t.LinkGone()) return false;
  if (t._delay > 0) {
    t._delay -= dt;
    if (t._delay > 0) return true;
    dt = -t._delay;
    t._delay = 0;
  }
  if (t._isCall) {
    Complete(t);
    return false;
  }
  bool failed = false;
  if (!t._started) {
    t._started = true;
    Call(t, failed, "getter", [&] { t._start = t._getter(); });
    if (failed) return false;
  }
  t._elapsed += dt;
  while (true) {
    bool backwards = t._yoyo && (t._loopsDone % 2 == 1);
    float progress = t._duration > 0 ? std::min(t._elapsed / t._duration, 1.0f) : 1.0f;
    float eased = Evaluate(t._ease, backwards ? 1 - progress : progress);
    Call(t, failed, "setter", [&] { t._setter(t._start + (t._end - t._start) * eased); });
    if (failed) return false;
    if (progress < 1) return true;
    ++t._loopsDone;
    if (t._loops >= 0 && t._loopsDone >= t._loops) {
      t._dead = true;
      if (t._onComplete) Call(t, t._dead, "OnComplete", t._onComplete);
      return false;
    }
    t._elapsed -= t._duration;
    if (t._duration <= 0) return true;  // an endless zero-length loop waits for the next frame
  }
}

void Tweens::Update(float scaledDt, float realDt) {
  auto& all = All();
  size_t count = all.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *all[i];
    if (t._dead) continue;
    if (!Advance(t, t._realTime ? realDt : scaledDt)) t._dead = true;
  }
  // The finished ones go to the spares, emptied (what their actions held is let go now); the
  // rest keep their order.
  TweenList* list = CurrentList();
  size_t kept = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i]->_dead) {
      if (kept != i) all[kept] = std::move(all[i]);
      ++kept;
      continue;
    }
    if (!list) continue;
    *all[i] = Tween();
    list->spare.push_back(std::move(all[i]));
  }
  all.resize(kept);
}

void Tweens::Clear() {
  All().clear();
}

size_t Tweens::Count() {
  size_t n = 0;
  for (auto& t : All())
    if (t->IsAlive()) ++n;
  return n;
}

}  // namespace engine
