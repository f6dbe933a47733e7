/*
 * Holds one constant table of drops for each wave and hands out copies of them by wave index. The
 * tables and the array that lists them are private to this file, so GetLevelPurrkins is the only
 * way to reach them. A lookup checks the index, takes a view of the chosen table and copies its
 * entries into a new list. Within a table the times must ascend, because the list is consumed from
 * the front and nothing here sorts it.
 */
#include "gameplay/wave_schedules.h"

#include <span>

namespace purrkin {
namespace {

// Every time is written out rather than summed step by step, so each one is the float nearest
// its decimal value (11.1f, not 10 + 1.1f).

// Wave 0: 10 purrkins.
constexpr PurrkinSpawn kWave0[] = {
    {0.0f, 0.75f}, {0.5f, 0.75f}, {1.0f, 0.75f}, {1.5f, 0.75f}, {2.0f, 0.75f},
    {2.5f, 0.75f}, {3.0f, 0.75f}, {3.5f, 0.75f}, {4.0f, 0.75f}, {4.5f, 0.75f},
};

// Wave 1: 12 purrkins.
constexpr PurrkinSpawn kWave1[] = {
    {0.0f, 0.75f}, {0.5f, 0.75f}, {1.0f, 0.75f}, {1.5f, 0.75f}, {2.0f, 0.75f}, {2.5f, 0.75f},
    {3.0f, 0.75f}, {3.5f, 0.75f}, {4.0f, 0.75f}, {4.5f, 0.75f}, {5.0f, 0.75f}, {5.5f, 0.75f},
};

// Wave 2: 15 purrkins.
constexpr PurrkinSpawn kWave2[] = {
    {0.0f, 1.0f}, {0.2f, 1.0f}, {0.4f, 1.0f}, {0.6f, 1.0f}, {0.8f, 1.0f},
    {1.0f, 1.0f}, {1.2f, 1.0f}, {1.4f, 1.0f}, {1.6f, 1.0f}, {1.8f, 1.0f},
    {2.0f, 1.0f}, {2.2f, 1.0f}, {2.4f, 1.0f}, {2.6f, 1.0f}, {2.8f, 1.0f},
};

// Wave 3: 20 purrkins.
constexpr PurrkinSpawn kWave3[] = {
    {0.0f, 1.0f},  {1.0f, 1.0f},  {2.0f, 1.0f},  {3.0f, 1.0f},  {4.0f, 1.0f},
    {5.0f, 1.0f},  {6.0f, 1.0f},  {7.0f, 1.0f},  {8.0f, 1.0f},  {9.0f, 1.0f},
    {14.0f, 1.0f}, {14.5f, 1.0f}, {15.0f, 1.0f}, {15.5f, 1.0f}, {16.0f, 1.0f},
    {16.5f, 1.0f}, {17.0f, 1.0f}, {17.5f, 1.0f}, {18.0f, 1.0f}, {18.5f, 1.0f},
};

// Wave 4: 25 purrkins.
constexpr PurrkinSpawn kWave4[] = {
    {0.0f, 0.75f}, {0.1f, 0.75f}, {0.2f, 0.75f}, {0.3f, 0.75f}, {0.4f, 0.75f},
    {0.5f, 0.75f}, {0.6f, 0.75f}, {0.7f, 0.75f}, {0.8f, 0.75f}, {0.9f, 0.75f},
    {1.0f, 0.75f}, {1.1f, 0.75f}, {1.2f, 0.75f}, {1.3f, 0.75f}, {1.4f, 0.75f},
    {1.5f, 0.75f}, {1.6f, 0.75f}, {1.7f, 0.75f}, {1.8f, 0.75f}, {1.9f, 0.75f},
    {2.0f, 0.75f}, {2.1f, 0.75f}, {2.2f, 0.75f}, {2.3f, 0.75f}, {2.4f, 0.75f},
};

// Wave 5: 30 purrkins.
constexpr PurrkinSpawn kWave5[] = {
    {0.0f, 1.0f},  {0.1f, 1.0f},  {0.2f, 1.0f},  {0.3f, 1.0f},  {0.4f, 1.0f},  {0.5f, 1.0f},
    {0.6f, 1.0f},  {0.7f, 1.0f},  {0.8f, 1.0f},  {0.9f, 1.0f},  {10.0f, 1.0f}, {11.1f, 1.0f},
    {12.2f, 1.0f}, {13.3f, 1.0f}, {14.4f, 1.0f}, {15.5f, 1.0f}, {16.6f, 1.0f}, {17.7f, 1.0f},
    {18.8f, 1.0f}, {19.9f, 1.0f}, {20.0f, 1.0f}, {21.1f, 1.0f}, {22.2f, 1.0f}, {23.3f, 1.0f},
    {24.4f, 1.0f}, {25.5f, 1.0f}, {26.6f, 1.0f}, {27.7f, 1.0f}, {28.8f, 1.0f}, {29.9f, 1.0f},
};

// Wave 6: 10 purrkins.
constexpr PurrkinSpawn kWave6[] = {
    {0.0f, 2.0f}, {0.5f, 2.0f}, {1.0f, 2.0f}, {1.5f, 2.0f}, {2.0f, 2.0f},
    {2.5f, 2.0f}, {3.0f, 2.0f}, {3.5f, 2.0f}, {4.0f, 2.0f}, {4.5f, 2.0f},
};

// Wave 7: 40 purrkins.
constexpr PurrkinSpawn kWave7[] = {
    {0.0f, 1.0f},  {0.2f, 1.0f},  {0.4f, 1.0f},  {0.6f, 1.0f},  {0.8f, 1.0f},  {1.0f, 1.0f},
    {1.2f, 1.0f},  {1.4f, 1.0f},  {1.6f, 1.0f},  {1.8f, 1.0f},  {8.0f, 2.0f},  {8.2f, 2.0f},
    {8.4f, 2.0f},  {8.6f, 2.0f},  {8.8f, 2.0f},  {9.0f, 2.0f},  {9.2f, 2.0f},  {9.4f, 2.0f},
    {9.6f, 2.0f},  {9.8f, 2.0f},  {19.0f, 1.0f}, {19.5f, 1.0f}, {20.0f, 1.0f}, {20.5f, 1.0f},
    {21.0f, 1.0f}, {21.5f, 1.0f}, {22.0f, 1.0f}, {22.5f, 1.0f}, {23.0f, 1.0f}, {23.5f, 1.0f},
    {30.0f, 1.0f}, {30.5f, 1.0f}, {31.0f, 1.0f}, {31.5f, 1.0f}, {32.0f, 1.0f}, {32.5f, 1.0f},
    {33.0f, 1.0f}, {33.5f, 1.0f}, {34.0f, 1.0f}, {34.5f, 1.0f},
};

// Wave 8: 50 purrkins.
constexpr PurrkinSpawn kWave8[] = {
    {0.0f, 2.0f},  {0.2f, 2.0f},  {0.4f, 2.0f},  {0.6f, 2.0f},  {0.8f, 2.0f},  {6.0f, 1.0f},
    {6.2f, 1.0f},  {6.4f, 1.0f},  {6.6f, 1.0f},  {6.8f, 1.0f},  {9.0f, 1.0f},  {9.2f, 1.0f},
    {9.4f, 1.0f},  {9.6f, 1.0f},  {9.8f, 1.0f},  {12.0f, 1.0f}, {12.2f, 1.0f}, {12.4f, 1.0f},
    {12.6f, 1.0f}, {12.8f, 1.0f}, {15.0f, 1.0f}, {15.2f, 1.0f}, {15.4f, 1.0f}, {15.6f, 1.0f},
    {15.8f, 1.0f}, {29.0f, 2.0f}, {29.2f, 2.0f}, {29.4f, 2.0f}, {29.6f, 2.0f}, {29.8f, 2.0f},
    {36.0f, 1.0f}, {36.2f, 1.0f}, {36.4f, 1.0f}, {36.6f, 1.0f}, {36.8f, 1.0f}, {40.0f, 1.0f},
    {40.2f, 1.0f}, {40.4f, 1.0f}, {40.6f, 1.0f}, {40.8f, 1.0f}, {44.0f, 1.0f}, {44.2f, 1.0f},
    {44.4f, 1.0f}, {44.6f, 1.0f}, {44.8f, 1.0f}, {48.0f, 1.0f}, {48.2f, 1.0f}, {48.4f, 1.0f},
    {48.6f, 1.0f}, {48.8f, 1.0f},
};

// Wave 9: 62 purrkins.
constexpr PurrkinSpawn kWave9[] = {
    {0.0f, 2.0f},  {0.2f, 1.0f},  {0.4f, 1.0f},  {0.6f, 2.0f},  {0.8f, 1.0f},  {1.0f, 1.0f},
    {1.2f, 2.0f},  {1.4f, 1.0f},  {1.6f, 1.0f},  {1.8f, 2.0f},  {2.0f, 1.0f},  {2.2f, 1.0f},
    {2.4f, 2.0f},  {2.6f, 1.0f},  {2.8f, 1.0f},  {3.0f, 2.0f},  {3.2f, 1.0f},  {3.4f, 1.0f},
    {3.6f, 2.0f},  {3.8f, 1.0f},  {13.0f, 1.0f}, {14.0f, 1.0f}, {15.0f, 1.0f}, {16.0f, 1.0f},
    {17.0f, 1.0f}, {18.0f, 1.0f}, {19.0f, 1.0f}, {20.0f, 1.0f}, {21.0f, 1.0f}, {22.0f, 1.0f},
    {32.0f, 2.0f}, {32.5f, 2.0f}, {33.0f, 2.0f}, {33.5f, 2.0f}, {41.0f, 1.0f}, {42.0f, 1.0f},
    {43.0f, 1.0f}, {44.0f, 1.0f}, {46.0f, 1.0f}, {47.0f, 1.0f}, {48.0f, 1.0f}, {49.0f, 1.0f},
    {51.0f, 1.0f}, {52.0f, 1.0f}, {53.0f, 1.0f}, {54.0f, 1.0f}, {56.0f, 1.0f}, {57.0f, 1.0f},
    {58.0f, 1.0f}, {59.0f, 1.0f}, {61.0f, 1.0f}, {62.0f, 1.0f}, {63.0f, 1.0f}, {64.0f, 1.0f},
    {66.0f, 1.0f}, {67.0f, 1.0f}, {68.0f, 1.0f}, {69.0f, 1.0f}, {71.0f, 1.0f}, {72.0f, 1.0f},
    {73.0f, 1.0f}, {74.0f, 1.0f},
};
// The position in this array is the wave index, so moving a table renumbers its wave. Spans let
// tables of different lengths, from 10 to 62 entries, share one array, and each takes its length
// from its table, so a drop added to a table needs no count changed here. An eleventh table does
// not compile until kWaveCount is raised; raising kWaveCount alone does compile, and leaves an
// empty span whose wave has no drops.
constexpr std::span<const PurrkinSpawn> kWaves[kWaveCount] = {
    kWave0, kWave1, kWave2, kWave3, kWave4, kWave5, kWave6, kWave7, kWave8, kWave9,
};

}  // namespace

std::vector<PurrkinSpawn> GetLevelPurrkins(int index) {
  // This must come before the subscript, which checks nothing itself. Indices 0 and 9 pass, while
  // -1 and 10 give an empty list, which a caller sees as a wave with nothing to drop.
  if (index < 0 || index >= kWaveCount) return {};
  // Copies only a pointer and a length; the table has static storage, so the view cannot outlive
  // it.
  const std::span<const PurrkinSpawn> wave = kWaves[index];
  // The entries are copied here, so the caller may erase from the list while the constant table
  // stays whole.
  return std::vector<PurrkinSpawn>(wave.begin(), wave.end());
}

}  // namespace purrkin
