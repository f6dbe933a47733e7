#include "gameplay/washer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "play_scene_fixture.h"

using engine::Vector2;
using Path = std::vector<Vector2>;

namespace {

// Cross product of edges ab and bc: its sign gives the side the path bends to, and zero means
// straight on. (0,0), (1,0), (1,1) gives 1.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
  return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// Counts how often a ray from p towards +x crosses the path; an odd count means inside. A level
// edge fails the first test, which also keeps the division from being by zero.
bool InsideOutline(const Path& path, Vector2 p) {
  bool inside = false;
  for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
    Vector2 a = path[i], b = path[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// Projects p onto each edge, clamps to the edge's ends and keeps the shortest distance. An empty
// path gives INFINITY.
float DistanceToOutline(const Path& path, Vector2 p) {
  float best = INFINITY;
  for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
    Vector2 a = path[j], ab = path[i] - a;
    float t =
        std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
    Vector2 d = p - (a + ab * t);
    best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
  }
  return best;
}

struct WasherPart {
  const char* object;  // the collider's object in "MainScene"
};
void PrintTo(const WasherPart& part, std::ostream* os) {
  *os << part.object;
}

// The play scene's own wall and lid, cut as finely as the scene cuts them.
class WasherPieces : public PlaySceneTest, public testing::WithParamInterface<WasherPart> {
 protected:
  const purrkin::WasherCollider* washer = nullptr;
  void SetUp() override {
    PlaySceneTest::SetUp();
    engine::GameObject* object = app.world().Find(GetParam().object);
    ASSERT_NE(object, nullptr);
    washer = object->Get<purrkin::WasherCollider>();
    ASSERT_NE(washer, nullptr);
  }
};

}  // namespace

// The pieces are what Box2D gets: each convex and small enough for it, together exactly the
// outline's region, and none reaching across the bowl (a body inside would pair with it).
TEST_P(WasherPieces, CoverTheOutlineWithConvexPiecesThatStayBesideTheWall) {
  const purrkin::WasherCollider& w = *washer;
  Path outline = w.BuildPath();
  std::vector<Path> pieces = w.BuildPieces();
  ASSERT_EQ(pieces.size(), static_cast<size_t>(w._numEdges - 1));
  // An edge spanning an angle d of the circle (before the outline is stretched along x) has a
  // box whose corner comes as near the centre as R * sqrt(1 - sin d), where the edge runs
  // diagonally: the coarser the cut, the deeper the boxes reach.
  float span = (w._top ? w._openingAngle : 360 - w._openingAngle) / (w._numEdges - 1);
  float reach = w.Radius * std::sqrt(1 - std::sin(span * engine::kPi / 180)) - 0.5f;
  const float stretch = purrkin::WasherCollider::kWidthStretch;
  for (const Path& piece : pieces) {
    ASSERT_GE(piece.size(), 3u);
    ASSERT_LE(piece.size(), 8u);
    float sign = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
      float t = Turn(piece[i], piece[(i + 1) % piece.size()], piece[(i + 2) % piece.size()]);
      if (std::fabs(t) < 1e-3f) continue;
      if (sign == 0) sign = t;
      EXPECT_GT(t * sign, 0) << "a piece is not convex";
    }
    // The box's nearest point to the bowl's centre stays in the wall's first few units.
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vector2 p : piece) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vector2 nearest{std::clamp(0.f, lo.x, hi.x), std::clamp(0.f, lo.y, hi.y)};
    float x = nearest.x / (stretch * reach), y = nearest.y / reach;
    EXPECT_GE(x * x + y * y, 1) << "a piece's box reaches into the bowl at " << nearest.x << ", "
                                << nearest.y;
  }
  int checked = 0;
  for (float y = -640; y <= 640; y += 7.3f) {
    for (float x = -700; x <= 700; x += 7.3f) {
      Vector2 p{x, y};
      if (DistanceToOutline(outline, p) < 0.5f) continue;
      bool inPiece = std::any_of(pieces.begin(), pieces.end(), [&](const Path& piece) {
        return InsideOutline(piece, p) || DistanceToOutline(piece, p) < 0.05f;
      });
      ASSERT_EQ(InsideOutline(outline, p), inPiece) << "at " << x << ", " << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 30000);
}

INSTANTIATE_TEST_SUITE_P(WallAndLid, WasherPieces,
                         testing::Values(WasherPart{"WasherWall"}, WasherPart{"WasherLid"}),
                         [](const auto& part) { return std::string(part.param.object); });
