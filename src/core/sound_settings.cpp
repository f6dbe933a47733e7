/*
 * Keeps the sound and music switches and volumes in the settings store and turns them into mixer
 * gains. The setters for switches and volumes store first and then call Apply, which reads
 * everything back from the store. Ducking is the one input held in memory instead.
 */
#include "core/sound_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/base/settings.h"

namespace Vantrel {
namespace {
// Not stored, so each run starts unducked; a change is heard only after the next Apply.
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

namespace {

float Percent(const char* key) {
  // Clamped on reading too: a stored 250 gives 1.0 and -5 gives 0.
  return static_cast<float>(std::clamp(engine::Settings::Current().GetInt(key, 100), 0, 100)) /
         100.0f;
}

void SetPercent(const char* key, float volume) {
  // NaN reads as silence rather than reaching the store as a wild integer.
  float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  // Rounds to the nearest percent: 0.456 is stored as 46 and reads back as 0.46.
  engine::Settings::Current().SetInt(key, static_cast<int>(std::lround(v * 100)));
}

}  // namespace

float SoundSettings::MusicVolume() {
  return Percent(kMusicVolumeKey);
}

float SoundSettings::EffectsVolume() {
  return Percent(kEffectsVolumeKey);
}

void SoundSettings::SetMusicVolume(float volume) {
  SetPercent(kMusicVolumeKey, volume);
  Apply();
}

void SoundSettings::SetEffectsVolume(float volume) {
  SetPercent(kEffectsVolumeKey, volume);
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
  mixer.SetBusGain(engine::Bus::Effects, SoundOn() ? kEffectsLevel * EffectsVolume() : 0.0f);
  const float music = MusicOn() ? kMusicLevel * MusicVolume() : 0.0f;
  // At full volume the music bus gets 0.5, or 0.5 * 0.316 = 0.158 while ducked; switched off, it
  // stays 0 either way.
  mixer.SetBusGain(engine::Bus::Music, musicDucked ? music * kDuckedMusic : music);
  mixer.SetMasterGain(kMasterLevel);
}

}  // namespace Vantrel
