/*
 * Holds the started routines and resumes each one's leaf when its wait is over. Start runs a
 * routine at once up to its first wait; later resumes come from Tick and TickEndOfFrame through
 * Pass. Stopping sets a flag and leaves the freeing to Sweep, which spares running tasks and does
 * nothing until a pass has ended.
 */
#include "engine/scene/routine_scheduler.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  StopEverything();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  auto task = std::make_unique<RoutineTask>();
  task->id = _nextId++;
  task->root = routine.Release();
  task->leaf = task->root;
  task->owner = owner;
  task->root.promise().task = task.get();
  RoutineTask& ref = *task;
  _tasks.push_back(std::move(task));
  // Copied now, because the Sweep below may free the task.
  RoutineId id = ref.id;
  Resume(ref);
  if (ref.finished || ref.stopped) Sweep();
  return id;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.running = true;
  // Cleared before resuming, because the routine's next co_await writes its new wait here;
  // clearing afterwards would lose it.
  task.wait = {};
  task.leaf.resume();
  task.running = false;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& t : _tasks)
    if (t->id == id) t->stopped = true;
  Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& t : _tasks)
    if (t->owner == owner) t->stopped = true;
  Sweep();
}

void RoutineScheduler::StopAllOn(const GameObject* object) {
  for (auto& t : _tasks)
    if (t->owner && &t->owner->gameObject() == object) t->stopped = true;
  Sweep();
}

void RoutineScheduler::StopEverything() {
  for (auto& t : _tasks) t->stopped = true;
  Sweep();
}

bool RoutineScheduler::WaitIsOver(const WaitState& wait, uint64_t frame) {
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::NextFrame:
      // A wait recorded in frame 7 is not over in frame 7, however often Tick runs, but is in
      // frame 8.
      return frame > wait.frame;
    case WaitKind::ScaledSeconds:
      return Time::GameTimeDouble() >= wait.until;
    case WaitKind::RealSeconds:
      return Time::RealTimeDouble() >= wait.until;
    case WaitKind::Until:
      return wait.predicate && wait.predicate();
  }
  return false;
}

void RoutineScheduler::Tick() {
  const uint64_t frame = Time::FrameCount();
  Pass([frame](const WaitState& wait) { return WaitIsOver(wait, frame); });
}

void RoutineScheduler::TickEndOfFrame() {
  const uint64_t frame = Time::FrameCount();
  Pass([frame](const WaitState& wait) {
    // A wait recorded in frame 7 already ends in frame 7's own end-of-frame pass.
    return wait.kind == WaitKind::EndOfFrame && wait.frame <= frame;
  });
}

void RoutineScheduler::Pass(const std::function<bool(const WaitState&)>& ready) {
  // Routines started during this pass wait for the next one.
  ++_passes;
  // Sweep frees nothing during a pass, so the list can only grow and indexes below count stay
  // valid.
  const size_t count = _tasks.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& t = *_tasks[i];
    if (t.finished || t.stopped || t.running) continue;
    if (ready(t.wait)) Resume(t);
  }
  --_passes;
  Sweep();
}

void RoutineScheduler::Sweep() {
  // A pass walks the list by index, so stops asked for during it wait for its own sweep.
  if (_passes > 0) return;
  // A routine cannot free its own frame while it runs; it goes on the next sweep.
  std::vector<std::unique_ptr<RoutineTask>> dead;
  auto keep = std::stable_partition(_tasks.begin(), _tasks.end(), [](const auto& t) {
    return !((t->finished || t->stopped) && !t->running);
  });
  // Dead tasks leave the list before their frames are destroyed, so destructors of a routine's
  // locals that call back here find it consistent.
  for (auto it = keep; it != _tasks.end(); ++it) dead.push_back(std::move(*it));
  _tasks.erase(keep, _tasks.end());
  for (auto& t : dead) {
    if (t->root) t->root.destroy();
  }
}

}  // namespace engine
