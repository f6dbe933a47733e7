#include "engine/physics/detail/polygon_decomposition.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Corners whose turn is below this sine are treated as straight.
constexpr float kStraight = 1e-4f;

float Turn(Vector2 prev, Vector2 cur, Vector2 next) {
  return Vector2::Cross(cur - prev, next - cur);
}

bool IsStraight(Vector2 prev, Vector2 cur, Vector2 next) {
  float scale = (cur - prev).Length() * (next - cur).Length();
  return std::fabs(Turn(prev, cur, next)) <= kStraight * scale;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Vector2::Cross(b - a, p - a) >= 0 && Vector2::Cross(c - b, p - b) >= 0 &&
         Vector2::Cross(a - c, p - c) >= 0;
}

using Piece = std::vector<int>;

// Joins two pieces across a shared edge when the union is convex and small enough.
bool TryMerge(const std::vector<Vector2>& pts, const Piece& p, const Piece& q, int maxVertices,
              Piece& out) {
  int np = static_cast<int>(p.size()), nq = static_cast<int>(q.size());
  for (int i = 0; i < np; ++i) {
    int a = p[i], b = p[(i + 1) % np];
    for (int j = 0; j < nq; ++j) {
      if (q[j] != b || q[(j + 1) % nq] != a) continue;
      Piece joined;
      joined.reserve(np + nq - 2);
      for (int k = 0; k < np; ++k) joined.push_back(p[(i + 1 + k) % np]);  // b ... a
      for (int k = 2; k < nq; ++k) joined.push_back(q[(j + k) % nq]);      // after a, before b
      // The shared corners may have become straight; they are not needed then.
      for (size_t k = 0; k < joined.size() && joined.size() > 3;) {
        size_t n = joined.size();
        Vector2 prev = pts[joined[(k + n - 1) % n]], cur = pts[joined[k]],
                next = pts[joined[(k + 1) % n]];
        if (IsStraight(prev, cur, next) && Vector2::Dot(cur - prev, next - cur) > 0)
          joined.erase(joined.begin() + static_cast<long>(k));
        else
          ++k;
      }
      if (static_cast<int>(joined.size()) > maxVertices) return false;
      size_t n = joined.size();
      for (size_t k = 0; k < n; ++k)
        if (Turn(pts[joined[(k + n - 1) % n]], pts[joined[k]], pts[joined[(k + 1) % n]]) <= 0)
          return false;
      out = std::move(joined);
      return true;
    }
  }
  return false;
}

}  // namespace

float SignedArea2(std::span<const Vector2> path) {
  float area = 0;
  for (size_t i = 0, n = path.size(); i < n; ++i)
    area += Vector2::Cross(path[i], path[(i + 1) % n]);
  return area;
}

std::vector<Vector2> CleanPath(const std::vector<Vector2>& path, float weld) {
  std::vector<Vector2> out;
  CleanPath(path, weld, out);
  return out;
}

void CleanPath(const std::vector<Vector2>& path, float weld, std::vector<Vector2>& out) {
  out.clear();
  out.reserve(path.size());
  float weld2 = weld * weld;
  for (Vector2 p : path)
    if (out.empty() || (p - out.back()).SqrLength() >= weld2) out.push_back(p);
  while (out.size() > 1 && (out.front() - out.back()).SqrLength() < weld2) out.pop_back();
  // Removing one straight corner can straighten its neighbour, so go until nothing changes.
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0, n = out.size(); i < n; ++i) {
      if (IsStraight(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) {
        out.erase(out.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
  if (out.size() < 3 || std::fabs(SignedArea2(out)) <= weld2) {
    out.clear();
    return;
  }
  if (SignedArea2(out) < 0) std::reverse(out.begin(), out.end());
}

bool IsConvex(const std::vector<Vector2>& ccw) {
  size_t n = ccw.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Turn(ccw[(i + n - 1) % n], ccw[i], ccw[(i + 1) % n]) <= 0) return false;
  return true;
}

std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& path, int maxVertices,
                                                  float weld) {
  std::vector<Vector2> pts = CleanPath(path, weld);
  if (pts.empty()) return {};
  maxVertices = std::max(maxVertices, 3);
  if (IsConvex(pts) && static_cast<int>(pts.size()) <= maxVertices) return {pts};

  // Ear clipping over the remaining corners, taking the fattest ear each time: slivers would
  // make poor pieces (a ring's wall then splits into quads rather than long fans).
  std::vector<int> ring(pts.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::vector<Piece> pieces;
  while (ring.size() > 3) {
    size_t m = ring.size();
    long ear = -1, sharpest = 0;
    float bestQuality = -1, bestTurn = -1e30f;
    for (size_t k = 0; k < m; ++k) {
      int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
      Vector2 a = pts[i0], b = pts[i1], c = pts[i2];
      float turn = Turn(a, b, c);
      if (turn > bestTurn) {
        bestTurn = turn;
        sharpest = static_cast<long>(k);
      }
      if (turn <= 0) continue;
      float quality = turn / ((b - a).SqrLength() + (c - b).SqrLength() + (a - c).SqrLength());
      if (quality <= bestQuality) continue;
      bool blocked = false;
      for (int j : ring) {
        if (j == i0 || j == i1 || j == i2) continue;
        if (InTriangle(pts[j], a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      ear = static_cast<long>(k);
      bestQuality = quality;
    }
    // A self-crossing path may have no clean ear: take the sharpest convex corner anyway.
    if (ear < 0) ear = sharpest;
    size_t k = static_cast<size_t>(ear);
    Piece tri{ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]};
    if (Turn(pts[tri[0]], pts[tri[1]], pts[tri[2]]) > 0) pieces.push_back(tri);
    ring.erase(ring.begin() + ear);
  }
  if (Turn(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > 0) pieces.push_back(ring);

  // Hertel-Mehlhorn: drop diagonals while the pieces stay convex and small.
  for (size_t p = 0; p < pieces.size(); ++p) {
    bool merged = true;
    while (merged) {
      merged = false;
      for (size_t q = p + 1; q < pieces.size(); ++q) {
        Piece joined;
        if (TryMerge(pts, pieces[p], pieces[q], maxVertices, joined)) {
          pieces[p] = std::move(joined);
          pieces.erase(pieces.begin() + static_cast<long>(q));
          merged = true;
          break;
        }
      }
    }
  }

  std::vector<std::vector<Vector2>> result;
  result.reserve(pieces.size());
  for (const Piece& piece : pieces) {
    std::vector<Vector2> poly;
    poly.reserve(piece.size());
    for (int i : piece) poly.push_back(pts[i]);
    result.push_back(std::move(poly));
  }
  return result;
}

}  // namespace engine::detail
