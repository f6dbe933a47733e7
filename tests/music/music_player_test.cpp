/*
 * Checks that a MusicPlayer hands its clip to the shared music voice on its first frame. A second
 * player with the same clip must leave that voice alone, while one with another clip restarts it.
 */
#include "music/music_player.h"

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/core_templates.h"
#include "music_fixture.h"

namespace Vantrel {
namespace {

class MusicPlayerTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    // The core templates are registered before a player or the AudioManager is used.
    RegisterCoreTemplates();
  }
  MusicPlayer* MakePlayer(engine::AudioClipPtr clip, bool looping = true) {
    auto* player = engine::GameObject::Create("music")->AddComponent<MusicPlayer>();
    player->SetClip(std::move(clip));
    player->SetLooping(looping);
    return player;
  }
};

TEST_F(MusicPlayerTest, StartsItsTuneOnTheMusicVoiceBeforeTheFirstFrame) {
  engine::AudioClipPtr menu = Clip(2, "Menu");
  MakePlayer(menu, false);
  Frames(1);
  engine::AudioVoice* music = AudioManager::MusicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Clip(), menu);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(music->Loop());
  EXPECT_FLOAT_EQ(music->Volume(), 1);
}

TEST_F(MusicPlayerTest, LeavesTheSameTuneUndisturbedInTheNextMenu) {
  engine::AudioClipPtr menu = Clip(2, "Menu");
  MakePlayer(menu);
  Frames(1);
  engine::AudioVoice* music = AudioManager::MusicSource();
  // Half a second in at 10 kHz. This position and the lowered volume are marks that a restart
  // would wipe, to 0 and 1.
  music->SetPlayPosition(5000);
  music->SetVolume(0.4f);
  MakePlayer(menu);
  Frames(1);
  EXPECT_EQ(music->PlayPosition(), 5000);
  EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
  EXPECT_TRUE(music->Loop());
  // Another tune takes over from its beginning.
  engine::AudioClipPtr credits = Clip(3, "Credits");
  MakePlayer(credits);
  Frames(1);
  EXPECT_EQ(music->Clip(), credits);
  // Position and volume are both reset, so the earlier 0.4 does not carry over.
  EXPECT_EQ(music->PlayPosition(), 0);
  EXPECT_FLOAT_EQ(music->Volume(), 1);
}

}  // namespace
}  // namespace Vantrel
