/*
 * Checks how the four music layers get their volumes from the warning and the current, which
 * FakePlay supplies through MusicContext's provider. StirringLevel turns the current into a
 * loudness, TargetVolume chooses the level for a layer, and each frame a Song moves its voice
 * towards that target by at most 0.05, while AddSong jumps straight to its level. The frame counts
 * below rest on that step: 20 frames carry a voice from 0 to 1.
 */
#include "music/song.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/scene/time.h"
#include "music/music_context.h"
#include "music_fixture.h"

namespace Vantrel {
namespace {

using SongType = Song::SongType;

// Stands in for the wave director.
struct FakePlay : MusicContext {
  bool warning = false;
  float current = 0;
  bool LoseWarning() const override { return warning; }
  float EffectiveCurrent() const override { return current; }
};

TEST(SongTargetVolume, FollowsTheWarningAndTheCurrent) {
  struct Case {
    SongType type;
    float normal, warned;  // with the current at 0.2
  };
  const float stirring = Song::StirringLevel(0.2f);
  // The warning swaps the ordinary pair for the faster pair. Within a pair the base layer is fully
  // on or off whatever the current, and only the add layer follows the stirring level.
  const Case cases[] = {
      {SongType::Base, 1, 0},
      {SongType::Add, stirring, 0},
      {SongType::FasterBase, 0, 1},
      {SongType::FasterAdd, 0, stirring},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_FLOAT_EQ(Song::TargetVolume(c.type, false, 0.2f), c.normal);
    EXPECT_FLOAT_EQ(Song::TargetVolume(c.type, true, 0.2f), c.warned);
  }
}

// Ordinary stirring (a current of 0.22 to 0.25) must be heard: the layer within about 3 dB of
// full, not the 13 dB down a level equal to the current gave. Still is silent, full is full,
// and the level only ever rises with the current.
TEST(SongStirringLevel, OrdinaryStirringIsClearlyHeard) {
  struct Case {
    float current, low, high;
  };
  // The last two rows lie outside 0 to 1 and must give the same level as the nearer end.
  const Case cases[] = {
      {0, 0, 0},
      {0.05f, 0.2f, 0.25f},
      {0.22f, 0.68f, 0.72f},
      {0.25f, 0.75f, 0.77f},
      {0.5f, 0.96f, 0.97f},
      {1, 1, 1},
      {-1, 0, 0},
      {2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    EXPECT_GE(Song::StirringLevel(c.current), c.low);
    EXPECT_LE(Song::StirringLevel(c.current), c.high);
  }
  for (float c = 0; c < 0.9f; c += 0.01f)
    EXPECT_LT(Song::StirringLevel(c), Song::StirringLevel(c + 0.01f)) << c;
}

// Voices, songs and the expected volumes share one index order: Base, Add, FasterBase, FasterAdd.
// A test steers the layers by changing the fields of play and then running frames.
class SongTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    MusicContext::SetProvider([this] { return &play; });
    const SongType types[] = {SongType::Base, SongType::Add, SongType::FasterBase,
                              SongType::FasterAdd};
    for (int i = 0; i < 4; ++i) {
      voices[i] = MakeVoice("layer", Clip(1));
      Song* song = voices[i]->gameObject().AddComponent<Song>();
      song->songType = types[i];
      songs[i] = song;
      voices[i]->SetLoop(true);
      voices[i]->Play();
    }
  }
  void TearDown() override {
    MusicTest::TearDown();
    // The provider captures this fixture, so it must not outlive it. The time scale is global too,
    // and one test sets it to 0.
    MusicContext::SetProvider(nullptr);
    engine::Time::SetTimeScale(1);
  }
  std::array<float, 4> Volumes() const {
    return {voices[0]->Volume(), voices[1]->Volume(), voices[2]->Volume(), voices[3]->Volume()};
  }
  void ExpectVolumes(std::array<float, 4> expected, float tolerance = 1e-5f) {
    std::array<float, 4> v = Volumes();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], expected[i], tolerance) << "layer " << i;
  }

  FakePlay play;
  std::array<engine::AudioVoice*, 4> voices{};
  std::array<Song*, 4> songs{};
};

