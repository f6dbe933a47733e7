#pragma once
// Every sound of the game, synthesised at start-up and named by the resource path the game
// plays it by ("Sfx/cat3", "Music/Base", ...). A clip's name is the last part of its path.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

struct SoundAsset {
  std::string path;
  engine::AudioClipPtr clip;
};

// The paths of the bank, in a fixed order.
std::vector<std::string> SoundPaths();

// Synthesises the whole bank, spread over a few threads; every call builds it anew.
std::vector<SoundAsset> BuildSoundBank();

// The bank built once for the process (on first use) and shared from then on.
const std::vector<SoundAsset>& SoundBank();

// The clip at a path in the shared bank, or nullptr.
engine::AudioClipPtr FindSound(std::string_view path);

}  // namespace content
