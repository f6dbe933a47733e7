/*
 * Exercises the AudioManager singleton through its static calls and inspects the voices on its
 * object. Sound effects share a pool of voices that are taken again once finished, while music
 * keeps a voice of its own. Fades of that voice run through an AudioSourceFader on the same
 * object. Frames moves game time only, so tests that need sounds to progress or finish use
 * AudioFrames, which advances the audio clock as well.
 */
#include "core/audio_manager.h"

#include "core/audio_source_fader.h"
#include "core_fixture.h"

namespace {

using Vantrel::AudioManager;

class AudioManagerTest : public coretest::CoreTest {
 protected:
  void SetUp() override {
    // The base set-up must run first: it registers the templates and the "Sfx" clips that the
    // manager is built from and caches.
    CoreTest::SetUp();
    AudioManager::Init();
    Frames(1);  // the manager's first frame: the silence clip plays
    manager = world().FindObjectOfType<AudioManager>();
  }

  // Counts the music voice and the idle voices too, so tests compare the number before and after a
  // call.
  size_t VoiceCount() const { return manager->gameObject().GetAll<engine::AudioVoice>().size(); }

  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, ComesFromItsTemplateWithAMusicVoiceAndTheSfxCache) {
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().Name(), "[Singleton] AudioManager");
  EXPECT_TRUE(manager->gameObject().Survives());
  ASSERT_NE(AudioManager::MusicSource(), nullptr);
  EXPECT_EQ(&AudioManager::MusicSource()->gameObject(), &manager->gameObject());
  // A lower bound, since the fixture itself adds two clips under "Sfx" and others may be
  // registered.
  EXPECT_GE(manager->CachedClipCount(), 2u);
}

TEST_F(AudioManagerTest, CachedCuesPlayWithoutLoading) {
  engine::LogCapture log;
  engine::AudioVoice* voice = AudioManager::PlaySound("Sfx/coretest_knock", 0.5f);
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_EQ(voice->Clip(), knock);
  EXPECT_FLOAT_EQ(voice->Volume(), 0.5f);
  EXPECT_FALSE(voice->Loop());
  EXPECT_FALSE(log.Contains("Loading non-cached"));
}

TEST_F(AudioManagerTest, PathsOutsideTheCacheAreLoadedEveryTimeWithAnInfoLine) {
  engine::LogCapture log;
  EXPECT_NE(AudioManager::PlaySound("Music/coretest_tune"), nullptr);
  // The same clip starts at most once between two frames, so without this frame the second call
  // would return null for that reason.
  Frames(1);
  EXPECT_NE(AudioManager::PlaySound("Music/coretest_tune"), nullptr);
  EXPECT_EQ(log.Count("Loading non-cached audioclip Music/coretest_tune by name"), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading non-cached audioclip"));
  // Nothing at the path: the same line, and nothing plays.
  EXPECT_EQ(AudioManager::PlaySound("Sfx/no_such_cue"), nullptr);
  EXPECT_TRUE(log.Contains("Loading non-cached audioclip Sfx/no_such_cue by name"));
}

// The rule goes by clip and not by how it was requested: the path form is refused after the
// pointer form. A refused request must not add a voice either.
TEST_F(AudioManagerTest, AClipStartsAtMostOnceBetweenTwoFrames) {
  engine::AudioVoice* first = AudioManager::PlaySound(knock);
  EXPECT_NE(first, nullptr);
  size_t voices = VoiceCount();
  EXPECT_EQ(AudioManager::PlaySound(knock), nullptr);
  EXPECT_EQ(AudioManager::PlaySound("Sfx/coretest_knock"), nullptr);
  EXPECT_EQ(VoiceCount(), voices);
  // Another clip is not held back.
  EXPECT_NE(AudioManager::PlaySound(meow), nullptr);
  Frames(1);
  EXPECT_NE(AudioManager::PlaySound(knock), nullptr);
}

TEST_F(AudioManagerTest, NoClipPlaysNothing) {
  size_t voices = VoiceCount();
  EXPECT_EQ(AudioManager::PlaySound(engine::AudioClipPtr{}), nullptr);
  EXPECT_EQ(VoiceCount(), voices);
}

TEST_F(AudioManagerTest, FinishedVoicesPlayTheNextSounds) {
  AudioManager::PlayMusic(tune);
  engine::AudioVoice* knocking = AudioManager::PlaySound(knock);
  ASSERT_NE(knocking, nullptr);
  knocking->SetLoop(true);  // a caller's change must not follow the voice to its next cue
  // A looping voice would never finish by itself, so it is stopped to become free for the next
  // cue.
  knocking->Stop();
  // Ten frames are about 0.17 s of audio.
  AudioFrames(10);  // the silence has finished too
  size_t before = VoiceCount();
  EXPECT_GE(before, 3u);  // music, silence, knock
  engine::AudioVoice* voice = AudioManager::PlaySound(meow);
  ASSERT_NE(voice, nullptr);
  EXPECT_NE(voice, AudioManager::MusicSource());
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_EQ(voice->Clip(), meow);
  EXPECT_FALSE(voice->Loop());
  // The next cue takes the other finished voice: none is added while old ones are free.
  Frames(1);
  // Only game time has moved, so the voice playing meow is still busy and knock has to take the
  // other free one.
  engine::AudioVoice* other = AudioManager::PlaySound(knock);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, voice);
  EXPECT_EQ(VoiceCount(), before);
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
  EXPECT_EQ(AudioManager::MusicSource()->Clip(), tune);
}

