/*
 * Pairs each sound's path with a function that synthesises its samples, and turns that list into
 * clips in one of two ways. BuildSoundBank runs the functions across threads and returns finished
 * clips, while PendingSoundBank starts with empty clips and fills one per MakeNext call. SoundBank
 * chooses between them on its first call, by the flag MakeSoundsLater sets, and keeps the result
 * for the process.
 */
#include "content/sound/sound_bank.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "content/sound/effects.h"
#include "content/sound/music.h"
#include "content/sound/synth.h"
#include "engine/base/threads.h"

namespace content {
namespace {

struct Recipe {
  std::string path;
  std::function<std::vector<float>()> synthesise;
};

// MakeNext calls this anew and indexes the result by position, so each call must give the same
// sounds in the same order.
std::vector<Recipe> Recipes() {
  std::vector<Recipe> recipes;
  // Longest first, so the threads finish together.
  recipes.push_back({"Music/Base", [] { return SynthMusic(MusicPiece::Base); }});
  recipes.push_back({"Music/FasterBase", [] { return SynthMusic(MusicPiece::FasterBase); }});
  recipes.push_back({"Music/Add", [] { return SynthMusic(MusicPiece::Add); }});
  recipes.push_back({"Music/FasterAdd", [] { return SynthMusic(MusicPiece::FasterAdd); }});
  recipes.push_back({"Music/Menu", [] { return SynthMusic(MusicPiece::Menu); }});
  recipes.push_back({"Music/Gameover", [] { return SynthMusic(MusicPiece::Gameover); }});
  recipes.push_back({"Music/Intro", [] { return SynthIntroJingle(); }});
  // Looped by the play scene's scrubber, which loads it by this path.
  recipes.push_back({"Sfx/swirl", [] { return SynthSwirl(); }});
  recipes.push_back({"Audio/silence", [] { return SynthSilence(); }});
  for (int i = 1; i <= kMeowCount; ++i) {
    // i is captured by value because the function runs after this loop has ended.
    recipes.push_back({"Sfx/cat" + std::to_string(i), [i] { return SynthMeow(i); }});
  }
  for (int i = 1; i <= kWoodCount; ++i) {
    recipes.push_back({"Sfx/wood" + std::to_string(i), [i] { return SynthWood(i); }});
  }
  for (int i = 1; i <= kChimeCount; ++i) {
    recipes.push_back({"Sfx/chime" + std::to_string(i), [i] { return SynthChime(i); }});
  }
  recipes.push_back({"Sfx/bounce", [] { return SynthBounce(); }});
  recipes.push_back({"Sfx/gameover", [] { return SynthGameOver(); }});
  recipes.push_back({"Sfx/pour", [] { return SynthPour(); }});
  recipes.push_back({"Sfx/detergent", [] { return SynthDetergentPour(); }});
  recipes.push_back({"Sfx/ready", [] { return SynthReady(); }});
  return recipes;
}

// An empty clip named and shaped for the recipe's sound.
std::shared_ptr<engine::AudioClip> EmptyClip(const Recipe& recipe) {
  auto clip = std::make_shared<engine::AudioClip>();
  // For "Sfx/cat3" rfind gives 3, so the name is "cat3"; without a slash npos + 1 wraps to 0 and
  // the whole path is kept.
  clip->name = recipe.path.substr(recipe.path.rfind('/') + 1);
  clip->channels = 1;
  clip->frequency = synth::kRate;
  return clip;
}

// Read only while SoundBank makes its static, so setting it after that changes nothing.
bool gMakeLater = false;
PendingSoundBank* gPending = nullptr;  // the shared bank, while it is made a sound at a time

}  // namespace

std::vector<std::string> SoundPaths() {
  std::vector<std::string> paths;
  for (const Recipe& r : Recipes()) paths.push_back(r.path);
  return paths;
}

std::vector<SoundAsset> BuildSoundBank() {
  const std::vector<Recipe> recipes = Recipes();
  std::vector<SoundAsset> bank(recipes.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // The atomic increment hands each index to one thread, so the threads write different elements
    // of the presized bank and need no lock.
    for (size_t i = next++; i < recipes.size(); i = next++) {
      auto clip = EmptyClip(recipes[i]);
      clip->samples = recipes[i].synthesise();
      bank[i] = {recipes[i].path, std::move(clip)};
    }
  };
  // The music pieces dominate; a handful of threads covers them and the rest runs alongside.
  const unsigned threads = engine::WorkerThreads(6);
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too: 6 threads means 5 started here.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  return bank;
}

PendingSoundBank::PendingSoundBank() {
  for (const Recipe& recipe : Recipes()) {
    _clips.push_back(EmptyClip(recipe));
    _assets.push_back({recipe.path, _clips.back()});
  }
}

bool PendingSoundBank::MakeNext() {
  if (Done()) return false;
  // The recipes are cheap to list; only the one made now is synthesised.
  _clips[_next]->samples = Recipes()[_next].synthesise();
  ++_next;
  return true;
}

const std::vector<SoundAsset>& SoundBank() {
  static const std::vector<SoundAsset> bank = [] {
    if (!gMakeLater) return BuildSoundBank();
    static PendingSoundBank pending;
    gPending = &pending;
    // Copies the list but shares the clips, so samples filled in later show up in the bank.
    return pending.Assets();
  }();
  return bank;
}

void MakeSoundsLater() {
  gMakeLater = true;
}

bool MakeNextSound() {
  // Called for its side effect: in pending mode the first call sets gPending.
  SoundBank();
  return gPending && gPending->MakeNext();
}

bool SoundsPending() {
  return gPending && !gPending->Done();
}

// In pending mode the clip found may still have no samples.
engine::AudioClipPtr FindSound(std::string_view path) {
  for (const SoundAsset& asset : SoundBank()) {
    if (asset.path == path) return asset.clip;
  }
  return nullptr;
}

}  // namespace content
