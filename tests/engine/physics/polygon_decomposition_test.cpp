/*
 * Checks how outlines are cleaned and cut into convex pieces. Helpers build arcs, stars and
 * reversed copies, and one parameterised test holds every shape in the table to the same rules:
 * convex, counter-clockwise pieces of at most eight corners whose areas add up to the outline's.
 * Separate tests cover small and many-cornered convex paths, paths without area, and the cleaning
 * step alone.
 */
#include "engine/physics/detail/polygon_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using engine::detail::CleanPath;
using engine::detail::DecomposeConvex;
using engine::detail::IsConvex;
using engine::detail::SignedArea2;

namespace {

using Path = std::vector<Vector2>;

// A thick arc from `from` to `to` degrees (counter-clockwise), like the washer's wall.
Path Arc(float inner, float outer, float from, float to, int segments) {
  // Walks the outer edge forwards and the inner edge back, so the points form one closed outline
  // without crossing itself. Both ends are included, giving 2 * (segments + 1) points: 50 for 24
  // segments.
  Path path;
  for (int i = 0; i <= segments; ++i) {
    float a = (from + (to - from) * i / segments) * kDeg2Rad;
    path.push_back({outer * std::cos(a), outer * std::sin(a)});
  }
  for (int i = segments; i >= 0; --i) {
    float a = (from + (to - from) * i / segments) * kDeg2Rad;
    path.push_back({inner * std::cos(a), inner * std::sin(a)});
  }
  return path;
}

Path Star(int points, float inner, float outer) {
  Path path;
  for (int i = 0; i < points * 2; ++i) {
    // Even points take the outer radius and odd ones the inner. With equal radii the star becomes
    // a regular polygon: Star(4, 100, 100) is an octagon.
    float r = i % 2 ? inner : outer, a = kPi * i / points;
    path.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return path;
}

Path Reversed(Path p) {
  return Path(p.rbegin(), p.rend());
}

struct Shape {
  const char* name;
  Path path;
  bool concave;
};

// GoogleTest finds this overload through Shape's namespace and prints the name in place of the raw
// bytes.
void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

class DecomposeShapes : public ::testing::TestWithParam<Shape> {};

}  // namespace

TEST_P(DecomposeShapes, PiecesAreConvexSmallCounterClockwiseAndCoverTheArea) {
  const Shape& shape = GetParam();
  auto pieces = DecomposeConvex(shape.path, 8, 0.5f);
  ASSERT_FALSE(pieces.empty());
  float total = 0;
  for (const auto& piece : pieces) {
    EXPECT_LE(piece.size(), 8u);
    EXPECT_TRUE(IsConvex(piece));
    EXPECT_GT(SignedArea2(piece), 0);
    total += SignedArea2(piece);
  }
  // SignedArea2 is twice the area and negative for clockwise outlines, hence the absolute value.
  // Both sides of the comparison stay doubled, so no halving is needed.
  float area = std::fabs(SignedArea2(shape.path));
  EXPECT_NEAR(total, area, area * 1e-4f);
  if (shape.concave) {
    EXPECT_GT(pieces.size(), 1u);
  }
}

// The last argument turns each shape's name into part of the test name, so names must be unique
// and free of spaces. WasherWall runs from 110 to 430 degrees, leaving a 40 degree opening at the
// top.
INSTANTIATE_TEST_SUITE_P(
    Polygons, DecomposeShapes,
    ::testing::Values(
        Shape{"Square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        Shape{"ClockwiseSquare", Reversed({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), false},
        Shape{"Octagon", Star(4, 100, 100), false},
        Shape{"UShape",
              {{0, 0}, {300, 0}, {300, 200}, {260, 200}, {260, 40}, {40, 40}, {40, 200}, {0, 200}},
              true},
        Shape{"Bowl", Arc(300, 330, 200, 340, 24), true},
        Shape{"ClockwiseBowl", Reversed(Arc(300, 330, 200, 340, 24)), true},
        Shape{"WasherWall", Arc(300, 330, 110, 430, 64), true},
        Shape{"Star", Star(5, 40, 100), true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DecomposeConvex, ASmallConvexPathStaysOnePiece) {
  Path hexagon;
  for (int i = 0; i < 6; ++i) hexagon.push_back(Vector2{50, 0}.Rotated(60.0f * i));
  auto pieces = DecomposeConvex(hexagon);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), 6u);
}

TEST(DecomposeConvex, AConvexPathOfManyPointsIsSplitToEightCorners) {
  Path circle;
  for (int i = 0; i < 20; ++i) circle.push_back(Vector2{100, 0}.Rotated(18.0f * i));
  auto pieces = DecomposeConvex(circle);
  EXPECT_GT(pieces.size(), 1u);
  for (const auto& piece : pieces) EXPECT_LE(piece.size(), 8u);
}

TEST(DecomposeConvex, PathsWithoutAreaGiveNoPieces) {
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {10, 0}, {20, 0}}).empty());
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {10, 0}}).empty());
  // A real triangle, but with legs of only 0.1; it must count as having no area.
  EXPECT_TRUE(DecomposeConvex({{5, 5}, {5.1f, 5}, {5, 5.1f}}).empty());
}

TEST(CleanPath, DropsRepeatsAndStraightCornersAndWindsCounterClockwise) {
  // Clockwise square of side 10 with two near repeats, (10, 10.1) and (0, 0.2), and two points on
  // straight edges, (10, 5) and (5, 0). Four corners remain, with a doubled area of 200.
  Path messy{{0, 10}, {10, 10}, {10, 10.1f}, {10, 5}, {10, 0}, {5, 0}, {0, 0}, {0, 0.2f}};
  Path clean = CleanPath(messy, 0.5f);
  ASSERT_EQ(clean.size(), 4u);
  EXPECT_GT(SignedArea2(clean), 0);
  EXPECT_NEAR(SignedArea2(clean), 200, 1);
}
