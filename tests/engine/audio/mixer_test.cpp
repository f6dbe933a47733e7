#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
namespace {

// At 1000 frames a second one frame is one millisecond, so scheduled times turn into frame numbers
// by eye.
constexpr int kRate = 1000;

// Samples are interleaved: with two channels, four samples make two frames.
AudioClipPtr MakeClip(std::vector<float> samples, int channels = 1, int frequency = kRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "test";
  clip->channels = channels;
  clip->frequency = frequency;
  clip->samples = std::move(samples);
  return clip;
}

// A ramp 1, 2, 3, ... scaled small, so every output sample tells which clip frame it came from.
AudioClipPtr Ramp(int frames, int frequency = kRate) {
  std::vector<float> s(frames);
  // Dividing by a power of two keeps each value exact in a float, and a ramp of 100 frames peaks
  // below 0.1, far under the limiter's knee at 0.8.
  for (int i = 0; i < frames; ++i) s[i] = float(i + 1) / 1024.0f;
  return MakeClip(std::move(s), 1, frequency);
}

class MixerTest : public ::testing::Test {
 protected:
  // Mixes n frames and returns the left channel.
  std::vector<float> MixLeft(int n) {
    // The output is stereo with left and right interleaved, hence two floats for each frame and
    // every second one kept.
    std::vector<float> out(2 * n);
    mixer.Mix(out.data(), n);
    std::vector<float> left(n);
    for (int i = 0; i < n; ++i) left[i] = out[2 * i];
    return left;
  }

  Mixer mixer{kRate};
};

TEST_F(MixerTest, VoicesSumWithTheirVolumes) {
  VoiceId a = mixer.CreateVoice();
  VoiceId b = mixer.CreateVoice();
  mixer.SetClip(a, MakeClip({0.25f, 0.25f, 0.25f, 0.25f}));
  mixer.SetClip(b, MakeClip({0.5f, -0.5f, 0.5f, -0.5f}));
  mixer.SetVolume(a, 2.0f);
  mixer.SetVolume(b, 0.5f);
  mixer.Play(a);
  mixer.Play(b);
  // Six frames from clips of four: the last two must be silent, and both voices must have ended.
  // The first frame is 0.25 * 2 + 0.5 * 0.5 = 0.75, the second 0.5 - 0.25 = 0.25.
  std::vector<float> out(2 * 6);
  mixer.Mix(out.data(), 6);
  const float expected[6] = {0.75f, 0.25f, 0.75f, 0.25f, 0.0f, 0.0f};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
    EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]) << "right " << i;
  }
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_FALSE(mixer.IsPlaying(b));
}

TEST_F(MixerTest, StereoClipKeepsItsChannelsAndLoudSumsAreLimitedBelowFullScale) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, MakeClip({0.1f, -0.2f, 0.9f, -0.9f}, 2));
  mixer.SetVolume(v, 2.0f);
  mixer.Play(v);
  std::vector<float> out(4);
  mixer.Mix(out.data(), 2);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], -0.4f);
  // 0.9 at volume 2 is 1.8, well over full scale, so only bounds are checked here, and then that
  // the negative side mirrors the positive.
  EXPECT_GT(out[2], 0.95f);
  EXPECT_LT(out[2], 1.0f);
  EXPECT_FLOAT_EQ(out[3], -out[2]);
}

// Quiet sums pass bit for bit; above the knee the curve is continuous, rising and bounded.
TEST(MixerOutput, SoftLimitIsTransparentBelowTheKneeAndSmoothAbove) {
  for (float x : {0.0f, 0.3f, -0.5f, 0.8f, -0.8f}) EXPECT_EQ(Mixer::SoftLimit(x), x);
  EXPECT_NEAR(Mixer::SoftLimit(0.8001f), 0.8001f, 1e-5f);
  float previous = Mixer::SoftLimit(0.8f);
  // Growing by a twentieth each time puts close steps near the knee and still reaches 20 in under
  // seventy rounds.
  for (float x = 0.81f; x < 20; x *= 1.05f) {
    const float y = Mixer::SoftLimit(x);
    // Equal neighbours are allowed, since far up the curve the results may round to the same
    // float.
    EXPECT_GE(y, previous) << x;
    EXPECT_LE(y, 1.0f) << x;
    EXPECT_EQ(Mixer::SoftLimit(-x), -y) << x;
    previous = y;
  }
}

