#include "core/sound_settings.h"

#include "engine/audio/audio_system.h"
#include "engine/base/settings.h"

namespace Vantrel {
namespace {
bool musicDucked = false;
}  // namespace

bool SoundSettings::SoundOn() {
  return engine::Settings::Current().GetInt(kSoundKey, 1) != 0;
}

bool SoundSettings::MusicOn() {
  return engine::Settings::Current().GetInt(kMusicKey, 1) != 0;
}

void SoundSettings::SetSoundOn(bool on) {
  engine::Settings::Current().SetInt(kSoundKey, on ? 1 : 0);
  Apply();
}

void SoundSettings::SetMusicOn(bool on) {
  engine::Settings::Current().SetInt(kMusicKey, on ? 1 : 0);
  Apply();
}

void SoundSettings::SetMusicDucked(bool ducked) {
  musicDucked = ducked;
}

bool SoundSettings::MusicDucked() {
  return musicDucked;
}

void SoundSettings::Apply() {
  engine::Mixer& mixer = engine::AudioSystem::GetMixer();
  mixer.SetBusGain(engine::Bus::Effects, SoundOn() ? kEffectsLevel : 0.0f);
  const float music = MusicOn() ? kMusicLevel : 0.0f;
  mixer.SetBusGain(engine::Bus::Music, musicDucked ? music * kDuckedMusic : music);
  mixer.SetMasterGain(kMasterLevel);
}

}  // namespace Vantrel
