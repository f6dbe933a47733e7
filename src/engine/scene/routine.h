#pragma once
// Timed sequences as C++20 coroutines. A function returning Routine may `co_await`:
//   NextFrame{}            resume in the next frame's routine phase
//   WaitSeconds{s}         resume once s seconds of scaled game time have passed (never at scale 0)
//   WaitRealSeconds{s}     the same on real time, so it runs while the game is paused
//   WaitEndOfFrame{}       resume after this frame has been drawn
//   WaitUntil{predicate}   resume in the first routine phase in which predicate() holds
//   another Routine        run it inside this one and go on when it ends
// Start one with Component::StartRoutine; it stops when its object is destroyed or deactivated.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>

namespace engine {

using RoutineId = uint64_t;
struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    Handle parent;
    // The fault that ended this routine; the awaiting routine rethrows it.
    std::exception_ptr fault;
    // The coroutine function itself (g++ builds the promise inside it), named in fault logs.
    const char* name;

    explicit promise_type(std::source_location where = std::source_location::current())
        : name(where.function_name()) {}
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  struct Awaiter {
    Handle child;
    bool await_ready() const { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    // A fault in the awaited routine goes on in its caller, as if the call had thrown.
    void await_resume() const {
      if (child && child.promise().fault) std::rethrow_exception(child.promise().fault);
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(_handle); }

  Awaiter operator co_await() const& { return Awaiter{_handle}; }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  Handle _handle;
};

enum class WaitKind : int { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;
  uint64_t frame = 0;
  std::function<bool()> predicate;
};

// The base of the awaitables: records what the running routine waits for.
struct WaitAwaitable {
  bool await_ready() const { return false; }
  void await_resume() const {}
  static void Record(Routine::Handle h, WaitState state);
};

struct NextFrame : WaitAwaitable {
  void await_suspend(Routine::Handle h) const;
};

struct WaitSeconds : WaitAwaitable {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
};

struct WaitRealSeconds : WaitAwaitable {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
};

struct WaitEndOfFrame : WaitAwaitable {
  void await_suspend(Routine::Handle h) const;
};

struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

}  // namespace engine
