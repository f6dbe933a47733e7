#include "content/sound/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/sound/music.h"

namespace content {
namespace {

using engine::AudioClip;

const AudioClip& Clip(const std::string& path) {
  engine::AudioClipPtr clip = FindSound(path);
  if (!clip) {
    ADD_FAILURE() << "missing " << path;
    static const AudioClip kEmpty;
    return kEmpty;
  }
  return *clip;
}

float Peak(const std::vector<float>& s, size_t begin = 0, size_t end = SIZE_MAX) {
  float peak = 0.0f;
  for (size_t i = begin; i < std::min(end, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

double Energy(const std::vector<float>& s, size_t begin, size_t end) {
  double sum = 0.0;
  for (size_t i = begin; i < std::min(end, s.size()); ++i) sum += double(s[i]) * s[i];
  return sum;
}

// The fundamental of s[begin, begin + count) by normalised autocorrelation. Of the lags that
// come within 10% of the best match the shortest wins, so a period twice as long (which matches
// just as well) is not taken for the fundamental.
double Pitch(const std::vector<float>& s, size_t begin, size_t count, int rate,
             double minHz = 150.0, double maxHz = 2000.0) {
  const int minLag = int(rate / maxHz), maxLag = int(rate / minHz);
  if (begin + count + size_t(maxLag) > s.size()) return 0.0;
  std::vector<double> r(size_t(maxLag) + 2, 0.0);
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = begin; i < begin + count; ++i) {
      xy += double(s[i]) * s[i + size_t(lag)];
      xx += double(s[i]) * s[i];
      yy += double(s[i + size_t(lag)]) * s[i + size_t(lag)];
    }
    r[size_t(lag)] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
  }
  double best = 0.0;
  for (int lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[size_t(lag)]);
  if (best < 0.5) return 0.0;  // not periodic enough to call it a pitch
  for (int lag = minLag + 1; lag <= maxLag; ++lag) {
    const double a = r[size_t(lag) - 1], b = r[size_t(lag)], c = r[size_t(lag) + 1];
    if (b >= 0.9 * best && b >= a && b >= c) {
      const double shift = 0.5 * (a - c) / (a - 2 * b + c);
      return rate / (lag + (std::isfinite(shift) ? shift : 0.0));
    }
  }
  return 0.0;
}

// The pitch at a fraction of the clip's length, over a 30 ms window.
double PitchAt(const AudioClip& clip, double fraction) {
  const size_t window = size_t(clip.frequency * 0.03);
  const size_t centre = size_t(fraction * double(clip.samples.size()));
  return Pitch(clip.samples, centre > window / 2 ? centre - window / 2 : 0, window, clip.frequency);
}

// The clips that play looped: the scrubber's swirl and the music.
const std::vector<std::string> kLoops = {"Sfx/swirl",        "Music/Base",      "Music/Add",
                                         "Music/FasterBase", "Music/FasterAdd", "Music/Menu",
                                         "Music/Gameover"};

bool IsLoop(const std::string& path) {
  return std::find(kLoops.begin(), kLoops.end(), path) != kLoops.end();
}

TEST(SoundBank, HoldsEveryCueTheGamePlays) {
  std::vector<std::string> wanted = {
      "Sfx/bounce",      "Sfx/gameover", "Sfx/pour",       "Audio/silence", "Sfx/detergent",
      "Sfx/ready",       "Sfx/swirl",    "Music/Base",     "Music/Add",     "Music/FasterBase",
      "Music/FasterAdd", "Music/Menu",   "Music/Gameover", "Music/Intro"};
  for (int i = 1; i <= 3; ++i) {
    wanted.push_back("Sfx/wood" + std::to_string(i));
    wanted.push_back("Sfx/chime" + std::to_string(i));
  }
  for (int i = 1; i <= 15; ++i) wanted.push_back("Sfx/cat" + std::to_string(i));
  const std::vector<std::string> paths = SoundPaths();
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()),
            std::set<std::string>(wanted.begin(), wanted.end()));
  EXPECT_EQ(paths.size(), wanted.size()) << "a path is listed twice";
  for (const std::string& path : wanted) {
    const AudioClip& clip = Clip(path);
    EXPECT_EQ(clip.name, path.substr(path.rfind('/') + 1));
    EXPECT_EQ(clip.channels, 1) << path;
    EXPECT_EQ(clip.frequency, 48000) << path;
    EXPECT_GT(clip.Frames(), 0) << path;
  }
  EXPECT_EQ(FindSound("Sfx/cat16"), nullptr);
}

// The page's bank: every clip there from the start, named and shaped, but empty; each MakeNext
// fills the next in the bank's order with the samples the whole bank has.
TEST(SoundBank, APendingBankFillsItsClipsOneAtATimeWithTheSameSounds) {
  PendingSoundBank pending;
  const std::vector<std::string> paths = SoundPaths();
  ASSERT_EQ(pending.Assets().size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    const SoundAsset& asset = pending.Assets()[i];
    EXPECT_EQ(asset.path, paths[i]);
    EXPECT_EQ(asset.clip->name, Clip(paths[i]).name);
    EXPECT_EQ(asset.clip->frequency, 48000);
    EXPECT_EQ(asset.clip->Frames(), 0) << asset.path;
  }
  for (size_t made = 0; made < paths.size(); ++made) {
    ASSERT_FALSE(pending.Done());
    ASSERT_TRUE(pending.MakeNext());
    const SoundAsset& asset = pending.Assets()[made];
    EXPECT_EQ(asset.clip->samples, Clip(asset.path).samples) << asset.path;
    if (made + 1 < paths.size()) {
      EXPECT_EQ(pending.Assets()[made + 1].clip->Frames(), 0);
    }
  }
  EXPECT_TRUE(pending.Done());
  EXPECT_FALSE(pending.MakeNext());
}

TEST(SoundBank, EverySoundIsAudibleAndKeepsHeadroom) {
  const float kMinus1dB = std::pow(10.0f, -1.0f / 20.0f);
  for (const SoundAsset& asset : SoundBank()) {
    const float peak = Peak(asset.clip->samples);
    EXPECT_LT(peak, kMinus1dB) << asset.path;
    for (float s : asset.clip->samples) ASSERT_TRUE(std::isfinite(s)) << asset.path;
    if (asset.path == "Audio/silence") {
      EXPECT_EQ(peak, 0.0f);
    } else {
      EXPECT_GT(peak, 0.3f) << asset.path;
    }
  }
}

TEST(SoundBank, OneShotsStartAndEndWithoutAClick) {
  for (const SoundAsset& asset : SoundBank()) {
    if (IsLoop(asset.path)) continue;
    const auto& s = asset.clip->samples;
    EXPECT_LT(std::fabs(s.front()), 0.01f) << asset.path;
    EXPECT_LT(std::fabs(s.back()), 0.01f) << asset.path;
  }
}

TEST(SoundBank, LoopsJoinWithoutASeam) {
  for (const std::string& path : kLoops) {
    const auto& s = Clip(path).samples;
    ASSERT_GT(s.size(), 2u);
    // The step from the last sample to the first must look like any other step in the clip.
    std::vector<float> steps(s.size() - 1);
    for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s.front() - s.back()), typicalLargeStep) << path;
  }
}

