/*
 * Draws many numbers from generators with fixed seeds and checks bounds, spread and repeatability.
 * The seeds make each run draw the same numbers, so the statistical checks do not fail by chance
 * now and then.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace engine {

TEST(Random, WholeRangeExcludesUpperBoundAndReachesEveryValue) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(1, 16);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 16);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 15u);
  // An empty or reversed range gives its lower argument.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, WholeRangeWiderThanHalfTheIntegersStaysInside) {
  Random random(3);
  // The width is 4000000000, more than an int can hold, so hi - lo in plain int would overflow.
  const int lo = -2000000000, hi = 2000000000;
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    int v = random.Range(lo, hi);
    ASSERT_GE(v, lo);
    ASSERT_LT(v, hi);
    negative |= v < 0;
    positive |= v > 0;
    int w = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(w, INT_MAX);
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, RealRangeStaysWithinBothEnds) {
  Random random(9);
  // Started at the wrong ends, so that the draws themselves must pull them apart.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = random.Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    lo = std::min(lo, random.Value());
    hi = std::max(hi, random.Value());
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

// Points fill the whole disc evenly: none outside, and each quarter of the area (inner disc of
// radius 1/2 against the ring, left half against right) gets its share.
TEST(Random, InsideUnitCircleCoversTheDiscEvenly) {
  Random r(7);
  int inner = 0, left = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    Vector2 p = r.InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    // Compares squares, so 0.25 stands for radius 1/2. A radius drawn evenly would put half the
    // points in here, not a quarter.
    inner += p.x * p.x + p.y * p.y <= 0.25f;
    left += p.x < 0;
  }
  EXPECT_NEAR(inner / double(n), 0.25, 0.02);
  EXPECT_NEAR(left / double(n), 0.5, 0.02);
}

TEST(Random, SameSeedGivesSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // One differing draw in the hundred is enough.
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
}

}  // namespace engine
