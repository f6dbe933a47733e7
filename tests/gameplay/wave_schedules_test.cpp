/*
 * Pins the spawn lists of the ten waves, each entry a time paired with a dirt level. A table fixes
 * every wave's length and ends, a sweep checks order and dirt levels throughout, and closer tests
 * follow the inner grouping of waves 5, 8 and 9. The last tests cover indexes out of range and the
 * independence of returned lists. Times are compared exactly, so a schedule built by repeated
 * addition could fail on rounding.
 */
#include "gameplay/wave_schedules.h"

#include <gtest/gtest.h>

namespace {

using purrkin::GetLevelPurrkins;
using purrkin::PurrkinSpawn;

// What is expected of one wave: its length and its first and last spawn, as time and dirt.
struct WaveShape {
  int index;
  size_t count;
  PurrkinSpawn first, last;
};

constexpr WaveShape kShapes[] = {
    {0, 10, {0.0f, 0.75f}, {4.5f, 0.75f}}, {1, 12, {0.0f, 0.75f}, {5.5f, 0.75f}},
    {2, 15, {0.0f, 1.0f}, {2.8f, 1.0f}},   {3, 20, {0.0f, 1.0f}, {18.5f, 1.0f}},
    {4, 25, {0.0f, 0.75f}, {2.4f, 0.75f}}, {5, 30, {0.0f, 1.0f}, {29.9f, 1.0f}},
    {6, 10, {0.0f, 2.0f}, {4.5f, 2.0f}},   {7, 40, {0.0f, 1.0f}, {34.5f, 1.0f}},
    {8, 50, {0.0f, 2.0f}, {48.8f, 1.0f}},  {9, 62, {0.0f, 2.0f}, {74.0f, 1.0f}},
};

TEST(WaveSchedules, EachWaveHasItsCountAndEnds) {
  for (const WaveShape& s : kShapes) {
    SCOPED_TRACE(s.index);
    auto wave = GetLevelPurrkins(s.index);
    // A wrong size stops the test here, before front() and back() could be called on an empty
    // list.
    ASSERT_EQ(wave.size(), s.count);
    EXPECT_EQ(wave.front(), s.first);
    EXPECT_EQ(wave.back(), s.last);
  }
}

// The sum of the counts in kShapes: 10 + 12 + 15 + 20 + 25 + 30 + 10 + 40 + 50 + 62.
TEST(WaveSchedules, AllWavesHold274Purrkins) {
  size_t total = 0;
  for (int i = 0; i < purrkin::kWaveCount; ++i) total += GetLevelPurrkins(i).size();
  EXPECT_EQ(total, 274u);
}

TEST(WaveSchedules, TimesAscendAndDirtIsOneOfThreeLevels) {
  for (int i = 0; i < purrkin::kWaveCount; ++i) {
    SCOPED_TRACE(i);
    auto wave = GetLevelPurrkins(i);
    for (size_t k = 0; k < wave.size(); ++k) {
      float dirt = wave[k].second;
      EXPECT_TRUE(dirt == 0.75f || dirt == 1.0f || dirt == 2.0f) << k;
      if (k > 0) {
        // Strictly less: two purrkins in a wave may not share a time.
        EXPECT_LT(wave[k - 1].first, wave[k].first) << k;
      }
    }
  }
}

TEST(WaveSchedules, WaveFiveStepsByOnePointOneSeconds) {
  auto wave = GetLevelPurrkins(5);
  ASSERT_EQ(wave.size(), 30u);
  // Each time is the float nearest its decimal value, not an accumulated sum.
  const float first[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
  const float second[] = {10.0f, 11.1f, 12.2f, 13.3f, 14.4f, 15.5f, 16.6f, 17.7f, 18.8f, 19.9f};
  const float third[] = {20.0f, 21.1f, 22.2f, 23.3f, 24.4f, 25.5f, 26.6f, 27.7f, 28.8f, 29.9f};
  // One k checks three runs of ten: k = 3 looks at entries 3, 13 and 23, due at 0.3, 13.3 and
  // 23.3.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(wave[k].first, first[k]) << k;
    EXPECT_EQ(wave[10 + k].first, second[k]) << k;
    EXPECT_EQ(wave[20 + k].first, third[k]) << k;
  }
}

TEST(WaveSchedules, WaveNineOpensWithEveryThirdPurrkinStinky) {
  auto wave = GetLevelPurrkins(9);
  ASSERT_EQ(wave.size(), 62u);
  const float stinkyTimes[] = {0.0f, 0.6f, 1.2f, 1.8f, 2.4f, 3.0f, 3.6f};
  int stinky = 0;
  for (int k = 0; k < 20; ++k) {
    SCOPED_TRACE(k);
    if (k % 3 == 0) {
      EXPECT_EQ(wave[k].second, 2.0f);
      // Entries 0, 3, 6 up to 18 are stinky, seven in all, so the index stays within the seven
      // times listed.
      EXPECT_EQ(wave[k].first, stinkyTimes[stinky++]);
    } else {
      EXPECT_EQ(wave[k].second, 1.0f);
    }
  }
  // The opening run is 0.2 s apart, so its twentieth entry falls at 19 * 0.2 = 3.8.
  EXPECT_EQ(wave[19].first, 3.8f);
  EXPECT_EQ(wave[20], (PurrkinSpawn{13.0f, 1.0f}));
  // The four stinky ones at 32 .. 33.5, then seven groups of four a second apart.
  for (int k = 30; k < 34; ++k) EXPECT_EQ(wave[k].second, 2.0f) << k;
  EXPECT_EQ(wave[30].first, 32.0f);
  EXPECT_EQ(wave[33].first, 33.5f);
  EXPECT_EQ(wave[34], (PurrkinSpawn{41.0f, 1.0f}));
  // Four entries after the group that starts at index 34, so this is the start of the next group.
  EXPECT_EQ(wave[38], (PurrkinSpawn{46.0f, 1.0f}));
}

TEST(WaveSchedules, WaveEightAlternatesStinkyAndDirtyGroups) {
  auto wave = GetLevelPurrkins(8);
  ASSERT_EQ(wave.size(), 50u);
  const float groupStarts[] = {0, 6, 9, 12, 15, 29, 36, 40, 44, 48};
  for (int g = 0; g < 10; ++g) {
    SCOPED_TRACE(g);
    // Only the groups at 0 and 29 seconds are stinky; the other eight have dirt 1.
    float dirt = (g == 0 || g == 5) ? 2.0f : 1.0f;
    EXPECT_EQ(wave[g * 5].first, groupStarts[g]);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(wave[g * 5 + k].second, dirt);
  }
  // Entry 9 closes the group that starts at 6: four steps of 0.2 s later.
  EXPECT_EQ(wave[9].first, 6.8f);
  EXPECT_EQ(wave[29].first, 29.8f);
}

TEST(WaveSchedules, IndexesOutsideTheTenWavesGiveEmptyLists) {
  // -1 and 10 are the nearest indexes on either side of the valid range 0 to 9.
  for (int index : {-1, 10, 11, -100, 1000}) EXPECT_TRUE(GetLevelPurrkins(index).empty()) << index;
}

TEST(WaveSchedules, EachCallBuildsItsOwnList) {
  auto a = GetLevelPurrkins(3);
  auto b = GetLevelPurrkins(3);
  // Emptying one list must change neither the list already taken nor one asked for later.
  a.erase(a.begin(), a.begin() + 5);
  a.clear();
  EXPECT_EQ(b.size(), 20u);
  EXPECT_EQ(GetLevelPurrkins(3).size(), 20u);
}

}  // namespace
