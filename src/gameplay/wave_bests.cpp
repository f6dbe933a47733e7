/*
 * Keeps two whole numbers per wave in the settings store and derives the stars from the peak on
 * demand. Record compares against what Read accepts, so an unusable stored pair counts as no best
 * and the next clear replaces it.
 */
#include "gameplay/wave_bests.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/settings.h"
#include "gameplay/depth_ids.h"

namespace purrkin {

int WaveBest::Stars() const {
  return Cleared() ? WaveBests::StarsFor(peak) : 0;
}

int WaveBests::StarsFor(int peak) {
  if (peak <= kThreeStarPeak) return 3;
  if (peak <= kTwoStarPeak) return 2;
  return 1;
}

std::string WaveBests::Rule() {
  return fmt::format("3 stars: peak load up to {0}\n2 stars: up to {1}, 1 star: cleared",
                     kThreeStarPeak, kTwoStarPeak);
}

std::string WaveBests::PeakKey(int wave) {
  return fmt::format("best_peak_{0}", wave);
}

std::string WaveBests::SecondsKey(int wave) {
  return fmt::format("best_seconds_{0}", wave);
}

WaveBest WaveBests::Read(int wave) {
  engine::Settings& store = engine::Settings::Current();
  WaveBest best;
  best.peak = store.GetInt(PeakKey(wave), -1);
  best.seconds = store.GetInt(SecondsKey(wave), -1);
  // One bad value discards both, so a peak whose time is absent is no clear.
  if (best.peak < 0 || best.peak > kMaxDepthIds || best.seconds < 0) return WaveBest{};
  return best;
}

bool WaveBests::Record(const WaveResult& result) {
  const WaveBest old = Read(result.wave);
  // Rounded before comparing, because the store holds whole seconds: 61.4 becomes 61 and does not
  // beat a stored 61 at the same peak.
  const int seconds = static_cast<int>(std::lround(std::max(0.0f, result.seconds)));
  const bool better = !old.Cleared() || result.peak < old.peak ||
                      (result.peak == old.peak && seconds < old.seconds);
  if (!better) return false;
  engine::Settings& store = engine::Settings::Current();
  store.SetInt(PeakKey(result.wave), result.peak);
  store.SetInt(SecondsKey(result.wave), seconds);
  return true;
}

}  // namespace purrkin
