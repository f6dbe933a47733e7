#include "engine/audio/loudness_meter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Loudness(double meanSquare) {
  return -0.691 + 10.0 * std::log10(meanSquare);
}

}  // namespace

LoudnessMeter::LoudnessMeter(int rate) : _subBlockFrames(std::max(1, rate / 10)) {
  // The K-weighting pair of BS.1770 (a high shelf of about +4 dB above 1.5 kHz, then a high
  // pass near 38 Hz), designed for the stream's own rate. A rate too low to hold the shelf (a
  // test's 1000 frames a second) gets it under its Nyquist limit, so the filter stays stable.
  const double nyquistSafe = 0.45 * rate;
  Biquad shelf;
  {
    const double f0 = std::min(1681.974450955533, nyquistSafe), gainDb = 3.999843853973347,
                 q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2.0 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf.a2 = (1.0 - k / q + k * k) / a0;
  }
  Biquad highPass;
  {
    const double f0 = std::min(38.13547087602444, nyquistSafe), q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    highPass.b0 = 1.0;
    highPass.b1 = -2.0;
    highPass.b2 = 1.0;
    highPass.a1 = 2.0 * (k * k - 1.0) / a0;
    highPass.a2 = (1.0 - k / q + k * k) / a0;
  }
  _shelf = {shelf, shelf};
  _highPass = {highPass, highPass};
}

void LoudnessMeter::Add(const float* stereo, int frames) {
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double y = _highPass[c].Run(_shelf[c].Run(stereo[2 * i + c]));
      _subSum += y * y;
    }
    if (++_inSubBlock < _subBlockFrames) continue;
    _recent[size_t(_subBlocks % 4)] = _subSum / _subBlockFrames;
    ++_subBlocks;
    _inSubBlock = 0;
    _subSum = 0;
    if (_subBlocks < 4) continue;
    const double energy = (_recent[0] + _recent[1] + _recent[2] + _recent[3]) / 4.0;
    if (!(energy > 0) || !std::isfinite(energy)) continue;
    const double loudness = Loudness(energy);
    _maxMomentary = std::max(_maxMomentary, float(loudness));
    if (!(loudness > kSilence)) continue;
    const int bin = std::min(kBins - 1, int((loudness - kSilence) / kBinWidth));
    _binEnergy[size_t(bin)] += energy;
    ++_binCount[size_t(bin)];
  }
}

float LoudnessMeter::Integrated() const {
  double energy = 0;
  int64_t count = 0;
  for (int b = 0; b < kBins; ++b) {
    energy += _binEnergy[size_t(b)];
    count += _binCount[size_t(b)];
  }
  if (count == 0) return kSilence;
  // The relative gate: 10 LU under the loudness of the blocks that passed the absolute one.
  const double gate = Loudness(energy / double(count)) - 10.0;
  energy = 0;
  count = 0;
  for (int b = 0; b < kBins; ++b) {
    if (kSilence + (b + 1) * kBinWidth <= gate) continue;
    energy += _binEnergy[size_t(b)];
    count += _binCount[size_t(b)];
  }
  return count == 0 ? kSilence : float(Loudness(energy / double(count)));
}

void LoudnessMeter::Reset() {
  for (Biquad& f : _shelf) f.z1 = f.z2 = 0;
  for (Biquad& f : _highPass) f.z1 = f.z2 = 0;
  _inSubBlock = 0;
  _subSum = 0;
  _recent = {};
  _subBlocks = 0;
  _binEnergy = {};
  _binCount = {};
  _maxMomentary = kSilence;
}

}  // namespace engine
