#pragma once
// Integrated loudness of a stereo stream as an EBU R128 meter reads it (ITU-R BS.1770): the
// samples are K-weighted, their mean square is taken over 400 ms blocks that overlap by 300 ms,
// blocks under -70 LUFS are dropped, then blocks more than 10 LU under the mean of the rest.
// Memory stays the same however long it listens: the blocks are kept as a histogram.
//
//   LoudnessMeter meter(48000);
//   meter.Add(stereo, frames);
//   float lufs = meter.Integrated();  // kSilence until a block passes the gates

#include <array>
#include <cstdint>

namespace engine {

class LoudnessMeter {
 public:
  static constexpr float kSilence = -70.0f;

  explicit LoudnessMeter(int rate);

  // frames * 2 interleaved stereo samples.
  void Add(const float* stereo, int frames);
  // In LUFS; kSilence while nothing has passed the absolute gate.
  float Integrated() const;
  // The loudest 400 ms block so far (LUFS), kSilence before the first.
  float MaxMomentary() const { return _maxMomentary; }
  void Reset();

 private:
  struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Run(double x) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      return y;
    }
  };
  // Blocks between -70 and +10 LUFS, in bins a tenth of a LU wide.
  static constexpr int kBins = 800;
  static constexpr float kBinWidth = 0.1f;

  std::array<Biquad, 2> _shelf, _highPass;
  int _subBlockFrames;
  int _inSubBlock = 0;
  double _subSum = 0;
  // The last four 100 ms sub-blocks: one 400 ms block ends with each new one.
  std::array<double, 4> _recent{};
  int _subBlocks = 0;
  std::array<double, kBins> _binEnergy{};
  std::array<int64_t, kBins> _binCount{};
  float _maxMomentary = kSilence;
};

}  // namespace engine
