/*
 * Reads and flips one of two stored settings, picked by kind, and writes the state into the label.
 * The settings hold the state; nothing is cached here, so a change made elsewhere shows at the
 * next refresh.
 */
#include "menus/sound_toggle.h"

#include "core/audio_manager.h"
#include "core/sound_settings.h"
#include "engine/ui/text.h"

namespace purrkin {

bool SoundToggle::On() const {
  return kind == Kind::Sound ? Vantrel::SoundSettings::SoundOn()
                             : Vantrel::SoundSettings::MusicOn();
}

void SoundToggle::Toggle() {
  if (kind == Kind::Sound)
    Vantrel::SoundSettings::SetSoundOn(!On());
  else
    Vantrel::SoundSettings::SetMusicOn(!On());
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  Refresh();
}

void SoundToggle::Refresh() {
  // The label is optional; without it the switch still flips.
  if (!Label) return;
  const char* what = kind == Kind::Sound ? "Sound" : "Music";
  Label->SetText(std::string(what) + (On() ? ": on" : ": off"));
}

}  // namespace purrkin