TEST_F(AudioManagerTest, PlayScheduledQueuesOnTheAudioClockWithoutTheFrameRule) {
  double at = engine::AudioVoice::DspTime() + 0.5;
  engine::AudioVoice* a = AudioManager::PlayScheduled(knock, at, 0.25f);
  // Same clip, no frame in between: PlaySound would return null here, but scheduled starts are
  // exempt. Each gets its own voice, because the first is still waiting for its time.
  engine::AudioVoice* b = AudioManager::PlayScheduled(knock, at + 0.5);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->IsPlaying());  // waiting for its start counts as playing
  EXPECT_FLOAT_EQ(a->Volume(), 0.25f);
  // The audio clock has not moved since the call, so nothing of the clip has been played yet.
  EXPECT_EQ(a->PlayPosition(), 0);
}

TEST_F(AudioManagerTest, PlayMusicWithThePlayingClipChangesNothing) {
  AudioManager::PlayMusic(tune, true);
  // Six frames are 0.1 s of audio, enough for a position above 0 and far from the end of the
  // four-second clip.
  AudioFrames(6);
  engine::AudioVoice* music = AudioManager::MusicSource();
  int64_t position = music->PlayPosition();
  EXPECT_GT(position, 0);
  music->SetVolume(0.3f);
  // The loop argument is ignored along with the rest of the request, so the music keeps looping at
  // volume 0.3 from where it was.
  AudioManager::PlayMusic(tune, false);
  EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
  EXPECT_TRUE(music->Loop());
  EXPECT_EQ(music->PlayPosition(), position);
}

TEST_F(AudioManagerTest, PlayMusicWithThePausedClipRestartsItAtFullVolume) {
  AudioManager::PlayMusic(tune);
  AudioFrames(6);
  engine::AudioVoice* music = AudioManager::MusicSource();
  music->SetVolume(0.3f);
  AudioManager::PauseMusic();
  EXPECT_FALSE(AudioManager::IsMusicPlaying());
  // A paused clip does not count as playing, so the early exit for the same clip does not apply:
  // position, volume and loop flag are all set anew.
  AudioManager::PlayMusic(tune, false);
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
  EXPECT_EQ(music->PlayPosition(), 0);
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
  EXPECT_FALSE(music->Loop());
}

TEST_F(AudioManagerTest, PlayMusicByPathAndSwitchingClips) {
  engine::LogCapture log;
  AudioManager::PlayMusic("Music/coretest_tune");
  EXPECT_EQ(AudioManager::MusicSource()->Clip(), tune);
  AudioManager::PlayMusic(song);
  EXPECT_EQ(AudioManager::MusicSource()->Clip(), song);
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
  // Loading music by path writes no "non-cached" line, unlike PlaySound with the same path.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioManagerTest, PauseAndFadeWithoutMusicWarnAndChangeNothing) {
  engine::LogCapture log;
  AudioManager::PauseMusic();
  AudioManager::FadeMusic(2);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text, "Ignoring PauseMusic: Music is not playing!");
  EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[1].text, "Ignoring FadeMusic with speed 2: Music is not playing!");
  // The call was turned down before a fader was attached.
  EXPECT_EQ(manager->gameObject().Get<Vantrel::AudioSourceFader>(), nullptr);
}

TEST_F(AudioManagerTest, PauseAndUnpauseMusic) {
  AudioManager::PlayMusic(tune);
  AudioManager::PauseMusic();
  EXPECT_TRUE(AudioManager::MusicSource()->IsPaused());
  AudioManager::UnpauseMusic();
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
}

// At speed 0 the volume is set directly and no fader is created. The stop that ends a normal fade
// therefore never happens, and the music goes on silently.
TEST_F(AudioManagerTest, FadeMusicAtSpeedZeroSilencesAtOnceButKeepsPlaying) {
  AudioManager::PlayMusic(tune);
  AudioManager::FadeMusic(0);
  engine::AudioVoice* music = AudioManager::MusicSource();
  EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
  EXPECT_EQ(manager->gameObject().Get<Vantrel::AudioSourceFader>(), nullptr);
  Frames(30);
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
  EXPECT_EQ(music->Clip(), tune);
}

TEST_F(AudioManagerTest, FadeMusicRunsOnRealTimeAndStopsTheMusic) {
  AudioManager::PlayMusic(tune);
  // With game time stopped, the fade can only progress on real time.
  engine::Time::SetTimeScale(0);
  AudioManager::FadeMusic(1);
  engine::AudioVoice* music = AudioManager::MusicSource();
  // At speed 1 the volume falls by 1 per second, so 30 frames of 1/60 s leave 0.5. The 31 frames
  // below go one past the full second, so rounding cannot leave the fade unfinished.
  Frames(30);
  EXPECT_NEAR(music->Volume(), 0.5f, 0.02f);
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
  Frames(31);
  EXPECT_FALSE(AudioManager::IsMusicPlaying());
  EXPECT_EQ(music->Clip(), nullptr);
  EXPECT_EQ(manager->gameObject().Get<Vantrel::AudioSourceFader>(), nullptr);
}

TEST_F(AudioManagerTest, PlayMusicDuringAFadeAbortsTheFade) {
  AudioManager::PlayMusic(tune);
  AudioManager::FadeMusic(1);
  Frames(10);
  engine::LogCapture log;
  // The fader finds a volume it did not write, logs the error and gives up without stopping the
  // music. Otherwise the end of the old fade would silence the new song.
  AudioManager::PlayMusic(song);  // volume back to 1
  // One and a half seconds, well past the point where the fade would have ended.
  Frames(90);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unexpected volume change"));
  EXPECT_TRUE(AudioManager::IsMusicPlaying());
  EXPECT_FLOAT_EQ(AudioManager::MusicSource()->Volume(), 1.0f);
}

}  // namespace
