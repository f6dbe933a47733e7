#include "gameplay/play_session.h"

#include <gtest/gtest.h>

#include "engine/app/app.h"

namespace purrkin {
namespace {

// One play's wave and lesson flags belong to its world: a second game beside it, or one made
// after it (a test, a replay, a page reload), starts at wave 0 with nothing held.
TEST(PlaySession, EachWorldPlaysItsOwnWaveAndLessons) {
  auto first = std::make_unique<engine::App>();
  PlaySession::Current().SetWave(7);
  PlaySession::Current().SetLessonDone(LessonId::Stinky, false);
  {
    engine::App second;
    EXPECT_EQ(PlaySession::Current().Wave(), 0);
    EXPECT_TRUE(PlaySession::Current().LessonDone(LessonId::Stinky));
    PlaySession::Current().SetWave(2);
  }
  // The first world is current again, as it was left.
  EXPECT_EQ(PlaySession::Current().Wave(), 7);
  EXPECT_FALSE(PlaySession::Current().LessonDone(LessonId::Stinky));
  first.reset();
  engine::App after;
  EXPECT_EQ(PlaySession::Current().Wave(), 0);
  for (int i = 0; i < static_cast<int>(LessonId::Count); ++i)
    EXPECT_TRUE(PlaySession::Current().LessonDone(static_cast<LessonId>(i))) << i;
}

}  // namespace
}  // namespace purrkin