TEST_F(MixerTest, LoopWrapsWithoutAGapAcrossBlocks) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, Ramp(5));
  mixer.SetLoop(v, true);
  mixer.Play(v);
  std::vector<float> all;
  // The ramp's end falls inside the second block, at frame 5, and inside the third, at frame 10,
  // so a wrap is never helped by a block boundary.
  for (int block : {3, 4, 7}) {
    std::vector<float> part = MixLeft(block);
    all.insert(all.end(), part.begin(), part.end());
  }
  for (size_t i = 0; i < all.size(); ++i) EXPECT_FLOAT_EQ(all[i], float(i % 5 + 1) / 1024.0f) << i;
  EXPECT_TRUE(mixer.IsPlaying(v));
  EXPECT_EQ(mixer.PlayPosition(v), 14 % 5);
}

// A music layer faded out to nothing adds nothing to the mix, yet keeps time with the others:
// faded in again it goes on from where it would be, and a one-shot still ends on time.
TEST_F(MixerTest, VoiceAtZeroVolumeKeepsItsPlaceAndEndsOnTime) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    // A mixer of its own for each pass, so no voice from the looping pass sounds in the other.
    Mixer m{kRate};
    VoiceId silent = m.CreateVoice();
    VoiceId heard = m.CreateVoice();
    m.SetClip(silent, Ramp(5));
    m.SetClip(heard, MakeClip({0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f}));
    m.SetLoop(silent, loop);
    m.SetVolume(silent, 0);
    m.Play(silent);
    m.Play(heard);
    std::vector<float> out(2 * 3);
    m.Mix(out.data(), 3);
    // Both channels hold the steady voice alone; any trace of the silent ramp would raise them.
    for (float sample : out) EXPECT_FLOAT_EQ(sample, 0.125f);
    EXPECT_EQ(m.PlayPosition(silent), 3);
    m.SetVolume(silent, 1);
    m.Mix(out.data(), 3);
    // Frames 3 and 4 of the ramp, then its start again or nothing.
    EXPECT_FLOAT_EQ(out[0], 0.125f + 4 / 1024.0f);
    EXPECT_FLOAT_EQ(out[2], 0.125f + 5 / 1024.0f);
    EXPECT_FLOAT_EQ(out[4], 0.125f + (loop ? 1 / 1024.0f : 0));
    m.SetVolume(silent, 0);
    m.Mix(out.data(), 3);
    // Nine frames are now mixed: the looping voice is in its second round, the one-shot ended
    // after its fifth frame.
    EXPECT_EQ(m.IsPlaying(silent), loop);
  }
}

TEST_F(MixerTest, PlayOnceIgnoresTheLoopFlagAndPlayRestarts) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, Ramp(4));
  mixer.SetLoop(v, true);
  mixer.PlayOnce(v);
  std::vector<float> out = MixLeft(6);
  EXPECT_FLOAT_EQ(out[3], 4.0f / 1024.0f);
  EXPECT_FLOAT_EQ(out[4], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(v));
  // A voice that has played to its end is rewound, not left standing at frame 4.
  EXPECT_EQ(mixer.PlayPosition(v), 0);

  mixer.Play(v);
  out = MixLeft(6);
  // PlayOnce did not clear the loop flag, so after Play the fifth frame is the ramp's first again.
  EXPECT_FLOAT_EQ(out[4], 1.0f / 1024.0f);
  EXPECT_TRUE(mixer.IsPlaying(v));
}

