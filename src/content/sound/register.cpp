#include "content/sound/register.h"

#include "content/sound/sound_bank.h"
#include "engine/scene/resources.h"

namespace content {

void RegisterSoundBank() {
  for (const SoundAsset& asset : SoundBank()) {
    // Resources hands out mutable pointers; the clips are shared and nobody writes to them.
    engine::Resources::Add<engine::AudioClip>(
        asset.path, std::const_pointer_cast<engine::AudioClip>(asset.clip));
  }
}

}  // namespace content
