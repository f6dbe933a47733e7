#pragma once
// The whole game in one object: everything registered (art, sound, templates, scenes), the
// engine systems installed (physics, pointer routing, the audio clock), ready to boot. The
// windowed run, the headless run, the scenario runner and the tests all start from here.

#include <memory>

#include "engine/app/app.h"

namespace content {
class SaveNotice;
}  // namespace content

namespace app {

struct GameOptions {
  bool headless = true;  // no sound device
  bool mute = false;
  bool verbose = false;  // let the sound system's own messages through while it opens
  // For the page, whose one thread would otherwise keep the first frame waiting: only the
  // pictures the boot and the intro show are drawn before the first frame, the rest a few a frame
  // after it (all before a later scene is built), and the sounds, which nobody hears before the
  // first touch, are made one a frame after it, the mixer held until the last. Counts for the
  // process's first Game only.
  bool contentAfterFirstFrame = false;
};

class Game {
 public:
  explicit Game(const GameOptions& options = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::App& App() { return *_app; }
  // Loads the first scene of the build, as a player starting the game does.
  void Boot();
  // Sets the wave index and loads the play scene directly.
  void StartWave(int wave);
  // The notice that tells the player a save failed.
  const content::SaveNotice& Notice() const { return *_saveNotice; }

 private:
  class AudioClock;
  class LateContent;
  std::unique_ptr<engine::App> _app;
  std::unique_ptr<AudioClock> _audioClock;
  std::unique_ptr<LateContent> _lateContent;
  std::unique_ptr<content::SaveNotice> _saveNotice;
};

// Registers every resource and scene once per process; the Game constructor calls it.
// later: the clips are registered empty and most pictures undrawn, for the Game's frames to
// fill (see GameOptions).
void RegisterContent(bool later = false);

}  // namespace app
