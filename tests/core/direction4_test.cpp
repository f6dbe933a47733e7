/*
 * Pins down how vectors become angles and angles become one of four directions, and how directions
 * turn, flip and convert back to vectors. FromVector2 depends on the angle convention tested
 * first, counter-clockwise from +x, so a change there moves the borders between directions too.
 * Most checks are tables with one row per input.
 */
#include "core/direction4.h"

#include <gtest/gtest.h>

#include "core/vector2_extension.h"
#include "engine/base/log.h"

namespace Vantrel {
namespace {

using engine::Vector2;

TEST(Vector2Extension, AngleIsCounterClockwiseFromXInDegrees) {
  struct Case {
    Vector2 v;
    float degrees;
  };
  // Angles are given as 0 to 360 and not as negative values, so (0, -1) is 270. The zero vector
  // has no direction and gives 0.
  const Case cases[] = {
      {{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180},  {{0, -1}, 270},
      {{0, 0}, 0}, {{1, 1}, 45}, {{-1, -1}, 225}, {{3, -3}, 315},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector2Extension::Angle(c.v), c.degrees, 1e-4f) << c.v.x << ", " << c.v.y;
  }
}

// The angle here is about -0.0000057 degrees. Floats just below 360 lie about 0.00003 apart, so
// adding 360 rounds to 360 exactly, and code using the angle must accept that value.
TEST(Vector2Extension, TinyNegativeAnglesRoundUpToAFullTurn) {
  // In single precision 360 minus a few millionths of a degree is 360 itself; the direction
  // lookup treats that as Right, as it does 0.
  float a = Vector2Extension::Angle({1, -1e-7f});
  EXPECT_GE(a, 359.9f);
  EXPECT_LE(a, 360.0f);
  EXPECT_EQ(Direction4Utils::FromVector2({1, -1e-7f}), Direction4::Right);
}

TEST(Direction4Utils, FromVector2SplitsTheCircleAtTheDiagonals) {
  struct Case {
    Vector2 v;
    Direction4 expected;
  };
  // Right covers the angles above 315 up to and including 45, and the other quarters follow in the
  // same way. The last rows sit about 0.03 degrees past a diagonal: (1, 1.001) is just over 45 and
  // already Up.
  const Case cases[] = {
      {{1, 0}, Direction4::Right},
      {{0, 1}, Direction4::Up},
      {{-1, 0}, Direction4::Left},
      {{0, -1}, Direction4::Down},
      // The diagonals belong to the quarter before them, counter-clockwise from +x.
      {{1, 1}, Direction4::Right},
      {{-1, 1}, Direction4::Up},
      {{-1, -1}, Direction4::Left},
      {{1, -1}, Direction4::Down},
      {{0, 0}, Direction4::Right},
      {{1, 1.001f}, Direction4::Up},
      {{1, -0.999f}, Direction4::Right},
      {{-0.999f, -1}, Direction4::Down},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Direction4Utils::FromVector2(c.v), c.expected) << c.v.x << ", " << c.v.y;
  }
}

TEST(Direction4Extensions, ConversionsFollowTheTable) {
  struct Case {
    Direction4 d;
    Vector2 unit;
    Direction4 opposite, clockwise, counterClockwise;
    bool horizontal;
  };
  // Clockwise runs Down, Left, Up, Right and back to Down.
  const Case cases[] = {
      {Direction4::Down, {0, -1}, Direction4::Up, Direction4::Left, Direction4::Right, false},
      {Direction4::Left, {-1, 0}, Direction4::Right, Direction4::Up, Direction4::Down, true},
      {Direction4::Right, {1, 0}, Direction4::Left, Direction4::Down, Direction4::Up, true},
      {Direction4::Up, {0, 1}, Direction4::Down, Direction4::Right, Direction4::Left, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.d));
    EXPECT_EQ(Direction4Extensions::ToVector2(c.d), c.unit);
    EXPECT_EQ(Direction4Extensions::Opposite(c.d), c.opposite);
    EXPECT_EQ(Direction4Extensions::Clockwise(c.d), c.clockwise);
    EXPECT_EQ(Direction4Extensions::CounterClockwise(c.d), c.counterClockwise);
    EXPECT_EQ(Direction4Extensions::IsHorizontal(c.d), c.horizontal);
    EXPECT_EQ(Direction4Extensions::IsVertical(c.d), !c.horizontal);
    // A turn each way undoes the other, and the direction agrees with its own vector.
    EXPECT_EQ(Direction4Extensions::Clockwise(Direction4Extensions::CounterClockwise(c.d)), c.d);
    EXPECT_EQ(Direction4Utils::FromVector2(c.unit), c.d);
  }
}

TEST(Direction4Extensions, ToVector2ScalesByLength) {
  EXPECT_EQ(Direction4Extensions::ToVector2(Direction4::Up, 2.5f), Vector2(0, 2.5f));
  // A negative length is not clamped but points the vector the other way.
  EXPECT_EQ(Direction4Extensions::ToVector2(Direction4::Up, -1.0f), Vector2(0, -1.0f));
  EXPECT_EQ(Direction4Extensions::ToVector2(Direction4::Left, 3.0f), Vector2(-3.0f, 0));
}

TEST(Direction4Extensions, OutOfRangeValuesLogAndFallBack) {
  const auto bad = static_cast<Direction4>(7);
  engine::LogCapture log;
  EXPECT_EQ(Direction4Extensions::Opposite(bad), Direction4::Down);
  EXPECT_EQ(Direction4Extensions::Clockwise(bad), Direction4::Down);
  EXPECT_EQ(Direction4Extensions::CounterClockwise(bad), Direction4::Down);
  EXPECT_EQ(Direction4Extensions::ToVector2(bad), Vector2(0, 0));
  // Both axis tests are false for such a value, so one cannot be taken as the negation of the
  // other.
  EXPECT_FALSE(Direction4Extensions::IsHorizontal(bad));
  EXPECT_FALSE(Direction4Extensions::IsVertical(bad));
  // Six calls were made but four lines are expected, so not every fallback is logged.
  EXPECT_EQ(log.Count("Unhandled enum value: 7"), 4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unhandled enum value: 7"));
}

}  // namespace
}  // namespace Vantrel