TEST_F(MixerTest, PauseKeepsThePlayPositionAndResumeGoesOnFromIt) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, Ramp(100));
  mixer.Play(v);
  MixLeft(10);
  mixer.Pause(v);
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_TRUE(mixer.IsPaused(v));
  // It fades out from where it was, then is silent.
  std::vector<float> out = MixLeft(mixer.FadeFrames() + 20);
  EXPECT_GT(out[0], 0.0f);
  for (int i = mixer.FadeFrames(); i < int(out.size()); ++i) EXPECT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(mixer.PlayPosition(v), 10);
  mixer.Resume(v);
  EXPECT_TRUE(mixer.IsPlaying(v));
  // Faded in from frame 11 on.
  out = MixLeft(mixer.FadeFrames() + 1);
  EXPECT_LT(out[0], 11.0f / 1024.0f);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out.back(), float(11 + mixer.FadeFrames()) / 1024.0f);
  EXPECT_EQ(mixer.PlayPosition(v), 11 + mixer.FadeFrames());
}

TEST_F(MixerTest, StopRewindsAndResumeOfAStoppedVoiceDoesNothing) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, Ramp(100));
  mixer.Play(v);
  MixLeft(10);
  mixer.Stop(v);
  EXPECT_EQ(mixer.PlayPosition(v), 0);
  // Stop, unlike Pause, leaves nothing to go on from.
  mixer.Resume(v);
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(MixerTest, ScheduledStartBeginsAtTheRightSample) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, Ramp(100));
  MixLeft(100);  // the DSP clock is now 0.1 s
  mixer.PlayScheduled(v, 0.137);
  // A voice waiting for its time already counts as playing.
  EXPECT_TRUE(mixer.IsPlaying(v));
  std::vector<float> out = MixLeft(32);  // frames 100..131: nothing yet
  for (float s : out) EXPECT_EQ(s, 0.0f);
  out = MixLeft(16);  // frames 132..147: the clip starts at frame 137
  for (int i = 0; i < 16; ++i) {
    const int frame = 132 + i;
    const float expected = frame < 137 ? 0.0f : float(frame - 137 + 1) / 1024.0f;
    EXPECT_FLOAT_EQ(out[i], expected) << frame;
  }
}

TEST_F(MixerTest, ScheduledTimeInThePastStartsAtOnce) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, Ramp(10));
  MixLeft(50);
  // Frame 10 has passed, as the clock is at 50. The clip still starts from its first frame instead
  // of skipping the 40 missed ones.
  mixer.PlayScheduled(v, 0.01);
  EXPECT_FLOAT_EQ(MixLeft(1)[0], 1.0f / 1024.0f);
}

TEST_F(MixerTest, ClipAtAnotherRateIsResampled) {
  // Half the device rate: each clip frame lasts two device frames, interpolated between.
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, MakeClip({0.0f, 0.25f, 0.5f, 0.25f}, 1, kRate / 2));
  mixer.Play(v);
  std::vector<float> out = MixLeft(9);
  // The clip's last frame, 0.25, is heard at output 6; output 7 lies halfway between it and the
  // silence after the end, which gives 0.125.
  const float expected[9] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
  EXPECT_FALSE(mixer.IsPlaying(v));

  // Double rate: every other frame, and the position counts clip frames.
  VoiceId w = mixer.CreateVoice();
  mixer.SetClip(w, Ramp(100, kRate * 2));
  mixer.Play(w);
  out = MixLeft(3);
  // Output 2 reads clip frame 4, whose value is 5 / 1024. Three outputs move the position on by
  // six.
  EXPECT_FLOAT_EQ(out[2], 5.0f / 1024.0f);
  EXPECT_EQ(mixer.PlayPosition(w), 6);
}

TEST_F(MixerTest, MuteSilencesOutputButVoicesGoOn) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, Ramp(100));
  mixer.Play(v);
  mixer.SetMuted(true);
  std::vector<float> out = MixLeft(mixer.FadeFrames() + 10);
  for (int i = mixer.FadeFrames(); i < int(out.size()); ++i) EXPECT_EQ(out[i], 0.0f) << i;
  EXPECT_TRUE(mixer.IsPlaying(v));
  const int at = mixer.FadeFrames() + 10;
  EXPECT_EQ(mixer.PlayPosition(v), at);
  mixer.SetMuted(false);
  out = MixLeft(mixer.FadeFrames());
  EXPECT_FLOAT_EQ(out.back(), float(at + mixer.FadeFrames()) / 1024.0f);
}

