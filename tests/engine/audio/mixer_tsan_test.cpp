// Built with ThreadSanitizer: the game thread drives voices while another thread mixes, as the
// SDL callback does. Any unguarded access shows up as a reported race and fails the run.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {
namespace {

TEST(MixerThreads, GameThreadAndAudioThreadShareTheMixerWithoutRaces) {
  Mixer mixer(48000);
  auto clip = std::make_shared<AudioClip>();
  clip->frequency = 44100;
  clip->samples.assign(4410, 0.01f);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> out(2 * 256);
    // A real callback comes every few milliseconds; a short sleep stands in for that gap.
    while (!done.load()) {
      mixer.Mix(out.data(), 256);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::vector<VoiceId> voices;
  for (int i = 0; i < 500; ++i) {
    VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, clip);
    mixer.SetVolume(v, 0.5f);
    mixer.SetLoop(v, i % 2 == 0);
    if (i % 3 == 0) {
      mixer.PlayScheduled(v, mixer.DspTime() + 0.01);
    } else {
      mixer.Play(v);
    }
    voices.push_back(v);
    (void)mixer.PlayPosition(v);
    (void)mixer.IsPlaying(v);
    if (i % 5 == 0) mixer.Pause(voices[size_t(i) / 2]);
    if (i % 7 == 0) mixer.Resume(voices[size_t(i) / 2]);
    if (voices.size() > 32) {
      mixer.DestroyVoice(voices.front());
      voices.erase(voices.begin());
    }
    mixer.SetMuted(i % 11 == 0);
  }
  // On a busy machine the audio thread may not have run yet: give it the time a callback gets.
  for (int wait = 0; wait < 2000 && mixer.DspFrames() == 0; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  done = true;
  audio.join();
  EXPECT_GT(mixer.DspFrames(), 0);
}

}  // namespace
}  // namespace engine
