/*
 * Polls for M and writes one shared state to both sound switches.
 */
#include "menus/mute_key.h"

#include "core/sound_settings.h"
#include "engine/scene/input.h"

namespace purrkin {

void MuteKey::OnUpdate() {
  if (!engine::Input::GetKeyDown(engine::Key::M)) return;
  using Vantrel::SoundSettings;
  // Sound on with music off gives false, so a mixed state goes silent first.
  bool on = !SoundSettings::SoundOn() && !SoundSettings::MusicOn();
  SoundSettings::SetSoundOn(on);
  SoundSettings::SetMusicOn(on);
}

}  // namespace purrkin
