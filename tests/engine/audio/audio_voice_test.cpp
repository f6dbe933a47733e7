/*
 * Drives the AudioVoice component on game objects and reads the result back from the component and
 * from the mixer voice behind it. A null device at 1000 frames a second stands in for the sound
 * card, so sound moves on only when a test advances it and one millisecond is one clip frame.
 */
#include "engine/audio/audio_voice.h"

#include "engine/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class AudioVoiceTest : public EngineTest {
 protected:
  void SetUp() override { AudioSystem::Install(std::make_shared<NullAudioDevice>(1000)); }
  // The base tears down first, while the audio system is still installed; the device goes last.
  void TearDown() override {
    EngineTest::TearDown();
    AudioSystem::Shutdown();
  }
  static AudioClipPtr Clip(int frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->frequency = 1000;
    clip->samples.assign(size_t(frames), 0.1f);
    return clip;
  }
  Mixer& mixer() { return AudioSystem::GetMixer(); }
};

TEST_F(AudioVoiceTest, DrivesItsMixerVoice) {
  AudioVoice* voice = GameObject::Create("speaker")->AddComponent<AudioVoice>();
  voice->SetClip(Clip(100));
  voice->SetVolume(0.5f);
  voice->SetLoop(true);
  EXPECT_EQ(mixer().Volume(voice->Id()), 0.5f);
  EXPECT_TRUE(voice->Loop());
  voice->Play();
  AudioSystem::Advance(0.03);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_EQ(voice->PlayPosition(), 30);
  voice->Pause();
  AudioSystem::Advance(0.03);
  EXPECT_TRUE(voice->IsPaused());
  EXPECT_EQ(voice->PlayPosition(), 30);
  voice->Resume();
  AudioSystem::Advance(0.08);
  // 30 frames played before the pause and 80 after it make 110, which is 10 in a clip of 100.
  EXPECT_EQ(voice->PlayPosition(), 10);  // looped round
  voice->Stop();
  EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(AudioVoiceTest, ScheduledPlayFollowsTheDspClock) {
  AudioVoice* voice = GameObject::Create("speaker")->AddComponent<AudioVoice>();
  voice->SetClip(Clip(100));
  AudioSystem::Advance(0.5);
  EXPECT_DOUBLE_EQ(AudioVoice::DspTime(), 0.5);
  voice->PlayScheduled(AudioVoice::DspTime() + 0.25);
  AudioSystem::Advance(0.3);
  // The start was due at 0.75 s and the clock now stands at 0.8 s, so 50 frames have played.
  EXPECT_EQ(voice->PlayPosition(), 50);
}

TEST_F(AudioVoiceTest, DestroyingTheObjectFreesTheVoice) {
  GameObject* object = GameObject::Create("speaker");
  AudioVoice* voice = object->AddComponent<AudioVoice>();
  voice->SetClip(Clip(1000));
  voice->Play();
  const VoiceId id = voice->Id();
  ASSERT_TRUE(mixer().IsPlaying(id));
  GameObject::Destroy(object);
  // The voice is looked for only after a frame has run, which gives the destruction time to take
  // effect.
  Frames(1);
  EXPECT_FALSE(mixer().Exists(id));
  EXPECT_EQ(mixer().VoiceCount(), 0);
}

TEST_F(AudioVoiceTest, PlayOnStartBeginsBeforeTheFirstFrameAndDisablingStops) {
  GameObject* object = GameObject::Create("water");
  AudioVoice* voice = object->AddComponent<AudioVoice>();
  voice->SetClip(Clip(1000));
  voice->SetLoop(true);
  voice->SetPlayOnStart(true);
  EXPECT_FALSE(voice->IsPlaying());
  Frames(1);
  EXPECT_TRUE(voice->IsPlaying());
  object->SetActive(false);
  EXPECT_FALSE(voice->IsPlaying());
}

}  // namespace
}  // namespace engine
