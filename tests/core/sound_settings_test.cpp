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
  // The mixer is shared beyond one test, so it is put back here. The settings leave the folder
  // first; otherwise Apply would use the switches this test stored.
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
  // An unrelated key, to show that storing the switches keeps what else is in the file.
  engine::Settings::Current().SetInt("unlocked_wave", 3);
  SoundSettings::SetMusicOn(false);
  SoundSettings::SetSoundOn(false);
  SoundSettings::SetSoundOn(true);
  // A fresh read of the file, as the next start of the game makes it.
  engine::Settings reread(folder.Path());
  EXPECT_EQ(reread.GetInt("unlocked_wave"), 3);
  // The default of -1 tells a stored value from a missing one.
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

// The volumes scale their bus under the switch: a switch off mutes whatever the volume, and the
// volume is still there when the switch comes back on.
TEST_F(SoundSettingsTest, VolumesScaleTheirBusAndTheSwitchesStayAMute) {
  engine::Mixer& mixer = engine::AudioSystem::GetMixer();
  EXPECT_FLOAT_EQ(SoundSettings::MusicVolume(), 1);
  EXPECT_FLOAT_EQ(SoundSettings::EffectsVolume(), 1);
  SoundSettings::SetMusicVolume(0.4f);
  SoundSettings::SetEffectsVolume(0.25f);
  EXPECT_FLOAT_EQ(mixer.BusGain(engine::Bus::Music), SoundSettings::kMusicLevel * 0.4f);
  EXPECT_FLOAT_EQ(mixer.BusGain(engine::Bus::Effects), SoundSettings::kEffectsLevel * 0.25f);
  SoundSettings::SetMusicOn(false);
  EXPECT_EQ(mixer.BusGain(engine::Bus::Music), 0.0f);
  SoundSettings::SetMusicOn(true);
  EXPECT_FLOAT_EQ(mixer.BusGain(engine::Bus::Music), SoundSettings::kMusicLevel * 0.4f);
  engine::Settings reread(folder.Path());
  EXPECT_EQ(reread.GetInt(SoundSettings::kMusicVolumeKey, -1), 40);
  EXPECT_EQ(reread.GetInt(SoundSettings::kEffectsVolumeKey, -1), 25);
}

// Whatever reaches a volume, from a caller or from a hand-edited file, lands in 0..100 %.
TEST_F(SoundSettingsTest, VolumesOutsideTheirRangeAreClamped) {
  struct Case {
    float set;
    int stored;
  } cases[] = {{-0.5f, 0}, {0.004f, 0}, {0.006f, 1}, {1.7f, 100}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    SoundSettings::SetMusicVolume(c.set);
    EXPECT_EQ(engine::Settings::Current().GetInt(SoundSettings::kMusicVolumeKey), c.stored)
        << c.set;
  }
  for (auto [stored, read] : {std::pair{-20, 0.0f}, {250, 1.0f}, {70, 0.7f}}) {
    engine::Settings::Current().SetInt(SoundSettings::kEffectsVolumeKey, stored);
    EXPECT_FLOAT_EQ(SoundSettings::EffectsVolume(), read) << stored;
  }
}

}  // namespace
}  // namespace Vantrel