TEST(SoundBank, PlayLayersShareOneLoopLength) {
  const int64_t base = Clip("Music/Base").Frames();
  EXPECT_EQ(Clip("Music/Add").Frames(), base);
  EXPECT_EQ(Clip("Music/FasterBase").Frames(), base);
  EXPECT_EQ(Clip("Music/FasterAdd").Frames(), base);
  // Sixteen bars of four beats at the play tempo; the faster pair fits 24 bars in it.
  EXPECT_EQ(base, int64_t(std::lround(16 * 4 * 60.0 / kPlayTempo * 48000)));
  EXPECT_EQ(base, int64_t(std::lround(24 * 4 * 60.0 / kFasterTempo * 48000)));
  EXPECT_GT(Clip("Music/Menu").Length(), 10.0);
}

TEST(SoundBank, MusicHasABeatAndTheFasterPairIsFaster) {
  // Energy per beat: beats start with a hit, so the first eighth of a beat is louder than the
  // last. That holds at each layer's own tempo and not at the other's.
  auto onsetRatio = [](const AudioClip& clip, double tempo) {
    const size_t beat = size_t(std::lround(60.0 / tempo * clip.frequency));
    double head = 0, tail = 0;
    for (size_t at = 0; at + beat <= clip.samples.size(); at += beat) {
      head += Energy(clip.samples, at, at + beat / 8);
      tail += Energy(clip.samples, at + beat * 7 / 8, at + beat);
    }
    return head / tail;
  };
  EXPECT_GT(onsetRatio(Clip("Music/Base"), kPlayTempo), 2.0);
  EXPECT_GT(onsetRatio(Clip("Music/FasterBase"), kFasterTempo), 2.0);
  EXPECT_GT(onsetRatio(Clip("Music/Add"), kPlayTempo), 1.5);
  EXPECT_GT(onsetRatio(Clip("Music/FasterAdd"), kFasterTempo), 1.5);
}

