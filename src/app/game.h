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
  // The sounds are made after the first frame is drawn, one a frame, the mixer held until the
  // last: for the page, whose one thread would otherwise keep the first frame waiting for sounds
  // nobody hears before the first touch. Counts for the process's first Game only.
  bool soundsAfterFirstFrame = false;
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
  class SoundMaker;
  std::unique_ptr<engine::App> _app;
  std::unique_ptr<AudioClock> _audioClock;
  std::unique_ptr<SoundMaker> _soundMaker;
  std::unique_ptr<content::SaveNotice> _saveNotice;
};

// Registers every resource and scene once per process; the Game constructor calls it.
// soundsLater: the clips are registered empty and MakeNextSound fills them (see GameOptions).
void RegisterContent(bool soundsLater = false);

}  // namespace app