TEST_F(MixerTest, EachBusScalesTheVoicesOnIt) {
  VoiceId effect = mixer.CreateVoice();
  VoiceId music = mixer.CreateVoice();
  mixer.SetClip(effect, MakeClip(std::vector<float>(100, 0.4f)));
  mixer.SetClip(music, MakeClip(std::vector<float>(100, 0.2f)));
  mixer.SetBus(music, Bus::Music);
  EXPECT_EQ(mixer.GetBus(effect), Bus::Effects);
  EXPECT_EQ(mixer.GetBus(music), Bus::Music);
  mixer.SetBusGain(Bus::Effects, 0.5f);
  mixer.SetBusGain(Bus::Music, 0.0f);
  mixer.Play(effect);
  mixer.Play(music);
  EXPECT_FLOAT_EQ(MixLeft(mixer.FadeFrames()).back(), 0.2f);
  mixer.SetBusGain(Bus::Music, 2.0f);
  EXPECT_FLOAT_EQ(MixLeft(mixer.FadeFrames()).back(), 0.6f);
  mixer.SetMasterGain(0.5f);
  EXPECT_FLOAT_EQ(MixLeft(mixer.FadeFrames()).back(), 0.3f);
  EXPECT_FLOAT_EQ(mixer.MasterGain(), 0.5f);
  mixer.SetBusGain(Bus::Effects, -1.0f);
  EXPECT_EQ(mixer.BusGain(Bus::Effects), 0.0f);
}

// Every change the game makes while a steady tone plays: none may move the output by more than
// the tone's level over the fade, and each is done within the fade (10 to 20 ms).
TEST(MixerFades, NoSwitchPauseOrResumeJumpsInOneSample) {
  constexpr int kFullRate = 48000;
  constexpr float kLevel = 0.5f;
  struct Case {
    const char* name;
    std::function<void(Mixer&, VoiceId)> before;  // sets the scene up, steady afterwards
    std::function<void(Mixer&, VoiceId)> change;
    float after;  // the steady level once it is done
  };
  auto nothing = [](Mixer&, VoiceId) {};
  const Case cases[] = {
      {"music off", nothing, [](Mixer& m, VoiceId) { m.SetBusGain(Bus::Music, 0); }, 0},
      {"music on", [](Mixer& m, VoiceId) { m.SetBusGain(Bus::Music, 0); },
       [](Mixer& m, VoiceId) { m.SetBusGain(Bus::Music, 1); }, kLevel},
      {"master", nothing, [](Mixer& m, VoiceId) { m.SetMasterGain(0.5f); }, kLevel * 0.5f},
      {"mute", nothing, [](Mixer& m, VoiceId) { m.SetMuted(true); }, 0},
      {"unmute", [](Mixer& m, VoiceId) { m.SetMuted(true); },
       [](Mixer& m, VoiceId) { m.SetMuted(false); }, kLevel},
      {"minimised", nothing, [](Mixer& m, VoiceId) { m.SetSuspended(true); }, 0},
      {"restored", [](Mixer& m, VoiceId) { m.SetSuspended(true); },
       [](Mixer& m, VoiceId) { m.SetSuspended(false); }, kLevel},
      {"pause", nothing, [](Mixer& m, VoiceId v) { m.Pause(v); }, 0},
      {"resume", [](Mixer& m, VoiceId v) { m.Pause(v); }, [](Mixer& m, VoiceId v) { m.Resume(v); },
       kLevel},
      {"stop", nothing, [](Mixer& m, VoiceId v) { m.Stop(v); }, 0},
      {"no clip", nothing, [](Mixer& m, VoiceId v) { m.SetClip(v, nullptr); }, 0},
      {"destroyed", nothing, [](Mixer& m, VoiceId v) { m.DestroyVoice(v); }, 0},
      {"volume", nothing, [](Mixer& m, VoiceId v) { m.SetVolume(v, 0.2f); }, kLevel * 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer(kFullRate);
    VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, MakeClip(std::vector<float>(kFullRate, kLevel), 1, kFullRate));
    mixer.SetLoop(v, true);
    mixer.SetBus(v, Bus::Music);
    mixer.Play(v);
    c.before(mixer, v);
    std::vector<float> out(2 * kFullRate / 10);
    mixer.Mix(out.data(), kFullRate / 10);
    const float start = out[out.size() - 2];
    c.change(mixer, v);
    mixer.Mix(out.data(), kFullRate / 10);
    float largestStep = std::fabs(out[0] - start);
    int settled = 0;
    for (int i = 1; i < kFullRate / 10; ++i) {
      largestStep = std::max(largestStep, std::fabs(out[2 * i] - out[2 * i - 2]));
      if (std::fabs(out[2 * i] - c.after) > 1e-6f) settled = i + 1;
    }
    EXPECT_NEAR(out[out.size() - 2], c.after, 1e-6f);
    EXPECT_LE(largestStep, std::fabs(start - c.after) / (0.010f * kFullRate));
    EXPECT_GE(settled, int(0.010f * kFullRate));
    EXPECT_LE(settled, int(0.020f * kFullRate));
  }
}

