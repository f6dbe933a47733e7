#pragma once
// The clocks. Scaled game time follows the time scale (0 pauses it); real time does not.
// The frame loop advances them; the frame step is capped so a stall does not explode physics.
// Inside a fixed step, DeltaTime() reads the fixed step. Each World keeps its own clocks; these
// read and set the current world's (with no world, they read zero and keep nothing).

#include <cstdint>

namespace engine {

namespace detail {
// Kept by each World.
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
  float fixedStepFraction = 0;
};
}  // namespace detail

class Time {
 public:
  static float GameTime() { return static_cast<float>(S().gameTime); }
  static double GameTimeDouble() { return S().gameTime; }
  static float DeltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
  static float RealTime() { return static_cast<float>(S().realTime); }
  static double RealTimeDouble() { return S().realTime; }
  static float RealDeltaTime() { return S().realDeltaTime; }
  static float FixedDeltaTime() { return S().fixedDeltaTime; }
  static void SetFixedDeltaTime(float dt) { S().fixedDeltaTime = dt > 0 ? dt : S().fixedDeltaTime; }
  static float TimeScale() { return S().timeScale; }
  static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
  static float TimeSinceLevelLoad() { return static_cast<float>(S().gameTime - S().levelLoadTime); }
  static uint64_t FrameCount() { return S().frameCount; }
  static float MaximumDeltaTime() { return S().maximumDeltaTime; }
  static bool InFixedStep() { return S().inFixedStep; }
  // How far the frame's time has run into the next fixed step, 0 to 1: what a drawing that
  // moves in fixed steps interpolates by to move every frame.
  static float FixedStepFraction() { return S().fixedStepFraction; }
  static void SetFixedStepFraction(float f) { S().fixedStepFraction = f < 0 ? 0 : (f > 1 ? 1 : f); }

  // Driven by the frame loop.
  // Starts a frame that took realDt seconds; returns the scaled step.
  static float BeginFrame(float realDt);
  static void SetInFixedStep(bool inFixed) { S().inFixedStep = inFixed; }
  static void MarkLevelLoaded() { S().levelLoadTime = S().gameTime; }

 private:
  static detail::TimeState& S();
};

}  // namespace engine
