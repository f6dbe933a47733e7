/*
 * Tests a song clock that runs on frame time and is corrected by the position of an audio voice.
 * Tests advance a frame, place the voice where the audio should be and then query the clock, which
 * updates when asked. Small drift is ignored, large drift makes it jump, and a paused voice stops
 * it. Beats are derived from the same time, while fades act on the voice.
 */
#include "music/rhythm_song.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/time.h"
#include "music_fixture.h"

namespace Vantrel {
namespace {

class RhythmSongTest : public MusicTest {
 protected:
  engine::AudioVoice* PlayingVoice() {
    engine::AudioVoice* voice = MakeVoice("song", Clip(10));
    voice->Play();
    return voice;
  }
  // Rounds to the nearest sample, so a float just under a whole number does not lose one.
  static int64_t Samples(float seconds) { return int64_t(std::lround(seconds * kRate)); }
};

TEST_F(RhythmSongTest, TempoArithmetic) {
  RhythmSong song(*PlayingVoice(), 120);
  EXPECT_FLOAT_EQ(song.BeatsPerMinute(), 120);
  EXPECT_FLOAT_EQ(song.BeatsPerSecond(), 2);
  EXPECT_FLOAT_EQ(song.SecondsPerBeat(), 0.5f);
  // At 120 beats a minute, 3 seconds are 3 * 2 = 6 beats, and 3 beats last 3 * 0.5 = 1.5 seconds.
  EXPECT_FLOAT_EQ(song.TimeToBeat(3), 6);
  EXPECT_FLOAT_EQ(song.BeatToTime(3), 1.5f);
  RhythmSong slow(*PlayingVoice(), 90);
  EXPECT_FLOAT_EQ(slow.BeatsPerSecond(), 1.5f);
  EXPECT_FLOAT_EQ(slow.BeatToTime(slow.TimeToBeat(2.5f)), 2.5f);
}

TEST_F(RhythmSongTest, KeepsItsOwnTimeWithinFiftyMillisecondsOfTheAudio) {
  struct Case {
    float drift;
    bool snaps;
  };
  // Values on both sides of 0.05, with the audio ahead and behind.
  const Case cases[] = {{0.04f, false}, {-0.04f, false}, {0.06f, true}, {-0.06f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drift);
    engine::AudioVoice* voice = PlayingVoice();
    // Start a second into the song: the first update jumps there.
    voice->SetPlayPosition(Samples(1));
    RhythmSong song(*voice, 120);
    ASSERT_FLOAT_EQ(song.CurrentTime(), 1);
    Frames(1);
    float clockTime = 1 + engine::Time::DeltaTime();
    float audioTime = clockTime + c.drift;
    voice->SetPlayPosition(Samples(audioTime));
    // The tolerance is one sample at 10 kHz; without a snap the clock keeps its own time, although
    // the audio is 0.04 away.
    EXPECT_NEAR(song.CurrentTime(), c.snaps ? audioTime : clockTime, 1e-4f);
  }
}

TEST_F(RhythmSongTest, UpdatesOncePerRealTime) {
  engine::AudioVoice* voice = PlayingVoice();
  RhythmSong song(*voice, 120);
  song.CurrentTime();
  Frames(1);
  voice->SetPlayPosition(Samples(engine::Time::DeltaTime()));
  float first = song.CurrentTime();
  // A second query in the same frame must not add the frame's time again.
  EXPECT_FLOAT_EQ(song.CurrentTime(), first);
  EXPECT_FLOAT_EQ(song.CurrentBeat(), first * 2);
}

TEST_F(RhythmSongTest, HoldsWhileTheVoiceIsPaused) {
  engine::AudioVoice* voice = PlayingVoice();
  RhythmSong song(*voice, 120);
  song.CurrentTime();
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    // The voice is moved along with the clock, so no correction interferes: six frames make 0.1 s.
    voice->SetPlayPosition(Samples(float(i + 1) / 60));
    song.CurrentTime();
  }
  voice->Pause();
  float held = song.CurrentTime();
  EXPECT_NEAR(held, 0.1f, 1e-4f);
  Frames(30);
  EXPECT_FLOAT_EQ(song.CurrentTime(), held);
  EXPECT_FALSE(song.Beat());
  voice->Resume();
  Frames(1);
  // Only the one frame since Resume counts; the 30 paused frames are not caught up.
  EXPECT_NEAR(song.CurrentTime(), held + 1.0f / 60, 1e-4f);
}

TEST_F(RhythmSongTest, BeatReportsEachBoundaryOnce) {
  engine::AudioVoice* voice = PlayingVoice();
  RhythmSong song(*voice, 120);  // a beat every 0.5 s: 30 frames
  song.CurrentTime();
  int beats = 0;
  // 125 frames are about 2.08 s, short of the fifth boundary at 2.5 s.
  for (int frame = 1; frame <= 125; ++frame) {
    Frames(1);
    voice->SetPlayPosition(Samples(float(frame) / 60));  // the audio keeps pace
    if (song.Beat()) ++beats;
  }
  EXPECT_EQ(beats, 4);  // at 0.5, 1, 1.5 and 2 s
}

TEST_F(RhythmSongTest, DebugModeFollowsTheAudioExactly) {
  engine::AudioVoice* voice = PlayingVoice();
  RhythmSong song(*voice, 120);
  song.ToggleDebugMode(true);
  Frames(1);
  voice->SetPlayPosition(Samples(0.02f));
  // The clock's own time would be about 0.0167, within the usual allowance, so 0.02 shows that the
  // audio is followed directly.
  EXPECT_NEAR(song.CurrentTime(), 0.02f, 1e-4f);
  EXPECT_FALSE(song.Beat());
}

TEST_F(RhythmSongTest, FadeSilencesTheVoiceOnRealTimeAndStopsIt) {
  engine::AudioVoice* voice = PlayingVoice();
  auto song = std::make_unique<RhythmSong>(*voice, 120);
  song->Fade(2);
  song.reset();  // the fade outlives the clock
  // With scaled time stopped, only a fade on real time can make progress.
  engine::Time::SetTimeScale(0);
  // Speed 2 takes 2 off the volume per second, so 0.25 s leaves 1 - 0.5.
  Frames(15);  // a quarter of a second
  EXPECT_NEAR(voice->Volume(), 0.5f, 0.02f);
  EXPECT_TRUE(voice->IsPlaying());
  // 31 frames in all pass the 0.5 s that the full fade needs.
  Frames(16);
  engine::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(voice->Volume(), 0);
  EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(RhythmSongTest, FadeOfASilentVoiceIsIgnored) {
  // This voice is never started, so the fade has nothing to act on and the volume must stay at 1.
  engine::AudioVoice* voice = MakeVoice("song", Clip(1));
  RhythmSong song(*voice, 120);
  engine::LogCapture log;
  song.Fade(1.5f);
  Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Ignoring Fade with speed 1.5: Song is not playing!"));
  EXPECT_FLOAT_EQ(voice->Volume(), 1);
}

TEST_F(RhythmSongTest, StopMusicStopsTheVoice) {
  engine::AudioVoice* voice = PlayingVoice();
  RhythmSong song(*voice, 120);
  song.StopMusic();
  EXPECT_FALSE(voice->IsPlaying());
}

}  // namespace
}  // namespace Vantrel
