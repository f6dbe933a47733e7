#pragma once
// Every sound of the game, synthesised at start-up and named by the resource path the game
// plays it by ("Sfx/cat3", "Music/Base", ...). A clip's name is the last part of its path.

#include <memory>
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

// The bank with every clip in place from the start but empty, filled one sound at a time: for a
// page, which has one thread and should not keep its first frame waiting for sounds nobody can
// hear before the first touch. Whoever plays the clips holds the mixer until Done(), since a
// clip's samples change under it.
class PendingSoundBank {
 public:
  PendingSoundBank();
  const std::vector<SoundAsset>& Assets() const { return _assets; }
  // Synthesises the next empty clip, in the bank's order; false once every clip is made.
  bool MakeNext();
  bool Done() const { return _next == _clips.size(); }

 private:
  std::vector<SoundAsset> _assets;
  std::vector<std::shared_ptr<engine::AudioClip>> _clips;  // the same clips, to fill
  size_t _next = 0;
};

// The bank built once for the process (on first use) and shared from then on.
const std::vector<SoundAsset>& SoundBank();

// Makes the shared bank a pending one: called before its first use, SoundBank() then hands out
// the clips empty and MakeNextSound() fills them. Only for a single thread (the page).
void MakeSoundsLater();
// Fills the shared bank's next empty clip; false when there is none left to make.
bool MakeNextSound();
// True while the shared bank has clips still empty.
bool SoundsPending();

// The clip at a path in the shared bank, or nullptr.
engine::AudioClipPtr FindSound(std::string_view path);

}  // namespace content