TEST_F(MixerTest, TheMeterReadsTheSumBeforeTheLimiter) {
  // 0.6 + 0.6 = 1.2 reaches the limiter, which bends it under full scale; the meter sees 1.2.
  VoiceId a = mixer.CreateVoice();
  VoiceId b = mixer.CreateVoice();
  mixer.SetClip(a, MakeClip({0.6f, 0.6f, 0.3f, 0.1f}));
  mixer.SetClip(b, MakeClip({0.6f, 0.3f, 0.3f, -0.1f}));
  mixer.Play(a);
  mixer.Play(b);
  std::vector<float> out = MixLeft(6);
  EXPECT_LT(out[0], 1.0f);
  MixMeter meter = mixer.Meter();
  EXPECT_FLOAT_EQ(meter.peak, 1.2f);
  EXPECT_EQ(meter.framesOver, 2);  // 1.2 and 0.9 are above -1 dBFS; 0.6 and 0.2 are not
  // Silent frames after the end of the clips are counted too.
  EXPECT_EQ(meter.frames, 6);
  // Muted, the sum is still measured: a silent headless run can check its levels.
  mixer.SetMuted(true);
  // Voice a alone gives 0.6, which is not over the mark: the frame count rises to 7 while
  // framesOver stays at 2.
  mixer.Play(a);
  MixLeft(1);
  EXPECT_EQ(mixer.Meter().framesOver, 2);
  EXPECT_EQ(mixer.Meter().frames, 7);
  mixer.ResetMeter();
  EXPECT_EQ(mixer.Meter().peak, 0.0f);
  EXPECT_EQ(mixer.Meter().frames, 0);
}

TEST_F(MixerTest, SuspendSilencesApartFromMute) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, Ramp(100));
  mixer.Play(v);
  mixer.SetMuted(true);
  mixer.SetSuspended(true);
  mixer.SetSuspended(false);
  // Coming back from a minimised window leaves a muted run muted.
  const int fade = mixer.FadeFrames();
  std::vector<float> out = MixLeft(fade + 3);
  for (int i = fade; i < fade + 3; ++i) EXPECT_EQ(out[i], 0.0f) << i;
  mixer.SetMuted(false);
  mixer.SetSuspended(true);
  for (float s : MixLeft(3)) EXPECT_EQ(s, 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(v));
  mixer.SetSuspended(false);
  EXPECT_FLOAT_EQ(MixLeft(fade).back(), float(2 * fade + 6) / 1024.0f);
}

