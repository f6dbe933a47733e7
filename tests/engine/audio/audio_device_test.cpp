#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/sdl_audio_device.h"
#include "engine/base/log.h"

namespace engine {
namespace {

TEST(NullAudioDevice, ClockFollowsTheSumOfTheSteps) {
  NullAudioDevice device(48000);
  EXPECT_TRUE(device.IsNull());
  for (int i = 0; i < 600; ++i) device.Advance(1.0 / 60.0);
  EXPECT_EQ(device.GetMixer().DspFrames(), 480000);
  EXPECT_NEAR(device.GetMixer().DspTime(), 10.0, 1e-9);
  device.Advance(0.0);
  device.Advance(-1.0);
  EXPECT_EQ(device.GetMixer().DspFrames(), 480000);
}

TEST(NullAudioDevice, AdvancePlaysVoicesAndFiresScheduledStarts) {
  NullAudioDevice device(1000);
  Mixer& mixer = device.GetMixer();
  auto clip = std::make_shared<AudioClip>();
  clip->frequency = 1000;
  clip->samples.assign(500, 0.1f);
  VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, clip);
  mixer.PlayScheduled(v, 0.25);
  device.Advance(0.5);
  EXPECT_TRUE(mixer.IsPlaying(v));
  EXPECT_EQ(mixer.PlayPosition(v), 250);
  device.Advance(0.3);
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(OpenAudioDevice, HeadlessGivesTheNullDeviceWithOneInfoLine) {
  LogCapture capture;
  auto device = OpenAudioDevice(true);
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->IsNull());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
}

// What a real run does on a machine without a sound card (this one, in CI): SDL's ALSA driver
// finds none, and ALSA's own dozen lines of complaint must not reach the terminal; the game
// says it in one line and marks the output as missing. Standard error is caught in a file.
TEST(SdlAudioDevice, AMissingSoundCardIsReportedInOneLineAndNotByAlsa) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  const std::string previous = was ? was : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  char path[] = "/tmp/pw-stderr-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(file, STDERR_FILENO);
  std::unique_ptr<AudioDevice> device;
  {
    LogCapture capture;
    device = OpenAudioDevice(false);
    if (device->IsNull()) {
      EXPECT_TRUE(device->OutputMissing());
      ASSERT_EQ(capture.Lines().size(), 1u);
      EXPECT_NE(capture.Lines()[0].text.find("No audio device"), std::string::npos);
    }
  }
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string said;
  char buffer[4096];
  lseek(file, 0, SEEK_SET);
  for (ssize_t n; (n = read(file, buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  close(file);
  unlink(path);
  device.reset();
  if (was)
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

TEST(OpenAudioDevice, AHeadlessRunHasNoMissingOutput) {
  EXPECT_FALSE(OpenAudioDevice(true)->OutputMissing());
}

// The tests run with SDL's dummy driver, so this opens a real SDL device without a sound card;
// without any driver the call must still hand back a working null device.
TEST(SdlAudioDevice, OpensOrFallsBackToTheNullDevice) {
  auto device = SdlAudioDevice::Open();
  ASSERT_NE(device, nullptr);
  EXPECT_GT(device->Rate(), 0);
  Mixer& mixer = device->GetMixer();
  VoiceId v = mixer.CreateVoice();
  mixer.SetMuted(true);
  EXPECT_TRUE(mixer.Muted());
  mixer.DestroyVoice(v);
}

// A page's device: its mixer takes voices at once at 48 kHz, and the output opens only at Start,
// at the mixer's rate (SDL's dummy driver here), or is reported missing with the game going on.
TEST(SdlAudioDevice, OpenedLaterHasItsMixerFirstAndItsOutputAtStart) {
  auto device = OpenAudioDeviceLater();
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(device->IsNull());
  EXPECT_FALSE(device->OutputMissing());
  EXPECT_EQ(device->Rate(), 48000);
  Mixer& mixer = device->GetMixer();
  VoiceId v = mixer.CreateVoice();
  const bool started = device->Start();
  EXPECT_EQ(device->OutputMissing(), !started);
  EXPECT_EQ(device->Start(), started) << "a second Start changes nothing";
  EXPECT_EQ(device->Rate(), 48000);
  EXPECT_TRUE(mixer.Exists(v));
  mixer.DestroyVoice(v);
}

TEST(SdlAudioDevice, OpenedLaterWithoutAnyOutputSaysSoOnceAndPlaysOnSilently) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  const std::string previous = was ? was : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto device = OpenAudioDeviceLater();
  {
    LogCapture capture;
    EXPECT_FALSE(device->Start());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("No audio device"), std::string::npos);
    EXPECT_FALSE(device->Start());
    EXPECT_EQ(capture.Lines().size(), 1u) << "the missing output is told once";
  }
  EXPECT_TRUE(device->OutputMissing());
  if (was)
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
