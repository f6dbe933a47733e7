#pragma once
// A small seedable random source. Whole-number ranges include the lower bound and exclude the
// upper one; real ranges include both ends; Value() is uniform in [0, 1].
// The generator is our own (xoshiro128**), so a seed gives the same run on every platform.

#include <array>
#include <cstdint>

#include "engine/base/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextU32();
  // [min, max) for whole numbers; min when max <= min.
  int Range(int min, int max);
  // [min, max] for reals.
  float Range(float min, float max);
  float Value();
  // A point uniformly distributed over the disc of radius 1 (edge included).
  Vector2 InsideUnitCircle();

  // The generator's whole state, to carry a run's random choices over exactly (the journal).
  std::array<uint32_t, 4> GetState() const { return {_s[0], _s[1], _s[2], _s[3]}; }
  void SetState(const std::array<uint32_t, 4>& s) {
    for (int i = 0; i < 4; ++i) _s[i] = s[i];
  }

  // The process-wide source that the game's random choices use.
  static Random& Global();
  static void InitState(uint64_t seed) { Global().Seed(seed); }
  static int RangeInt(int min, int max) { return Global().Range(min, max); }
  static float RangeFloat(float min, float max) { return Global().Range(min, max); }
  static float GlobalValue() { return Global().Value(); }
  static Vector2 GlobalInsideUnitCircle() { return Global().InsideUnitCircle(); }

 private:
  uint32_t _s[4];
};

}  // namespace engine
