#pragma once
// Runs the started routines between frames. Owned by the World; reached through
// Component::StartRoutine.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace engine {

class Component;

struct RoutineTask {
  RoutineId id = 0;
  Routine::Handle root;  // owned: destroying it frees every nested frame too
  Routine::Handle leaf;  // the innermost routine, the one to resume
  WaitState wait;
  Component* owner = nullptr;
  const char* faultIn = nullptr;  // the innermost routine that threw, for the log
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  void StopAllOn(const class GameObject* object);
  void StopEverything();

  // Resumes every routine whose wait is over (all but end-of-frame waits).
  void Tick();
  // Resumes the routines waiting for the end of this frame.
  void TickEndOfFrame();

  size_t Count() const { return _tasks.size(); }

 private:
  static bool WaitIsOver(const WaitState& wait, uint64_t frame);
  // Resumes, once, every routine that was there before the pass and whose wait `ready` says is
  // over.
  void Pass(const std::function<bool(const WaitState&)>& ready);
  void Resume(RoutineTask& task);
  void Sweep();

  std::vector<std::unique_ptr<RoutineTask>> _tasks;
  RoutineId _nextId = 1;
  int _passes = 0;  // Tick or TickEndOfFrame is walking _tasks
};

}  // namespace engine
