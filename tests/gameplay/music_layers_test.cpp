/*
 * Runs the real play scene headless and checks how loud its four music voices are, one for each
 * song type. Each test lets six frames pass, then changes the controller's state through stirring,
 * crowding or a fade and reads the volumes back by song type.
 */
#include "engine/audio/audio_voice.h"
#include "music/song.h"
#include "play_scene_fixture.h"

using purrkin::GameController;
using SongType = Vantrel::Song::SongType;

namespace {

class MusicLayersTest : public PlaySceneTest {
 protected:
  engine::AudioVoice* Layer(SongType type) {
    for (engine::AudioVoice* voice : gc->GetAudioSources())
      if (auto* song = voice->gameObject().Get<Vantrel::Song>(); song && song->songType == type)
        return voice;
    // This records a failure without ending the test, so a voice must still be returned for the
    // caller to dereference.
    ADD_FAILURE() << "no layer " << static_cast<int>(type);
    return gc->GetAudioSources().front();
  }

  // Twenty-one landed purrkins: one over the warning line, far from a loss.
  void Crowd() {
    SpawnStarted(21);
    // Must follow the spawning frame, in which a purrkin's own reset would undo the landing.
    LandAll();
  }

  // Sets the current again before each frame, since it decays while no pointer is down.
  void Stir(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      gc->Scrubber->CurrentCurrent = GameController::kCurrentForFullStrength;
      Frames(1);
    }
  }
};

TEST_F(MusicLayersTest, AllLayersStartTogetherLoopingWithOnlyTheBaseHeard) {
  Frames(6);
  ASSERT_EQ(gc->GetAudioSources().size(), 4u);
  for (engine::AudioVoice* voice : gc->GetAudioSources()) {
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(voice->Loop());
  }
  EXPECT_EQ(Layer(SongType::Base)->Volume(), 1);
  EXPECT_EQ(Layer(SongType::Add)->Volume(), 0);
  EXPECT_EQ(Layer(SongType::FasterBase)->Volume(), 0);
  EXPECT_EQ(Layer(SongType::FasterAdd)->Volume(), 0);
}

TEST_F(MusicLayersTest, StirringBringsInTheAddLayerAndTheWarningSwapsToTheFasterMusic) {
  Frames(6);
  Stir(0.5f);
  EXPECT_GT(Layer(SongType::Add)->Volume(), 0.9f);
  EXPECT_EQ(Layer(SongType::FasterAdd)->Volume(), 0);

  Crowd();
  // Three volume units a second: a tenth of a second in, the swap is under a third done.
  Stir(0.1f);
  ASSERT_TRUE(gc->LoseWarning());
  // After 0.1 s at 3 units a second, 1 has dropped to 0.7 and 0 has risen to 0.3.
  EXPECT_NEAR(Layer(SongType::Base)->Volume(), 0.7f, 0.06f);
  EXPECT_NEAR(Layer(SongType::FasterBase)->Volume(), 0.3f, 0.06f);
  Stir(0.4f);
  EXPECT_EQ(Layer(SongType::Base)->Volume(), 0);
  EXPECT_EQ(Layer(SongType::Add)->Volume(), 0);
  EXPECT_EQ(Layer(SongType::FasterBase)->Volume(), 1);
  EXPECT_GT(Layer(SongType::FasterAdd)->Volume(), 0.9f);
}

TEST_F(MusicLayersTest, FadeMusicSilencesEveryLayerAndStopsItsSteering) {
  Frames(6);
  Crowd();
  Seconds(0.5f);
  ASSERT_EQ(Layer(SongType::FasterBase)->Volume(), 1);
  gc->FadeMusic();
  Seconds(1.2f);
  for (engine::AudioVoice* voice : gc->GetAudioSources()) {
    EXPECT_EQ(voice->Volume(), 0);
    // A song left enabled could raise its voice's volume again after the fade.
    EXPECT_FALSE(voice->gameObject().Get<Vantrel::Song>()->Enabled());
  }
}

}  // namespace
