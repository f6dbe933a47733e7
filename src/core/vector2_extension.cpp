#include "core/vector2_extension.h"

#include <cmath>

namespace Vantrel {

float Vector2Extension::Angle(engine::Vector2 v) {
  constexpr float kRadToDeg = 57.29578f;
  float degrees = std::atan2(v.y, v.x) * kRadToDeg;
  // fmod keeps the sign of the dividend; fold negative angles into [0, 360).
  float r = std::fmod(degrees, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

}  // namespace Vantrel
