/*
 * Forwards template creation to the engine's resources and wraps remainders into the non-negative
 * range.
 */
#include "core/utils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Vantrel {

engine::GameObject* Utils::InstantiateTemplate(const std::string& path) {
  return engine::Resources::Instantiate(path);
}

float Utils::ModPositive(float value, float mod) {
  float m = std::fabs(mod);
  float r = std::fmod(value, m);
  // fmod follows the dividend's sign: for (-7.5, 2) r is -1.5 and the result 0.5.
  return r < 0 ? r + m : r;
}

int Utils::ModPositiveInt(int value, int mod) {
  // 64-bit so that |INT_MIN| does not overflow.
  int64_t m = std::llabs(static_cast<int64_t>(mod));
  // Integer % by zero is undefined.
  if (m == 0) return 0;
  int64_t r = static_cast<int64_t>(value) % m;
  return static_cast<int>(r < 0 ? r + m : r);
}

}  // namespace Vantrel
