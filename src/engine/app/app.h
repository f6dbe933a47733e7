#pragma once
// The frame loop. One App owns the World; the SDL back end and the headless driver both call
// Frame() once per frame with the real time that passed. Order within a frame:
//   input -> OnStart of new components -> fixed steps (OnFixedUpdate, physics, triggers)
//   -> pointer dispatch -> OnUpdate -> routines -> tweens and delayed calls -> OnLateUpdate
//   -> render -> end-of-frame routines -> deferred destruction and scene load.

#include <memory>
#include <string>

#include "engine/scene/world.h"

namespace engine {

class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  World& world() { return *_world; }

  // Loads the first scene of the build.
  bool Boot();
  bool LoadScene(const std::string& name);

  void Frame(float realDt);
  // The headless driver: n frames of a fixed frame time.
  void RunFrames(int frames, float frameTime = 1.0f / 60.0f);
  // Frames of a fixed frame time until `seconds` of real time have passed.
  void RunSeconds(float seconds, float frameTime = 1.0f / 60.0f);
  // Number of fixed steps the last frame ran.
  int LastFixedSteps() const { return _lastFixedSteps; }

 private:
  std::unique_ptr<World> _world;
  double _accumulator = 0;
  int _lastFixedSteps = 0;
};

}  // namespace engine
