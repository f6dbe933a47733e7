#pragma once
// Angles of 2D vectors, in degrees counter-clockwise from +x (world y grows upwards).

#include "engine/base/math.h"

namespace Vantrel {

struct Vector2Extension {
  // In [0, 360); the zero vector gives 0. Computed in single precision throughout, so that
  // diagonals such as (1, 1) land exactly on the 45-degree boundaries of Direction4Utils.
  static float Angle(engine::Vector2 v);
};

}  // namespace Vantrel
