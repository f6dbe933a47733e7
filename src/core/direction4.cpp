/*
 * Maps the four directions to vectors, to their neighbours and back from a vector's angle. The
 * turning functions are plain tables in which Clockwise and CounterClockwise undo each other.
 * Their switches return for every enumerator, so only a number cast from outside the enumeration
 * reaches the logging fallback below them.
 */
#include "core/direction4.h"

#include "core/vector2_extension.h"
#include "engine/base/log.h"

namespace Vantrel {

namespace {

void LogUnhandled(Direction4 d) {
  engine::Log::Error("Unhandled enum value: {0}", static_cast<int32_t>(d));
}

}  // namespace

engine::Vector2 Direction4Extensions::ToVector2(Direction4 d, float length) {
  switch (d) {
    case Direction4::Down:
      return {0, -length};
    case Direction4::Left:
      return {-length, 0};
    case Direction4::Right:
      return {length, 0};
    case Direction4::Up:
      return {0, length};
  }
  // Reached only by out-of-range values; the zero vector means no movement, whatever the length.
  LogUnhandled(d);
  return {0, 0};
}

Direction4 Direction4Extensions::Opposite(Direction4 d) {
  switch (d) {
    case Direction4::Down:
      return Direction4::Up;
    case Direction4::Left:
      return Direction4::Right;
    case Direction4::Right:
      return Direction4::Left;
    case Direction4::Up:
      return Direction4::Down;
  }
  LogUnhandled(d);
  return Direction4::Down;
}

Direction4 Direction4Extensions::Clockwise(Direction4 d) {
  switch (d) {
    case Direction4::Down:
      return Direction4::Left;
    case Direction4::Left:
      return Direction4::Up;
    case Direction4::Right:
      return Direction4::Down;
    case Direction4::Up:
      return Direction4::Right;
  }
  LogUnhandled(d);
  return Direction4::Down;
}

Direction4 Direction4Extensions::CounterClockwise(Direction4 d) {
  switch (d) {
    case Direction4::Down:
      return Direction4::Right;
    case Direction4::Left:
      return Direction4::Down;
    case Direction4::Right:
      return Direction4::Up;
    case Direction4::Up:
      return Direction4::Left;
  }
  LogUnhandled(d);
  return Direction4::Down;
}

// An out-of-range value is neither horizontal nor vertical, and neither test logs it.
bool Direction4Extensions::IsHorizontal(Direction4 d) {
  return d == Direction4::Left || d == Direction4::Right;
}

bool Direction4Extensions::IsVertical(Direction4 d) {
  return d == Direction4::Down || d == Direction4::Up;
}

Direction4 Direction4Utils::FromVector2(engine::Vector2 v) {
  float a = Vector2Extension::Angle(v);
  // Right straddles the point where angles wrap, so it needs two ranges joined by "or". The later
  // tests rely on this one having gone first: 45 gives Right, 90 Up, 135 still Up, and 315 falls
  // through to Down.
  if (a > 315 || a <= 45) return Direction4::Right;
  if (a <= 135) return Direction4::Up;
  if (a <= 225) return Direction4::Left;
  return Direction4::Down;
}

}  // namespace Vantrel
