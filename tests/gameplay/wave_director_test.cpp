#include "gameplay/wave_director.h"

#include <vector>

#include "engine/base/settings.h"
#include "engine/scene/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/play_session.h"
#include "play_scene_fixture.h"

using purrkin::GameController;

TEST_F(PlaySceneTest, BannerShowsTheWaveAndSpawningWaitsForIt) {
  Frames(2);
  EXPECT_EQ(gc->Waves().BannerText(), "Level 1");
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
  app.Frame(0.3f);
  size_t after = gc->Load().Purrkins().size();
  Frames(1);
  EXPECT_EQ(gc->Load().Purrkins().size(), after + 1);
  Frames(1);
  EXPECT_EQ(gc->Load().Purrkins().size(), after + 2);
}

TEST_F(PlaySceneTest, TheHiddenBannerStaysOutOfViewOnTallNarrowScreens) {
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
  // Hang, dry and collect everything, seven at a time.
  for (int round = 0;
       round < 4 && (!gc->Load().Purrkins().empty() || !gc->Hanger->Purrkins.empty()); ++round) {
    while (!gc->Load().Purrkins().empty() && gc->Load().Purrkins().front()->HangPurrkin()) {
    }
    ASSERT_FALSE(gc->Hanger->Purrkins.empty());
    Frames(2);
    EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 0) << "the line still holds purrkins";
    for (const auto& h : gc->Hanger->Purrkins) h->StartTime -= gc->PurrkinDryTime;
    Frames(1);
    auto hanging = gc->Hanger->Purrkins;
    for (const auto& h : hanging) h->DoBasket();
    Seconds(2);
  }
  Seconds(1.2f);
  EXPECT_EQ(purrkin::PlaySession::Current().Wave(), 1);
  EXPECT_EQ(engine::Settings::Current().GetInt(purrkin::WaveDirector::kUnlockedWaveKey), 2);
}

TEST_F(PlaySceneTest, EmptiedWaveRaisesButNeverLowersProgress) {
  struct Case {
    int wave, stored, expected;
  };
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
      while (!gc->Load().Purrkins().empty() && gc->Load().Purrkins().front()->HangPurrkin()) {
      }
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
