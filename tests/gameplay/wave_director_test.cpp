/*
 * Plays waves in the play scene from banner to result card and checks when purrkins enter, when a
 * wave ends and what is stored for it. Control runs in a fixed order: the banner passes, the
 * scheduled pairs enter, washer and line are emptied, the card shows, and then PlaySession moves
 * to the next wave. The wave number and the unlocked wave are held outside the scene, so tests
 * that need another wave set them before LoadScene and fetch gc again after it.
 */
#include "gameplay/wave_director.h"

#include <cmath>
#include <vector>

#include "engine/base/settings.h"
#include "engine/scene/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/play_session.h"
#include "gameplay/result_card.h"
#include "gameplay/wave_bests.h"
#include "play_scene_fixture.h"

using purrkin::GameController;

TEST_F(PlaySceneTest, BannerShowsTheWaveAndSpawningWaitsForIt) {
  Frames(2);
  EXPECT_EQ(gc->Waves().BannerText(), "Wave 1");
  // Together with the two frames above this still ends before the banner does, so the load must be
  // empty.
  Seconds(kBannerSeconds - 0.2f);
  EXPECT_TRUE(gc->Load().Purrkins().empty());
  PastBanner();
  // The pair at time 0 enters in the first frame after the banner.
  Frames(1);
  EXPECT_EQ(gc->Load().Purrkins().size(), 1u);
  Seconds(4.5f);
  EXPECT_EQ(gc->Load().Purrkins().size(), 10u);
  EXPECT_EQ(gc->Waves().BannerY(), gc->Waves().TowelY());
}

TEST_F(PlaySceneTest, PairsDueTogetherEnterOnConsecutiveFrames) {
  purrkin::PlaySession::Current().SetWave(4);  // 25 pairs 0.1 s apart
  app.LoadScene("MainScene");
  Frames(1);
  gc = GameController::Instance.Get();
  PastBanner();
  // One long frame makes about three pairs due at once, at 0.1 s apart. They are not released
  // together: each following frame lets in one more purrkin, which is why the sizes below are
  // compared with the count after this frame.
  app.Frame(0.3f);
  size_t after = gc->Load().Purrkins().size();
  Frames(1);
  EXPECT_EQ(gc->Load().Purrkins().size(), after + 1);
  Frames(1);
  EXPECT_EQ(gc->Load().Purrkins().size(), after + 2);
}

TEST_F(PlaySceneTest, TheHiddenBannerStaysOutOfViewOnTallNarrowScreens) {
  // Hidden means that the banner's lower edge, its centre less half its height, is above the top
  // of the view. Heights count from the canvas's middle, so the top is at half the root's height.
  auto hidden = [this] {
    const engine::Canvas* canvas = gc->Waves().GetTowel()->GetCanvas();
    const float halfView = canvas->RootRect().height / 2;
    const float halfBanner =
        gc->Waves().GetTowel()->gameObject().Get<engine::UiTransform>()->SizeDelta().y / 2;
    return gc->Waves().BannerY() - halfBanner > halfView;
  };
  for (auto [w, h] : {std::pair{576, 1024}, {300, 1000}, {200, 1200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::Set(w, h, 160);
    Load(0);
    Frames(1);
    EXPECT_TRUE(hidden());
    PastBanner();
    Seconds(1.1f);
    EXPECT_TRUE(hidden());
    // A window made taller while it waits does not bring it into view.
    engine::Screen::Set(w / 2, h, 160);
    Frames(2);
    EXPECT_TRUE(hidden());
  }
}

TEST_F(PlaySceneTest, WaveEndsOnlyWhenWasherAndLineAreEmpty) {
  // Clearing wave 0 stores max(1, stored): 2 stays 2.
  engine::Settings::Current().SetInt(purrkin::WaveDirector::kUnlockedWaveKey, 2);
  PastBanner();
  Seconds(5);
  ASSERT_EQ(gc->Load().Purrkins().size(), 10u);
  // The callback looks at the wave while purrkins still hang on the line: an emptied washer alone
  // must not end it.
  WashEverything([] {
    EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 0) << "the line still holds purrkins";
  });
  Seconds(1.2f);
  // The result card holds the next wave until Continue.
  ASSERT_NE(gc->Waves().GetResultCard(), nullptr);
  EXPECT_TRUE(gc->Waves().GetResultCard()->Showing());
  EXPECT_EQ(gc->Waves().GetResultCard()->Result().washed, 10);
  EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 0);
  EXPECT_FALSE(gc->WaveInProgress()) << "a cleared wave is not lost by leaving";
  EXPECT_EQ(engine::Settings::Current().GetInt(purrkin::WaveDirector::kUnlockedWaveKey), 2);
  gc->Waves().GetResultCard()->Continue();
  Frames(2);
  EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 1);
  EXPECT_TRUE(gc->WaveInProgress());
}