TEST_F(SongTest, StillWasherPlaysOnlyTheBaseLayer) {
  Frames(21);  // every voice starts at volume 1; a third of a second brings them down
  ExpectVolumes({1, 0, 0, 0});
}

TEST_F(SongTest, RampsAtThreeVolumeUnitsASecond) {
  Frames(21);
  play.current = 1;
  Frames(10);  // 10 / 60 s at 3 per second: half way
  ExpectVolumes({1, 0.5f, 0, 0});
  play.current = 0.01f;  // a level of about 0.049
  Frames(1);             // turns round at once, by 0.05 a frame
  ExpectVolumes({1, 0.45f, 0, 0});
  // From 0.45 down to about 0.049 takes eight full steps and a short ninth, so the tenth frame
  // shows the layer holding.
  Frames(10);  // reaches the target and stops there, never past it
  ExpectVolumes({1, Song::StirringLevel(0.01f), 0, 0});
}

TEST_F(SongTest, WarningHandsTheMusicToTheFasterVersionWithinAThirdOfASecond) {
  play.current = 0.1f;
  const float stirring = Song::StirringLevel(0.1f);
  Frames(21);
  ExpectVolumes({1, stirring, 0, 0});
  play.warning = true;
  Frames(20);
  // Twenty steps of 0.05 just cover the range, and their rounding errors add up, hence the wider
  // tolerance.
  ExpectVolumes({0, 0, 1, stirring}, 1e-4f);
  play.warning = false;
  Frames(20);
  ExpectVolumes({1, stirring, 0, 0}, 1e-4f);
}

TEST_F(SongTest, HoldsStillWhileTheGameIsPaused) {
  Frames(21);
  engine::Time::SetTimeScale(0);
  play.warning = true;
  play.current = 1;
  Frames(30);
  ExpectVolumes({1, 0, 0, 0});
  engine::Time::SetTimeScale(1);
  Frames(1);
  // One ordinary step from the volumes held during the pause: the 30 paused frames are not made up
  // for. The add layer stays at 0, its target under the warning.
  ExpectVolumes({0.95f, 0, 0.05f, 0.05f});
}

TEST_F(SongTest, AForeignChangeIsTheStartOfTheNextStep) {
  Frames(21);
  voices[0]->SetVolume(0.3f);
  Frames(1);
  // The step starts from the voice's present volume, 0.3 + 0.05, and not from a remembered 1.
  EXPECT_NEAR(voices[0]->Volume(), 0.35f, 1e-5f);
}

TEST_F(SongTest, ADisabledSongNoLongerSteersItsVoice) {
  Frames(21);
  // Were it still enabled, five frames of warning would take this base layer from 0.3 down to
  // 0.05.
  songs[0]->SetEnabled(false);
  voices[0]->SetVolume(0.3f);
  play.warning = true;
  Frames(5);
  EXPECT_FLOAT_EQ(voices[0]->Volume(), 0.3f);
}

TEST_F(SongTest, WithoutAContextTheLayersHold) {
  MusicContext::SetProvider(nullptr);
  Frames(5);
  // Voices start at volume 1, so four ones mean that no layer has taken a step.
  ExpectVolumes({1, 1, 1, 1});
}

using AddSongTest = SongTest;

TEST_F(AddSongTest, SetsItsVolumeToTheCurrentsLevelAtOnceWhateverTheWarning) {
  engine::AudioVoice* voice = MakeVoice("add", Clip(1));
  voice->gameObject().AddComponent<AddSong>();
  play.current = 0.1f;
  play.warning = true;
  Frames(1);
  // A ramp would have left the voice near its starting volume after one frame, and the warning
  // would have sent an ordinary add layer towards 0; neither happens here.
  EXPECT_FLOAT_EQ(voice->Volume(), Song::StirringLevel(0.1f));
  play.current = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(voice->Volume(), 0);
}

TEST_F(SongTest, MissingVoiceIsReported) {
  // Capturing starts before the component is added, so a report made during the adding is caught
  // as well as one from the first frame.
  engine::LogCapture log;
  engine::GameObject::Create("silent")->AddComponent<Song>();
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing required component"));
}

}  // namespace
}  // namespace Vantrel