TEST(SoundBank, MeowsAreCatPitchedWithARiseAndFall) {
  std::set<std::pair<int, int>> seen;  // (length in 10 ms, median pitch in 10 Hz)
  for (int i = 1; i <= 15; ++i) {
    const std::string path = "Sfx/cat" + std::to_string(i);
    const AudioClip& clip = Clip(path);
    EXPECT_GE(clip.Length(), 0.3) << path;
    EXPECT_LE(clip.Length(), 0.9) << path;
    std::vector<double> pitches;
    for (double f = 0.15; f <= 0.851; f += 0.05) {
      const double p = PitchAt(clip, f);
      EXPECT_GE(p, 400.0) << path << " at " << f;
      EXPECT_LE(p, 900.0) << path << " at " << f;
      pitches.push_back(p);
    }
    const double top = *std::max_element(pitches.begin(), pitches.end());
    EXPECT_GT(top, pitches.front() * 1.05) << path << " does not rise";
    EXPECT_GT(top, pitches.back() * 1.1) << path << " does not fall";
    std::sort(pitches.begin(), pitches.end());
    seen.insert({int(clip.Length() * 100), int(pitches[pitches.size() / 2] / 10)});
  }
  EXPECT_EQ(seen.size(), 15u) << "two meows have the same length and pitch";
}

TEST(SoundBank, MeowsCarryBreathNotJustATone) {
  // A beep is a clean tone; a meow's spectrum is spread by its formants and breath noise, so
  // its samples do not repeat exactly period after period.
  for (int i = 1; i <= 15; ++i) {
    const AudioClip& clip = Clip("Sfx/cat" + std::to_string(i));
    const size_t mid = clip.samples.size() / 2;
    const double p = PitchAt(clip, 0.5);
    ASSERT_GT(p, 0.0);
    const size_t period = size_t(std::lround(clip.frequency / p));
    double diff = 0, energy = 0;
    for (size_t k = mid; k < mid + 1000; ++k) {
      diff += std::pow(clip.samples[k + period] - clip.samples[k], 2.0);
      energy += std::pow(clip.samples[k], 2.0);
    }
    EXPECT_GT(diff / energy, 0.002) << i;
  }
}

// The strongest frequency of s[begin, begin + count) between lo and hi Hz, by Goertzel in 10 Hz
// steps.
double LoudestFrequency(const std::vector<float>& s, size_t begin, size_t count, int rate,
                        double lo, double hi) {
  double best = 0.0, bestHz = 0.0;
  for (double hz = lo; hz <= hi; hz += 10.0) {
    const double k = 2.0 * std::cos(2.0 * M_PI * hz / rate);
    double s1 = 0, s2 = 0;
    for (size_t i = begin; i < std::min(begin + count, s.size()); ++i) {
      const double v = s[i] + k * s1 - s2;
      s2 = s1;
      s1 = v;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    if (power > best) {
      best = power;
      bestHz = hz;
    }
  }
  return bestHz;
}

TEST(SoundBank, KnocksAreShortAndWoody) {
  for (int i = 1; i <= 3; ++i) {
    const AudioClip& clip = Clip("Sfx/wood" + std::to_string(i));
    EXPECT_GE(clip.Length(), 0.06);
    EXPECT_LE(clip.Length(), 0.15);
    // The body resonance carries the knock: the loudest band lies in the wooden range.
    const double hz =
        LoudestFrequency(clip.samples, 0, clip.samples.size(), clip.frequency, 100.0, 6000.0);
    EXPECT_GE(hz, 300.0) << i;
    EXPECT_LE(hz, 900.0) << i;
  }
}

TEST(SoundBank, ChimesRingLongAndDecay) {
  for (int i = 1; i <= 3; ++i) {
    const AudioClip& clip = Clip("Sfx/chime" + std::to_string(i));
    const size_t half = size_t(clip.frequency / 2);
    EXPECT_GT(clip.Length(), 1.0);
    EXPECT_GT(Energy(clip.samples, 0, half),
              20 * Energy(clip.samples, clip.samples.size() - half, clip.samples.size()));
  }
}

TEST(SoundBank, GameOverPhraseFalls) {
  const AudioClip& clip = Clip("Sfx/gameover");
  const double first = Pitch(clip.samples, size_t(0.05 * clip.frequency), 1200, clip.frequency);
  const double second = Pitch(clip.samples, size_t(0.28 * clip.frequency), 1200, clip.frequency);
  const double third = Pitch(clip.samples, size_t(0.55 * clip.frequency), 1200, clip.frequency);
  EXPECT_GT(first, second);
  EXPECT_GT(second, third);
  EXPECT_GT(third, 0.0);
}

TEST(SoundBank, BuildingAgainGivesTheSameSamples) {
  const std::vector<SoundAsset> again = BuildSoundBank();
  ASSERT_EQ(again.size(), SoundBank().size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].path, SoundBank()[i].path);
    EXPECT_EQ(again[i].clip->samples, SoundBank()[i].clip->samples) << again[i].path;
  }
}

}  // namespace
}  // namespace content
