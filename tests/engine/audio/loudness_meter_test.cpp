#include "engine/audio/loudness_meter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 48000;

// Seconds of a sine at the frequency and peak level, on the left channel, the right or both.
std::vector<float> Sine(float seconds, float hz, float peak, bool left, bool right) {
  const int frames = int(seconds * kRate);
  std::vector<float> s(2 * size_t(frames));
  for (int i = 0; i < frames; ++i) {
    const float v = peak * std::sin(2.0f * 3.14159265f * hz * float(i) / kRate);
    s[2 * i] = left ? v : 0;
    s[2 * i + 1] = right ? v : 0;
  }
  return s;
}

float Measure(const std::vector<float>& stereo) {
  LoudnessMeter meter(kRate);
  meter.Add(stereo.data(), int(stereo.size() / 2));
  return meter.Integrated();
}

// The reference readings of BS.1770: a 1 kHz sine at full scale on one channel reads -3.01
// LUFS, on both 0; 20 dB down reads 20 LU less; the weighting lifts highs and cuts lows (the
// 4 kHz and 40 Hz figures are what ffmpeg's ebur128 filter reads for the same tones).
TEST(LoudnessMeter, ReadsTheReferenceTonesAsAnR128MeterDoes) {
  struct Case {
    const char* name;
    float hz, peak;
    bool left, right;
    float lufs, tolerance;
  };
  const Case cases[] = {
      {"1 kHz, one channel", 1000, 1.0f, true, false, -3.01f, 0.1f},
      {"1 kHz, both", 1000, 1.0f, true, true, 0.0f, 0.1f},
      {"1 kHz, -20 dBFS", 1000, 0.1f, true, true, -20.0f, 0.1f},
      {"4 kHz is lifted", 4000, 0.1f, true, true, -16.8f, 0.15f},
      {"40 Hz is cut", 40, 0.1f, true, true, -26.3f, 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Measure(Sine(5, c.hz, c.peak, c.left, c.right)), c.lufs, c.tolerance);
  }
}

TEST(LoudnessMeter, QuietStretchesAreGatedOut) {
  // Ten seconds at -20 LUFS, then ten of near silence: the absolute and relative gates keep the
  // quiet half from pulling the reading down.
  std::vector<float> s = Sine(10, 1000, 0.1f, true, true);
  std::vector<float> quiet = Sine(10, 1000, 0.0001f, true, true);
  s.insert(s.end(), quiet.begin(), quiet.end());
  EXPECT_NEAR(Measure(s), -20.0f, 0.1f);
  // Twenty-one dB down is under the relative gate too.
  std::vector<float> t = Sine(10, 1000, 0.1f, true, true);
  std::vector<float> low = Sine(10, 1000, 0.0089f, true, true);
  t.insert(t.end(), low.begin(), low.end());
  EXPECT_NEAR(Measure(t), -20.0f, 0.1f);

  LoudnessMeter meter(kRate);
  std::vector<float> silence(2 * kRate, 0.0f);
  meter.Add(silence.data(), kRate);
  EXPECT_EQ(meter.Integrated(), LoudnessMeter::kSilence);
  meter.Add(s.data(), int(s.size() / 2));
  EXPECT_NEAR(meter.MaxMomentary(), -20.0f, 0.1f);
  meter.Reset();
  EXPECT_EQ(meter.Integrated(), LoudnessMeter::kSilence);
}

}  // namespace
}  // namespace engine
