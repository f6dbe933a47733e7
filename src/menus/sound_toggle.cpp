/*
 * Shows and flips one of the two stored sound switches, chosen by kind. The label is rebuilt from
 * the store on each update, so a change made elsewhere, such as by the M key, shows here too.
 */
#include "menus/sound_toggle.h"

#include "core/audio_manager.h"
#include "core/sound_settings.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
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
  // Without a sound device there is nothing to switch.
  const bool missing = engine::AudioSystem::OutputMissing();
  // Comes before the label check, so a switch without a label also stops taking clicks.
  if (missing)
    if (auto* button = gameObject().Get<engine::Button>()) button->SetInteractable(false);
  if (!Label) return;
  const char* what = kind == Kind::Sound ? "Sound" : "Music";
  // A missing device outranks the stored state: sound stored as on still reads "Sound: none".
  Label->SetText(std::string(what) + (missing ? ": none" : On() ? ": on" : ": off"));
}

}  // namespace purrkin
