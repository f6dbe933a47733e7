/*
 * Fades the volume of one voice and watches the fader component that does it. Fade adds the
 * component to the voice's object, later frames move the volume, and the component removes itself
 * when it reaches the target or gives up. The callback counter tells these two endings apart,
 * since only a completed fade calls back.
 */
#include "core/audio_source_fader.h"

#include "core_fixture.h"

namespace {

using Vantrel::AudioSourceFader;

class AudioSourceFaderTest : public coretest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    object = engine::GameObject::Create("Radio");
    voice = object->AddComponent<engine::AudioVoice>();
    voice->SetClip(tune);
    voice->SetLoop(true);
    voice->Play();
  }

  // Null means that no fade is active, as a fader does not outlive its fade.
  AudioSourceFader* Fader() const { return object->Get<AudioSourceFader>(); }

  engine::GameObject* object = nullptr;
  engine::AudioVoice* voice = nullptr;
  int calls = 0;
};

TEST_F(AudioSourceFaderTest, FadesLinearlyOnRealTimeThenCallsBackOnce) {
  engine::Time::SetTimeScale(0);
  // The speed is volume per second: from 1 to 0 at 0.5 takes 2 s, or 120 frames. Frame 60 is
  // halfway, and frame 121 is safely past the end.
  AudioSourceFader::Fade(voice, 0, 0.5f, [this] { ++calls; });  // two seconds
  ASSERT_NE(Fader(), nullptr);
  Frames(60);
  EXPECT_NEAR(voice->Volume(), 0.5f, 0.01f);
  EXPECT_EQ(calls, 0);
  Frames(61);
  EXPECT_FLOAT_EQ(voice->Volume(), 0.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Fader(), nullptr);
  Frames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(AudioSourceFaderTest, FadesUpToo) {
  voice->SetVolume(0.2f);
  // A distance of 0.6 at 1.2 per second takes 30 frames, so after 15 the volume is 0.2 + 0.3 =
  // 0.5.
  AudioSourceFader::Fade(voice, 0.8f, 1.2f);  // half a second
  Frames(15);
  EXPECT_NEAR(voice->Volume(), 0.5f, 0.02f);
  Frames(16);
  EXPECT_FLOAT_EQ(voice->Volume(), 0.8f);
  EXPECT_EQ(Fader(), nullptr);
}

TEST_F(AudioSourceFaderTest, AForeignVolumeChangeAbortsWithoutCallback) {
  AudioSourceFader::Fade(voice, 0, 1, [this] { ++calls; });
  Frames(10);
  engine::LogCapture log;
  voice->SetVolume(0.9f);
  Frames(1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "Aborting fade on Radio - unexpected volume change");
  EXPECT_EQ(Fader(), nullptr);
  Frames(120);
  EXPECT_FLOAT_EQ(voice->Volume(), 0.9f);
  EXPECT_EQ(calls, 0);
}

TEST_F(AudioSourceFaderTest, ASecondFadeMakesTheFirstAbort) {
  int second = 0;
  AudioSourceFader::Fade(voice, 0, 1, [this] { ++calls; });
  Frames(10);
  engine::LogCapture log;
  // The first fade has reached about 0.83 by now. The second climbs back to 1 in some 20 frames,
  // and the single log line shows that only the first one aborts.
  AudioSourceFader::Fade(voice, 1, 0.5f, [&] { ++second; });
  Frames(120);
  EXPECT_EQ(log.Count("unexpected volume change"), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(voice->Volume(), 1.0f);
}

TEST_F(AudioSourceFaderTest, AFadeToTheCurrentVolumeEndsOnItsFirstFrame) {
  voice->SetVolume(0.4f);
  AudioSourceFader::Fade(voice, 0.4f, 1, [this] { ++calls; });
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(voice->Volume(), 0.4f);
  EXPECT_EQ(Fader(), nullptr);
}

TEST_F(AudioSourceFaderTest, ASpeedOfZeroOrLessSetsTheVolumeAtOnceWithoutCallback) {
  for (float speed : {0.0f, -1.0f}) {
    voice->SetVolume(1);
    AudioSourceFader::Fade(voice, 0.25f, speed, [this] { ++calls; });
    EXPECT_FLOAT_EQ(voice->Volume(), 0.25f) << speed;
    EXPECT_EQ(Fader(), nullptr) << speed;
  }
  Frames(2);
  // Setting the volume at once skips the callback, unlike a fade that has no distance to cover.
  EXPECT_EQ(calls, 0);
}

TEST_F(AudioSourceFaderTest, AVoiceDestroyedMidFadeEndsTheFaderQuietly) {
  AudioSourceFader::Fade(voice, 0, 1, [this] { ++calls; });
  Frames(5);
  // Only the voice component goes; the object stays, so it can still be asked for its fader.
  engine::GameObject::Destroy(voice);
  engine::LogCapture log;
  Frames(5);
  EXPECT_EQ(Fader(), nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Lines().empty());
  // And no voice at all is ignored.
  AudioSourceFader::Fade(nullptr, 0, 1);
}

}  // namespace
