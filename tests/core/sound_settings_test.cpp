#include "core/sound_settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/base/settings.h"
#include "support/temp_dir.h"

namespace Vantrel {
namespace {

class SoundSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Settings::SetCurrent(folder.Path()); }
  void TearDown() override {
    engine::Settings::SetCurrent({});
    engine::AudioSystem::GetMixer().SetMuted(false);
    SoundSettings::Apply();
  }
  TempDir folder;
};

TEST_F(SoundSettingsTest, SwitchesAreOnUntilStoredOffAndLandBesideTheProgress) {
  EXPECT_TRUE(SoundSettings::SoundOn());
  EXPECT_TRUE(SoundSettings::MusicOn());
  engine::Settings::Current().SetInt("unlocked_wave", 3);
  SoundSettings::SetMusicOn(false);
  SoundSettings::SetSoundOn(false);
  SoundSettings::SetSoundOn(true);
  // A fresh read of the file, as the next start of the game makes it.
  engine::Settings reread(folder.Path());
  EXPECT_EQ(reread.GetInt("unlocked_wave"), 3);
  EXPECT_EQ(reread.GetInt(SoundSettings::kSoundKey, -1), 1);
  EXPECT_EQ(reread.GetInt(SoundSettings::kMusicKey, -1), 0);
  // Written as every setting is: no temp file left behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(SoundSettingsTest, ApplySetsTheBusGainsAndMuteStaysApart) {
  engine::Mixer& mixer = engine::AudioSystem::GetMixer();
  SoundSettings::Apply();
  EXPECT_FLOAT_EQ(mixer.BusGain(engine::Bus::Effects), SoundSettings::kEffectsLevel);
  EXPECT_FLOAT_EQ(mixer.BusGain(engine::Bus::Music), SoundSettings::kMusicLevel);
  SoundSettings::SetMusicOn(false);
  EXPECT_EQ(mixer.BusGain(engine::Bus::Music), 0.0f);
  EXPECT_FLOAT_EQ(mixer.BusGain(engine::Bus::Effects), SoundSettings::kEffectsLevel);
  // --mute holds whatever the switches say.
  mixer.SetMuted(true);
  SoundSettings::SetMusicOn(true);
  SoundSettings::Apply();
  EXPECT_TRUE(mixer.Muted());
  EXPECT_FLOAT_EQ(mixer.MasterGain(), SoundSettings::kMasterLevel);
}

TEST_F(SoundSettingsTest, DuckingTakesTheMusicTenDecibelsDownAndASwitchKeepsIt) {
  engine::Mixer& mixer = engine::AudioSystem::GetMixer();
  SoundSettings::SetMusicDucked(true);
  SoundSettings::Apply();
  EXPECT_NEAR(20 * std::log10(mixer.BusGain(engine::Bus::Music) / SoundSettings::kMusicLevel),
              -10.0f, 0.05f);
  EXPECT_FLOAT_EQ(mixer.BusGain(engine::Bus::Effects), SoundSettings::kEffectsLevel);
  // A toggle in the pause menu leaves the music ducked.
  SoundSettings::SetSoundOn(false);
  EXPECT_FLOAT_EQ(mixer.BusGain(engine::Bus::Music),
                  SoundSettings::kMusicLevel * SoundSettings::kDuckedMusic);
  SoundSettings::SetSoundOn(true);
  SoundSettings::SetMusicDucked(false);
  SoundSettings::Apply();
  EXPECT_FLOAT_EQ(mixer.BusGain(engine::Bus::Music), SoundSettings::kMusicLevel);
}

}  // namespace
}  // namespace Vantrel
