#include "engine/app/app.h"

#include <cmath>

#include "engine/scene/application.h"
#include "engine/scene/input.h"
#include "engine/scene/input_tap.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"

namespace engine {

// The clocks, input, tweens and every engine system live in the world, so a new app starts
// from nothing.
App::App() {
  Application::ResetQuit();
  Application::ResetWindowState();
  _world = std::make_unique<World>();
}

App::~App() {
  _world.reset();
}

bool App::Boot() {
  return LoadScene(SceneManager::FirstScene());
}

bool App::LoadScene(const std::string& name) {
  World::CurrentScope current(*_world);
  return _world->LoadNow(name);
}

void App::Frame(float realDt) {
  World& w = *_world;
  // Another app's world may be current: this frame, and every static door it reaches, is ours.
  World::CurrentScope current(w);
  InputTap* tap = InputTap::Current();
  if (tap) tap->FrameBegins(realDt);
  w.BeginFrame();
  Input::BeginFrame();
  float dt = Time::BeginFrame(realDt);
  w.ForEachSystem("BeginFrame", [](EngineSystem& s) { s.BeginFrame(Time::RealDeltaTime()); });
  w.StartPending();

  // Fixed steps catch up with scaled time; a tiny tolerance keeps 0.02 steps from drifting.
  float fixedDt = Time::FixedDeltaTime();
  _accumulator += dt;
  _lastFixedSteps = 0;
  while (_accumulator >= fixedDt - 1e-6) {
    Time::SetInFixedStep(true);
    w.FixedUpdate();
    w.ForEachSystem("FixedStep", [fixedDt](EngineSystem& s) { s.FixedStep(fixedDt); });
    Time::SetInFixedStep(false);
    _accumulator -= fixedDt;
    ++_lastFixedSteps;
  }
  Time::SetFixedStepFraction(float(_accumulator / fixedDt));

  w.ForEachSystem("DispatchPointers", [](EngineSystem& s) { s.DispatchPointers(); });
  Input::ClearPointerEvents();  // whatever no router took
  w.Update();
  w.RunRoutines();
  Tweens::Update(dt, Time::RealDeltaTime());
  w.LateUpdate();
  w.ForEachSystem("Render", [](EngineSystem& s) { s.Render(); });
  w.RunEndOfFrameRoutines();
  w.EndFrame();
  // The tap may have gone inside the frame (the run's journal closed).
  if (tap && tap == InputTap::Current()) tap->FrameEnds();
}

void App::RunFrames(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) Frame(frameTime);
}

void App::RunSeconds(float seconds, float frameTime) {
  const detail::TimeState& clocks = _world->Clocks();
  double end = clocks.realTime + seconds - 1e-9;
  while (clocks.realTime < end) Frame(frameTime);
}

}  // namespace engine