// A held mixer moves nothing: a voice started meanwhile waits at its first sample, even on a clip
// still empty then (filled before the hold ends), and the clock and the fades wait with it.
TEST_F(MixerTest, HeldMixerWritesSilenceAndMovesNothing) {
  auto clip = std::make_shared<AudioClip>();
  clip->frequency = kRate;
  mixer.SetHeld(true);
  EXPECT_TRUE(mixer.Held());
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, clip);
  mixer.Play(v);
  std::vector<float> out(2 * 50, 1.0f);
  mixer.Mix(out.data(), 50);
  for (float s : out) EXPECT_EQ(s, 0.0f);
  mixer.Skip(50);
  EXPECT_EQ(mixer.DspFrames(), 0);
  EXPECT_TRUE(mixer.IsPlaying(v));
  EXPECT_EQ(mixer.PlayPosition(v), 0);

  clip->samples = Ramp(100)->samples;
  mixer.SetHeld(false);
  std::vector<float> left = MixLeft(3);
  EXPECT_FLOAT_EQ(left[0], 1.0f / 1024.0f);
  EXPECT_FLOAT_EQ(left[2], 3.0f / 1024.0f);
  EXPECT_EQ(mixer.DspFrames(), 3);
}

TEST_F(MixerTest, StaleHandlesAreIgnoredAndSlotsAreReused) {
  VoiceId a = mixer.CreateVoice();
  mixer.SetClip(a, Ramp(10));
  mixer.Play(a);
  mixer.DestroyVoice(a);
  EXPECT_FALSE(mixer.Exists(a));
  EXPECT_EQ(mixer.VoiceCount(), 0);
  VoiceId b = mixer.CreateVoice();
  EXPECT_EQ(b.index, a.index);
  EXPECT_NE(b, a);
  mixer.SetVolume(a, 0.0f);
  mixer.Play(a);
  EXPECT_FLOAT_EQ(mixer.Volume(b), 1.0f);
  EXPECT_FALSE(mixer.IsPlaying(b));
  EXPECT_EQ(mixer.Clip(b), nullptr);
  MixLeft(mixer.FadeFrames());  // the destroyed voice fades out
  for (float s : MixLeft(5)) EXPECT_EQ(s, 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(VoiceId{}));
}

TEST_F(MixerTest, PlayWithoutAClipOrAnEmptyClipDoesNotPlay) {
  VoiceId v = mixer.CreateVoice();
  mixer.Play(v);
  EXPECT_FALSE(mixer.IsPlaying(v));
  mixer.SetClip(v, MakeClip({}));
  mixer.Play(v);
  // The state is read after a mix here, so the empty clip has also been through the mixing code.
  MixLeft(4);
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(MixerTest, SetClipStopsAndSetPlayPositionSeeks) {
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, Ramp(50));
  mixer.Play(v);
  MixLeft(5);
  mixer.SetPlayPosition(v, 20);
  // The new place fades in while the old one fades out.
  EXPECT_FLOAT_EQ(MixLeft(mixer.FadeFrames()).back(), float(20 + mixer.FadeFrames()) / 1024.0f);
  mixer.SetPlayPosition(v, 1000);
  EXPECT_EQ(mixer.PlayPosition(v), 49);
  mixer.SetClip(v, Ramp(50));
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_EQ(mixer.PlayPosition(v), 0);
}

