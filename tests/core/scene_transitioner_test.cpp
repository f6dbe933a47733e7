/*
 * Runs scene transitions frame by frame at 1/60 s and checks their order: the screen is covered
 * over the duration, the scene is loaded once under the full cover, and the cover then lifts.
 * Progress is read through the fader's alpha, the world's scene name and load count, and the music
 * source's volume. Frame counts are chosen to fall just before or just after a step, so a change
 * in the transition's timing shows up here.
 */
#include "core/scene_transitioner.h"

#include "core/audio_manager.h"
#include "core/screen_fader.h"
#include "core_fixture.h"

namespace {

using Vantrel::SceneTransitioner;
using Vantrel::ScreenFader;

class SceneTransitionerTest : public coretest::CoreTest {
 protected:
  // Compared with an earlier reading, so loads made before the transition do not matter.
  uint64_t Loads() { return world().SceneLoadCount(); }
};

TEST_F(SceneTransitionerTest, CoversWaitsLoadsAndUncoversOnRealTime) {
  engine::Time::SetTimeScale(0);  // the pause must not hold a transition up
  uint64_t loads = Loads();
  SceneTransitioner::Transition("CoreTestA", 1, true);
  auto* transitioner = world().FindObjectOfType<SceneTransitioner>();
  ASSERT_NE(transitioner, nullptr);
  EXPECT_EQ(transitioner->gameObject().Name(), "[Singleton] SceneTransitioner");
  // 30 of 60 frames give alpha 0.5; the tolerance of 0.03 is a little under two frames.
  Frames(30);
  EXPECT_NEAR(ScreenFader::CoverAlpha(), 0.5f, 0.03f);
  EXPECT_EQ(world().SceneName(), "CoreTestStart");
  // Frame 61 is just past the second: the new scene is in while the cover is still opaque, which
  // hides the swap.
  Frames(31);
  EXPECT_EQ(world().SceneName(), "CoreTestA");
  EXPECT_EQ(Loads(), loads + 1);
  EXPECT_NE(world().Find("CoreTestAMarker"), nullptr);
  EXPECT_EQ(world().Find("CoreTestStartMarker"), nullptr);
  EXPECT_FLOAT_EQ(ScreenFader::CoverAlpha(), 1.0f);
  // Three frame ends later the cover starts to lift, over the duration.
  Frames(33);
  // Three of the 33 frames pass before the lift, leaving 30 of 60, so alpha is near 0.5.
  EXPECT_GT(ScreenFader::CoverAlpha(), 0.4f);
  EXPECT_LT(ScreenFader::CoverAlpha(), 0.6f);
  Frames(40);
  EXPECT_FLOAT_EQ(ScreenFader::CoverAlpha(), 0.0f);
  EXPECT_EQ(Loads(), loads + 1);
}

TEST_F(SceneTransitionerTest, TheDurationIsWaitedInFullBeforeTheLoad) {
  SceneTransitioner::Transition("CoreTestA", 0.5f, false);
  // 29 frames are 0.483 s and 31 are 0.517 s, one on either side of the half second.
  Frames(29);
  EXPECT_EQ(world().SceneName(), "CoreTestStart");
  Frames(2);
  EXPECT_EQ(world().SceneName(), "CoreTestA");
}

// The first choice wins: a transition asked for while one is under way is dropped, whatever
// the later one's scene; once the first has begun to uncover, a new one goes ahead.
TEST_F(SceneTransitionerTest, ALaterTransitionDoesNotReplaceOneUnderWay) {
  uint64_t loads = Loads();
  SceneTransitioner::Transition("CoreTestA", engine::Color::White(), 1, false);
  Frames(30);
  EXPECT_TRUE(SceneTransitioner::UnderWay());
  SceneTransitioner::Transition("CoreTestB", 1, false);
  auto* fader = world().FindObjectOfType<ScreenFader>(true);
  // The cover is only half opaque here, so alpha is evened out and the colour alone is compared.
  EXPECT_EQ(fader->_image->GetColor().WithAlpha(1), engine::Color::White());
  Frames(31);
  EXPECT_EQ(world().SceneName(), "CoreTestA");
  EXPECT_TRUE(SceneTransitioner::UnderWay());
  SceneTransitioner::Transition("CoreTestB", 1, false);  // in the frames after the load
  Frames(4);
  EXPECT_FALSE(SceneTransitioner::UnderWay());
  // Three seconds would be enough for a queued transition to cover and load, so a request that was
  // kept instead of dropped would show as a second load.
  Frames(180);
  EXPECT_EQ(world().SceneName(), "CoreTestA");
  EXPECT_EQ(Loads(), loads + 1);
  EXPECT_FLOAT_EQ(ScreenFader::CoverAlpha(), 0.0f);

  // Afterwards the next one goes ahead.
  SceneTransitioner::Transition("CoreTestB", 1, false);
  Frames(64);
  EXPECT_EQ(world().SceneName(), "CoreTestB");
  EXPECT_EQ(Loads(), loads + 2);
}

TEST_F(SceneTransitionerTest, MusicFadesOutWithTheCoverAndStops) {
  Vantrel::AudioManager::PlayMusic(tune);
  SceneTransitioner::Transition("CoreTestA", 1, true);
  Frames(30);
  EXPECT_NEAR(Vantrel::AudioManager::MusicSource()->Volume(), 0.5f, 0.03f);
  // At frame 70 the one-second fade is over, and the music must have stopped, not just gone
  // silent.
  Frames(40);
  EXPECT_FALSE(Vantrel::AudioManager::IsMusicPlaying());
}

TEST_F(SceneTransitionerTest, NoMusicMeansNoWarning) {
  engine::LogCapture log;
  SceneTransitioner::Transition("CoreTestA", 1, true);
  Frames(120);
  EXPECT_EQ(world().SceneName(), "CoreTestA");
  EXPECT_FALSE(log.Contains("Ignoring FadeMusic"));
}

TEST_F(SceneTransitionerTest, WithoutTheFadeMusicFlagTheMusicPlaysOn) {
  Vantrel::AudioManager::PlayMusic(tune);
  SceneTransitioner::Transition("CoreTestA", 1, false);
  Frames(120);
  EXPECT_TRUE(Vantrel::AudioManager::IsMusicPlaying());
  EXPECT_FLOAT_EQ(Vantrel::AudioManager::MusicSource()->Volume(), 1.0f);
}

}  // namespace
