/*
 * Drives the washer load in the play scene through the spawner and checks the ids given out, the
 * end of the pool, the counts that bring the warning and the loss, and the buzz. The spawner fills
 * the load, then each lid entry's Active flag says whether its purrkin is still falling or counts
 * as landed. A frame runs between changing the flags and reading LoseWarning or LOSE.
 */
#include "gameplay/washer_load.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/scene/application.h"
#include "gameplay/game_controller.h"
#include "play_scene_fixture.h"

using purrkin::GameController;
using purrkin::Purrkin;

TEST_F(PlaySceneTest, IdsAreLowestFreeAndGiveDepth) {
  for (int i = 0; i < 3; ++i) gc->Waves().SpawnPurrkin(1);
  ASSERT_EQ(gc->Load().Purrkins().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gc->Load().Purrkins()[i]->ID, i);
    EXPECT_FLOAT_EQ(gc->Load().Purrkins()[i]->transform().Position().z, static_cast<float>(i));
  }
  Purrkin* middle = gc->Load().Purrkins()[1];
  ASSERT_TRUE(middle->HangPurrkin());
  gc->Waves().SpawnPurrkin(1);
  // Hanging the middle purrkin freed id 1 while 0 and 2 stay taken, so the newcomer gets 1, not 3,
  // although it is last in the list.
  EXPECT_EQ(gc->Load().Purrkins().back()->ID, 1);
}

TEST_F(PlaySceneTest, ExhaustedPoolLogsAndSpawnsNothing) {
  engine::LogCapture log;
  int pool = gc->Load().PoolSize();
  for (int i = 0; i < pool; ++i) gc->Waves().SpawnPurrkin(1);
  EXPECT_FALSE(log.Contains("No more purrkins in pool"));
  gc->Waves().SpawnPurrkin(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No more purrkins in pool"));
  EXPECT_EQ(static_cast<int>(gc->Load().Purrkins().size()), pool);
}

TEST_F(PlaySceneTest, OverflowThresholdsCountLandedPurrkinsOnly) {
  struct Case {
    int landed, falling;
    bool warning, lost;
  };
  // Above 20 landed the warning shows, above 30 the game is lost. The {30, 2} row holds 32
  // purrkins and is still not lost, since two are falling.
  const Case cases[] = {{20, 0, false, false},
                        {21, 0, true, false},
                        {30, 0, true, false},
                        {30, 2, true, false},
                        {31, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.landed);
    // LOSE and the purrkins of one case must not reach the next, so the scene is loaded anew and
    // gc, which pointed into the old one, is fetched again.
    app.LoadScene("MainScene");
    Frames(1);
    gc = GameController::Instance.Get();
    SpawnStarted(c.landed + c.falling);
    for (int i = 0; i < c.landed; ++i) gc->Load().Purrkins()[i]->LidEntry()->Active = false;
    for (int i = c.landed; i < c.landed + c.falling; ++i)
      gc->Load().Purrkins()[i]->LidEntry()->Active = true;
    Frames(1);
    EXPECT_EQ(gc->LoseWarning(), c.warning);
    EXPECT_EQ(gc->LOSE, c.lost);
  }
}

// The warning's buzz comes when the warning comes on, not on every frame it stays on, and again
// after the load has dropped below the threshold and risen back.
TEST_F(PlaySceneTest, TheWarningBuzzesOnlyAsItComesOn) {
  std::vector<int> buzzes;
  engine::Application::SetVibrator([&buzzes](int ms) { buzzes.push_back(ms); });
  // Exactly enough for the warning once landed, so a single purrkin's flag turns it off and on.
  SpawnStarted(gc->Load().MinPurrkins);
  LandAll();
  Frames(3);
  EXPECT_TRUE(gc->LoseWarning());
  EXPECT_EQ(buzzes, std::vector<int>{GameController::kWarningBuzzMs});
  // One back in the lid's passage: below the threshold, the warning goes off without a buzz.
  gc->Load().Purrkins().front()->LidEntry()->Active = true;
  Frames(2);
  EXPECT_FALSE(gc->LoseWarning());
  gc->Load().Purrkins().front()->LidEntry()->Active = false;
  Frames(2);
  EXPECT_TRUE(gc->LoseWarning());
  EXPECT_EQ(buzzes.size(), 2u);
  EXPECT_FALSE(gc->LOSE);
  // The callback refers to the local vector, so it must be gone before the test returns.
  engine::Application::SetVibrator(nullptr);
}