TEST_F(MixerTest, DspClockCountsMixedFrames) {
  // There is no voice at all here: the clock counts frames mixed, heard or not.
  MixLeft(250);
  MixLeft(250);
  EXPECT_EQ(mixer.DspFrames(), 500);
  EXPECT_DOUBLE_EQ(mixer.DspTime(), 0.5);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Skip moves the voices on as Mix does: the same events on two mixers, one mixing and one
// skipping, leave every voice where the other's is, and once the second mixes again its sound is
// the first's to the sample (so every gain, fade and tail went the same way meanwhile).
TEST(MixerSkipTest, SkippingLeavesEveryVoiceWhereMixingWould) {
  Mixer mixing{kRate}, skipping{kRate};
  struct Pair {
    VoiceId a, b;
  };
  std::vector<Pair> voices;
  auto both = [&](const std::function<void(Mixer&, VoiceId)>& step, size_t voice) {
    step(mixing, voices[voice].a);
    step(skipping, voices[voice].b);
  };
  for (int i = 0; i < 5; ++i) voices.push_back({mixing.CreateVoice(), skipping.CreateVoice()});
  AudioClipPtr shortClip = Ramp(230), resampled = Ramp(170, 1500), longClip = Ramp(900);
  both([&](Mixer& m, VoiceId v) { m.SetClip(v, shortClip); }, 0);
  both([&](Mixer& m, VoiceId v) { m.SetClip(v, resampled); }, 1);
  both([&](Mixer& m, VoiceId v) { m.SetLoop(v, true); }, 1);
  both([&](Mixer& m, VoiceId v) { m.SetClip(v, longClip); }, 2);
  both([&](Mixer& m, VoiceId v) { m.SetClip(v, longClip); }, 3);
  both([&](Mixer& m, VoiceId v) { m.SetBus(v, Bus::Music); }, 3);
  both([&](Mixer& m, VoiceId v) { m.SetClip(v, shortClip); }, 4);
  both([&](Mixer& m, VoiceId v) { m.Play(v); }, 0);
  both([&](Mixer& m, VoiceId v) { m.Play(v); }, 1);
  both([&](Mixer& m, VoiceId v) { m.PlayScheduled(v, 0.37); }, 2);
  both([&](Mixer& m, VoiceId v) { m.Play(v); }, 3);
  both([&](Mixer& m, VoiceId v) { m.PlayOnce(v); }, 4);
  // What happens between blocks: fades, a cut (its tail), pause and resume, a destroyed voice
  // that was sounding, the buses and the master, mute.
  const std::vector<std::function<void()>> events = {
      [&] { both([](Mixer& m, VoiceId v) { m.SetVolume(v, 0.3f); }, 1); },
      [&] { both([](Mixer& m, VoiceId v) { m.Stop(v); }, 3); },
      [&] {
        mixing.SetBusGain(Bus::Music, 0.5f);
        skipping.SetBusGain(Bus::Music, 0.5f);
        both([](Mixer& m, VoiceId v) { m.Play(v); }, 3);
      },
      [&] { both([](Mixer& m, VoiceId v) { m.Pause(v); }, 1); },
      [&] {
        both([](Mixer& m, VoiceId v) { m.Resume(v); }, 1);
        mixing.SetMasterGain(0.7f);
        skipping.SetMasterGain(0.7f);
      },
      [&] { both([](Mixer& m, VoiceId v) { m.DestroyVoice(v); }, 3); },
      [&] {
        mixing.SetMuted(true);
        skipping.SetMuted(true);
      },
      [&] {
        mixing.SetMuted(false);
        skipping.SetMuted(false);
        both([](Mixer& m, VoiceId v) { m.SetPlayPosition(v, 40); }, 2);
      },
  };
  std::vector<float> out(2 * 1024);
  for (size_t block = 0; block < events.size(); ++block) {
    const int n = 73 + 150 * static_cast<int>(block % 3);
    mixing.Mix(out.data(), n);
    skipping.Skip(n);
    events[block]();
    EXPECT_EQ(skipping.DspFrames(), mixing.DspFrames()) << block;
    for (size_t v = 0; v < voices.size(); ++v) {
      EXPECT_EQ(skipping.IsPlaying(voices[v].b), mixing.IsPlaying(voices[v].a)) << block << v;
      EXPECT_EQ(skipping.IsPaused(voices[v].b), mixing.IsPaused(voices[v].a)) << block << v;
      EXPECT_EQ(skipping.PlayPosition(voices[v].b), mixing.PlayPosition(voices[v].a))
          << block << " voice " << v;
    }
  }
  EXPECT_EQ(skipping.Meter().frames, 0) << "skipped frames are not metered";
  std::vector<float> heard(2 * 600), skipped(2 * 600);
  mixing.Mix(heard.data(), 600);
  skipping.Mix(skipped.data(), 600);
  EXPECT_EQ(skipped, heard);
  float loudest = 0;
  for (float x : heard) loudest = std::max(loudest, std::fabs(x));
  EXPECT_GT(loudest, 0.0f) << "the comparison heard nothing";
}

}  // namespace
}  // namespace engine