TEST_F(PlaySceneTest, ResultCardGoesOnByItselfAndKeepsTheBest) {
  PastBanner();
  Seconds(5);
  // Some of the ten may still be falling after 5 s, so the peak is only bounded below: at least
  // those landed now, at most ten.
  const int landed = gc->Load().ActivePurrkinCount();
  ASSERT_GT(landed, 0);
  WashEverything();
  Seconds(1.2f);
  ASSERT_TRUE(gc->Waves().GetResultCard()->Showing());
  const purrkin::WaveResult shown = gc->Waves().GetResultCard()->Result();
  EXPECT_GE(shown.peak, landed);
  EXPECT_LE(shown.peak, 10);
  EXPECT_TRUE(gc->Waves().GetResultCard()->IsBest());
  const purrkin::WaveBest kept = purrkin::WaveBests::Read(0);
  EXPECT_EQ(kept.peak, shown.peak);
  // The card keeps fractions of a second but the stored best is a whole number, so the shown time
  // is rounded before comparing.
  EXPECT_EQ(kept.seconds, static_cast<int>(std::lround(shown.seconds)));
  // A paused game keeps the card up; then it goes on its own.
  gc->Pause();
  // A second more than the card's whole showing time: if paused time counted, the card would be
  // gone by the next check.
  Seconds(purrkin::ResultCard::kShowSeconds + 1);
  EXPECT_TRUE(gc->Waves().GetResultCard()->Showing());
  gc->Resume();
  Seconds(purrkin::ResultCard::kShowSeconds + 0.1f);
  EXPECT_FALSE(gc->Waves().GetResultCard()->Showing());
  Frames(1);
  EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 1);
}

// The card's peak is the wave's own: the load's peak starts again when the next wave's spawning
// begins, and a card never shows a crowd from the wave before.
TEST_F(PlaySceneTest, EachWavesPeakStartsAfresh) {
  PastBanner();
  Seconds(5);
  // With all ten landed at once the peak is exactly 10 and does not depend on how far each had
  // fallen.
  LandAll();
  Frames(1);
  const int firstPeak = gc->Load().PeakLoad();
  ASSERT_EQ(firstPeak, 10);
  WashEverything();
  EXPECT_EQ(gc->Load().PeakLoad(), firstPeak) << "an emptied washer keeps the wave's peak";
  Seconds(1.2f);
  ASSERT_TRUE(gc->Waves().GetResultCard()->Showing());
  EXPECT_EQ(gc->Waves().GetResultCard()->Result().peak, firstPeak);
  gc->Waves().GetResultCard()->Continue();
  const float firstStart = gc->Waves().TimeOfWaveStart();
  // Steps frame by frame until the next wave's start time replaces the old one, so the peak is
  // read just as spawning begins. The limit of 600 frames keeps a wave that never starts from
  // hanging the test.
  for (int frame = 0; frame < 600 && gc->Waves().TimeOfWaveStart() == firstStart; ++frame)
    Frames(1);
  ASSERT_EQ(purrkin::PlaySession::Current().Wave(), 1);
  EXPECT_EQ(gc->Load().PeakLoad(), 0);
}

TEST_F(PlaySceneTest, EmptiedWaveRaisesButNeverLowersProgress) {
  struct Case {
    int wave, stored, expected;
  };
  // Clearing wave w stores max(w + 1, stored): wave 3 over 7 leaves 7, wave 3 over 2 gives 4, and
  // wave 9 over 0 gives 10.
  for (Case c : {Case{3, 7, 7}, Case{3, 2, 4}, Case{9, 0, 10}}) {
    SCOPED_TRACE(c.wave);
    engine::Settings::Current().SetInt(purrkin::WaveDirector::kUnlockedWaveKey, c.stored);
    purrkin::PlaySession::Current().SetWave(c.wave);
    app.LoadScene("MainScene");
    Frames(1);
    gc = GameController::Instance.Get();
    PastBanner();
    // Every purrkin of the schedule is hung and collected the moment it appears.
    for (int guard = 0; guard < 60 * 120 && purrkin::PlaySession::Current().Wave() == c.wave;
         ++guard) {
      // A hung purrkin leaves the load, so the front is a new one each time round; the loop stops
      // when the load is empty or a purrkin cannot be hung.
      while (!gc->Load().Purrkins().empty() && gc->Load().Purrkins().front()->HangPurrkin()) {
      }
      // Goes through a copy, so the line's own list may change as purrkins leave for the basket.
      // Setting StartTime back by the drying time makes each one dry at once.
      for (const auto& h : std::vector(gc->Hanger->Purrkins)) {
        h->StartTime = engine::Time::GameTime() - gc->PurrkinDryTime;
        h->DoBasket();
      }
      Frames(1);
    }
    EXPECT_EQ(engine::Settings::Current().GetInt(purrkin::WaveDirector::kUnlockedWaveKey),
              c.expected);
  }
}
