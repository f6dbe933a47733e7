#pragma once
// Four-way directions for the platformer kit, with world y growing upwards, and their
// conversions. Out-of-range values log "Unhandled enum value: {0}" and give a safe default.

#include <cstdint>

#include "engine/base/math.h"

namespace Vantrel {

enum class Direction4 : int32_t { Down = 0, Left = 1, Right = 2, Up = 3 };

struct Direction4Extensions {
  static engine::Vector2 ToVector2(Direction4 d, float length = 1.0f);
  static Direction4 Opposite(Direction4 d);
  // A quarter turn clockwise (Down -> Left -> Up -> Right -> Down).
  static Direction4 Clockwise(Direction4 d);
  static Direction4 CounterClockwise(Direction4 d);
  static bool IsHorizontal(Direction4 d);
  static bool IsVertical(Direction4 d);
};

struct Direction4Utils {
  // The direction whose quarter of the circle holds the vector's angle: Right covers
  // (315, 360) and [0, 45], Up (45, 135], Left (135, 225], Down (225, 315].
  static Direction4 FromVector2(engine::Vector2 v);
};

}  // namespace Vantrel
