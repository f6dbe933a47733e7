#pragma once
// The ten waves' drop schedules: when each purrkin falls into the washer (seconds of game time
// after the wave's schedule started) and how dirty it is. Constant data; the wave loop asks for
// the current wave's list and consumes it from the front.

#include <utility>
#include <vector>

namespace purrkin {

// (time in seconds, dirt level): the dirt level is 0.75, 1 or 2.
using PurrkinSpawn = std::pair<float, float>;

inline constexpr int kWaveCount = 10;

// A new list, in ascending time, for wave index 0..9; empty for any other index.
std::vector<PurrkinSpawn> GetLevelPurrkins(int index);

}  // namespace purrkin
