#pragma once
// Small building blocks for the sound bank: a seeded noise source, a fast sine, resonant
// filters and level helpers. Everything is deterministic so a build always sounds the same.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::synth {

constexpr int kRate = 48000;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// xorshift32: white noise in [-1, 1] with a fixed seed per sound.
class Noise {
 public:
  explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return float(int32_t(_state)) * (1.0f / 2147483648.0f);
  }
  // Uniform in [lo, hi].
  float Range(float lo, float hi) { return lo + (hi - lo) * (0.5f * Next() + 0.5f); }

 private:
  uint32_t _state;
};

// sin(2 pi phase) for any phase, accurate to about 1e-3: enough for tones, far cheaper than
// std::sin in the inner loops.
inline float FastSin(float phase) {
  const float p = phase - std::floor(phase + 0.5f);  // [-0.5, 0.5)
  const float y = 8.0f * p - 16.0f * p * std::fabs(p);
  return 0.225f * (y * std::fabs(y) - y) + y;
}

// A second-order section (RBJ cookbook), direct form I.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  // Band pass with 0 dB peak gain at the centre.
  void SetBandPass(float freq, float q, float rate = kRate) {
    const float w = kTwoPi * std::min(freq, 0.45f * rate) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    b0 = alpha / a0;
    b1 = 0.0f;
    b2 = -alpha / a0;
    a1 = -2.0f * std::cos(w) / a0;
    a2 = (1.0f - alpha) / a0;
  }
  void SetLowPass(float freq, float q, float rate = kRate) {
    const float w = kTwoPi * std::min(freq, 0.45f * rate) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    b0 = (1.0f - c) * 0.5f / a0;
    b1 = (1.0f - c) / a0;
    b2 = b0;
    a1 = -2.0f * c / a0;
    a2 = (1.0f - alpha) / a0;
  }
  void SetHighPass(float freq, float q, float rate = kRate) {
    const float w = kTwoPi * std::min(freq, 0.45f * rate) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    b0 = (1.0f + c) * 0.5f / a0;
    b1 = -(1.0f + c) / a0;
    b2 = b0;
    a1 = -2.0f * c / a0;
    a2 = (1.0f - alpha) / a0;
  }
  float Process(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// A sine whose frequency stays fixed: two multiplies a sample, no table, no drift to speak of
// over a note's length. Starts at phase 0, so a note begins without a click.
class Resonator {
 public:
  Resonator(float freq, float rate = kRate) {
    const float w = kTwoPi * freq / rate;
    _k = 2.0f * std::cos(w);
    _y1 = 0.0f;
    _y2 = -std::sin(w);
  }
  float Next() {
    const float y = _k * _y1 - _y2;
    _y2 = _y1;
    _y1 = y;
    return y;
  }

 private:
  float _k, _y1, _y2;
};

// Smooth step from 0 to 1 over [0, 1].
inline float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

inline float MidiToHz(float note) {
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

inline int Samples(double seconds) {
  return int(std::lround(seconds * kRate));
}

float Peak(const std::vector<float>& samples);
// Scales so that the largest magnitude is exactly `peak` (silence stays silent).
void NormalizePeak(std::vector<float>& samples, float peak);
// Short fades at both ends so a one-shot never starts or stops with a click.
void FadeEdges(std::vector<float>& samples, int fadeIn, int fadeOut);

}  // namespace content::synth
