#include "gameplay/wave_bests.h"

#include <gtest/gtest.h>

#include "engine/base/settings.h"

namespace {

using purrkin::WaveBest;
using purrkin::WaveBests;
using purrkin::WaveResult;

class WaveBestsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Settings::SetCurrent({}); }
};

TEST_F(WaveBestsTest, StarsFollowThePeakLoad) {
  struct Case {
    int peak, stars;
  } cases[] = {{0, 3},
               {WaveBests::kThreeStarPeak, 3},
               {WaveBests::kThreeStarPeak + 1, 2},
               {WaveBests::kTwoStarPeak, 2},
               {WaveBests::kTwoStarPeak + 1, 1},
               {30, 1}};
  for (const Case& c : cases) EXPECT_EQ(WaveBests::StarsFor(c.peak), c.stars) << c.peak;
  EXPECT_EQ(WaveBest{}.Stars(), 0) << "a wave never cleared has none";
}

// Each clear is compared with what is stored: a lower peak wins, the same peak wins only when
// sooner, and the time is kept in whole seconds.
TEST_F(WaveBestsTest, AClearIsKeptOnlyWhenItBeatsTheBest) {
  struct Case {
    const char* what;
    int peak;
    float seconds;
    bool best;
    int keptPeak, keptSeconds;
  } cases[] = {
      {"the first clear", 18, 61.4f, true, 18, 61},
      {"a higher peak, sooner", 19, 30, false, 18, 61},
      {"the same peak, later", 18, 70, false, 18, 61},
      {"the same peak, sooner", 18, 55.6f, true, 18, 56},
      {"a lower peak, later", 12, 90, true, 12, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WaveBests::Record({4, 30, c.peak, c.seconds}), c.best);
    WaveBest kept = WaveBests::Read(4);
    EXPECT_EQ(kept.peak, c.keptPeak);
    EXPECT_EQ(kept.seconds, c.keptSeconds);
  }
  EXPECT_FALSE(WaveBests::Read(3).Cleared()) << "each wave keeps its own";
}

// Values no clear could give (edited by hand, or a half-written pair) read as never cleared,
// and the next clear replaces them.
TEST_F(WaveBestsTest, StoredValuesNoClearCouldGiveReadAsNone) {
  struct Case {
    const char* what;
    int peak, seconds;
  } cases[] = {{"negative peak", -3, 40}, {"peak past every id", 100000, 40}, {"no time", 12, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Settings::Current().SetInt(WaveBests::PeakKey(7), c.peak);
    engine::Settings::Current().SetInt(WaveBests::SecondsKey(7), c.seconds);
    EXPECT_FALSE(WaveBests::Read(7).Cleared());
    EXPECT_TRUE(WaveBests::Record({7, 40, 25, 100}));
    EXPECT_EQ(WaveBests::Read(7).peak, 25);
  }
}

}  // namespace
