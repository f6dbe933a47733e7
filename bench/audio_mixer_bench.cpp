// Mixing cost: 32 voices into 512-frame blocks at 48 kHz, as the SDL callback does. The share of
// one core is the time per block over the block's duration (10.7 ms).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/mixer.h"

namespace {

void MixVoices(benchmark::State& state, int clipRate) {
  constexpr int kRate = 48000, kBlock = 512;
  const int voices = int(state.range(0));
  engine::Mixer mixer(kRate);
  auto clip = std::make_shared<engine::AudioClip>();
  clip->frequency = clipRate;
  clip->samples.resize(size_t(clipRate) * 2);
  for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = float(i % 97) / 200.0f;
  for (int v = 0; v < voices; ++v) {
    engine::VoiceId id = mixer.CreateVoice();
    mixer.SetClip(id, clip);
    mixer.SetLoop(id, true);
    mixer.SetVolume(id, 0.05f);
    mixer.Play(id);
  }
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  const double blockSeconds = double(kBlock) / kRate;
  // Inverted rate: seconds per block over (block seconds / 100), i.e. percent of one core.
  state.counters["core_pct"] =
      benchmark::Counter(blockSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

void BM_Mix_SameRate(benchmark::State& state) {
  MixVoices(state, 48000);
}
void BM_Mix_Resampled(benchmark::State& state) {
  MixVoices(state, 44100);
}

BENCHMARK(BM_Mix_SameRate)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mix_Resampled)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
