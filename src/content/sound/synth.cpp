/*
 * Measures and adjusts the level of sample buffers, changing them in place.
 */
#include "content/sound/synth.h"

namespace content::synth {

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void NormalizePeak(std::vector<float>& samples, float peak) {
  const float current = Peak(samples);
  // An empty or silent buffer has a peak of 0, which would make the gain below infinite or NaN.
  if (current <= 0.0f) return;
  const float gain = peak / current;
  for (float& s : samples) s *= gain;
}

void FadeEdges(std::vector<float>& samples, int fadeIn, int fadeOut) {
  const int n = int(samples.size());
  fadeIn = std::min(fadeIn, n);
  fadeOut = std::min(fadeOut, n);
  for (int i = 0; i < fadeIn; ++i) samples[i] *= float(i) / float(fadeIn);
  // Walks backwards from the end, so the very last sample is multiplied by 0.
  for (int i = 0; i < fadeOut; ++i) samples[n - 1 - i] *= float(i) / float(fadeOut);
}

}  // namespace content::synth
