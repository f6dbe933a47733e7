#pragma once
// The clocks. Scaled game time follows the time scale (0 pauses it); real time does not.
// The frame loop advances them; the frame step is capped so a stall does not explode physics.
// Inside a fixed step, DeltaTime() reads the fixed step.

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
  double gameTime = 0;
  double realTime = 0;
  double levelLoadTime = 0;
  float deltaTime = 0;
  float realDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};
}  // namespace detail

class Time {
 public:
  static float GameTime() { return static_cast<float>(_s.gameTime); }
  static double GameTimeDouble() { return _s.gameTime; }
  static float DeltaTime() { return _s.inFixedStep ? _s.fixedDeltaTime : _s.deltaTime; }
  static float RealTime() { return static_cast<float>(_s.realTime); }
  static double RealTimeDouble() { return _s.realTime; }
  static float RealDeltaTime() { return _s.realDeltaTime; }
  static float FixedDeltaTime() { return _s.fixedDeltaTime; }
  static void SetFixedDeltaTime(float dt) { _s.fixedDeltaTime = dt > 0 ? dt : _s.fixedDeltaTime; }
  static float TimeScale() { return _s.timeScale; }
  static void SetTimeScale(float scale) { _s.timeScale = scale < 0 ? 0 : scale; }
  static float TimeSinceLevelLoad() { return static_cast<float>(_s.gameTime - _s.levelLoadTime); }
  static uint64_t FrameCount() { return _s.frameCount; }
  static float MaximumDeltaTime() { return _s.maximumDeltaTime; }
  static bool InFixedStep() { return _s.inFixedStep; }

  // Driven by the frame loop.
  static void Reset();
  // Starts a frame that took realDt seconds; returns the scaled step.
  static float BeginFrame(float realDt);
  static void SetInFixedStep(bool inFixed) { _s.inFixedStep = inFixed; }
  static void MarkLevelLoaded() { _s.levelLoadTime = _s.gameTime; }

 private:
  static inline detail::TimeState _s;
};

}  // namespace engine
