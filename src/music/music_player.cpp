/*
 * Passes its clip and loop flag to the audio manager on start.
 */
#include "music/music_player.h"

#include "core/audio_manager.h"

namespace Vantrel {

void MusicPlayer::OnStart() {
  AudioManager::PlayMusic(_clip, _looping);
}

}  // namespace Vantrel
