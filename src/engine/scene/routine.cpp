/*
 * Passes control between nested routines and records what a suspended one waits for. Awaiting a
 * routine links it to its parent and makes it the task's leaf; when it ends, the parent is the
 * leaf again. The wait awaitables store a WaitState in the task, which the scheduler tests before
 * it resumes the leaf.
 */
#include "engine/scene/routine.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    // Hand control back to the routine that awaited this one.
    if (p.task) p.task->leaf = p.parent;
    return p.parent;
  }
  // Only marks the task; the frame stays suspended here until the scheduler's Sweep destroys it.
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // A nested routine hands its fault to the routine that awaits it; the outermost one logs it
  // and the whole chain stops.
  if (task && !task->faultIn) task->faultIn = name;
  if (parent) {
    fault = std::current_exception();
    return;
  }
  std::string owner = task && task->owner ? task->owner->TypeName() : "no component";
  const char* where = task && task->faultIn ? task->faultIn : name;
  try {
    // Rethrows the exception still being handled, just to sort it by type and read its message.
    throw;
  } catch (const std::exception& e) {
    Log::Error("Exception in {0} routine {1}: {2}", owner, where, e.what());
  } catch (...) {
    Log::Error("Exception in {0} routine {1}", owner, where);
  }
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) {
  promise_type& c = child.promise();
  c.parent = parent;
  // Start sets the task only on the root, so a nested routine gets it here from its parent.
  c.task = parent.promise().task;
  if (c.task) c.task->leaf = child;
  return child;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

void WaitAwaitable::Record(Routine::Handle h, WaitState state) {
  if (RoutineTask* task = h.promise().task) task->wait = std::move(state);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  Record(h, {WaitKind::NextFrame, 0, Time::FrameCount(), {}});
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  // The deadline is absolute: 2 seconds awaited at game time 10 are over once the clock reads 12.
  Record(h, {WaitKind::ScaledSeconds, Time::GameTimeDouble() + seconds, Time::FrameCount(), {}});
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  Record(h, {WaitKind::RealSeconds, Time::RealTimeDouble() + seconds, Time::FrameCount(), {}});
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
  Record(h, {WaitKind::EndOfFrame, 0, Time::FrameCount(), {}});
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  WaitAwaitable::Record(h, {WaitKind::Until, 0, Time::FrameCount(), predicate});
}

}  // namespace engine
