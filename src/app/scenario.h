#pragma once
// Scenario files: one command a line that drives a headless run the way a player would and
// checks the state on the way. Parsing rejects unknown commands and malformed lines (exit 2);
// a failed check stops the run (exit 1); otherwise the run exits 0.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/bot_skill.h"
#include "app/json.h"
#include "engine/base/math.h"

namespace app {

struct ScenarioCommand {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
};

struct ScenarioParse {
  std::vector<ScenarioCommand> commands;
  std::optional<std::string> error;  // "line N: ..." when the text is malformed
};

ScenarioParse ParseScenario(const std::string& text);
// Reads and parses a scenario file; a file that cannot be read is an error like a bad line.
ScenarioParse LoadScenarioFile(const std::string& path);

// What a scenario may do to the game; the app implements it over the real game.
class GameDriver {
 public:
  virtual ~GameDriver() = default;
  virtual void Seed(uint64_t seed) = 0;
  virtual void SetSetting(const std::string& key, int value) = 0;
  virtual void Boot() = 0;
  virtual void StartWave(int wave) = 0;
  virtual bool LoadScene(const std::string& name) = 0;
  virtual void Frame(float frameTime) = 0;
  virtual void PointerDown(int id, engine::Vector2 at, bool screen) = 0;
  virtual void PointerMove(int id, engine::Vector2 at, bool screen) = 0;
  virtual void PointerUp(int id) = 0;
  // The centre of the named button in screen pixels, for `click` to tap at its own frame
  // time; false with a reason when there is none.
  virtual bool ButtonCenter(const std::string& name, engine::Vector2& at, std::string& error) = 0;
  // The centre, in screen pixels, of the UI element or else the world collider on the active
  // object with that name, for `hold`; false with a reason when there is neither.
  virtual bool ObjectCenter(const std::string& name, engine::Vector2&, std::string& error) {
    error = "this game has no object lookup for " + name;
    return false;
  }
  // The screen point on the named slider that stands for `value` (0 to 1), for `slide` to
  // press there as a player would; false with a reason when there is no such slider.
  virtual bool SliderPoint(const std::string& name, float value, engine::Vector2&,
                           std::string& error) {
    (void)value;
    error = "this game has no slider lookup for " + name;
    return false;
  }
  // The drying line's left and right ends at the height of the hanging purrkins, in world
  // units, for `swipe-line`; false when no line is loaded.
  virtual bool LineEnds(engine::Vector2&, engine::Vector2&) { return false; }
  virtual bool Key(const std::string& name) = 0;
  // Puts a key down (held until put up) or up; false for a name the game has no key for.
  virtual bool KeyState(const std::string& name, bool down) = 0;
  // Stands in for the window or the system: focus lost, minimised, sent to the background and
  // back (the names in kWindowEventNames). False for a name the driver does not know.
  virtual bool WindowEvent(const std::string& name) {
    (void)name;
    return false;
  }
  virtual engine::Vector2 WasherCenter() = 0;
  // The ids of the clean landed purrkins, frontmost first. The load keeps turning while they are
  // tapped, so each one's place is asked for just before its tap.
  virtual std::vector<int> CleanPurrkins() = 0;
  // Where the landed purrkin with that id stands now, in world units; false when it is no
  // longer in the washer.
  virtual bool PurrkinAt(int id, engine::Vector2& at) = 0;
  // World positions of the dry hanging purrkins (they hang still).
  virtual std::vector<engine::Vector2> DryPurrkins() = 0;
  // Lets the bot of that skill play one frame's worth of decisions (the bot that starts is the
  // one of the first step after StopAutoplay).
  virtual void AutoplayStep(float frameTime, BotSkill skill) = 0;
  // Takes the bot out of the game, letting go of its pointers; nothing when it is not playing.
  virtual void StopAutoplay() = 0;
  virtual bool GameOverOrWon() = 0;
  // Writes the current frame as PNG. False with an empty error when this run does not draw;
  // false with the reason when it draws but the picture could not be written.
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  // Records what the mixer puts out from now until the run ends, when it is written to FILE as
  // a 16-bit stereo WAV; false with the reason when this run cannot record.
  virtual bool RecordAudio(const std::string& file, std::string& error) {
    error = "this game cannot record its sound (" + file + ")";
    return false;
  }
  // Writes the recording started by RecordAudio, if any; false with the reason when it cannot.
  virtual bool FinishRecording(std::string& error) {
    (void)error;
    return true;
  }
  virtual Json State() = 0;
  // One value of the state by its PATH, as State().Find(path) gives it; `until` asks every
  // frame, so a driver may build only the part of the state the path is in.
  virtual bool Lookup(const std::string& path, Json& value) { return State().Find(path, value); }
  virtual double RealTime() = 0;
  // Plays an input journal back from here and checks it: 0 it matched, 1 it diverged (the
  // message on OUT names the second), 2 the journal cannot be read (why in ERROR).
  virtual int Replay(const std::string& file, std::ostream& out, std::string& error) {
    (void)out;
    error = "this game cannot play back " + file;
    return 2;
  }
};

class ScenarioRunner {
 public:
  ScenarioRunner(GameDriver& driver, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();
  // Runs the commands; returns the exit code (0 passed, 1 a check failed, 128 + the signal's
  // number when SIGINT or SIGTERM ended it between two frames).
  int Run(const std::vector<ScenarioCommand>& commands);

 private:
  // The command table in scenario.cpp: each entry's handler drives this runner.
  friend struct ScenarioCommands;

  bool Execute(const ScenarioCommand& c);
  bool Check(const std::string& path, const std::string& op, const std::string& value,
             std::string& why);
  void Frames(int n);
  // Ends the run (between frames) when a stop signal came.
  void StopIfAsked();
  // Press, one frame, release, one frame: a tap takes two frames.
  void Tap(engine::Vector2 at, bool screen);

  GameDriver& _driver;
  std::ostream& _out;
  std::ostream& _err;
  float _frameTime = 1.0f / 60.0f;
  int _failCode = 1;  // the exit code of a command that failed (2: a journal it cannot read)
  std::vector<std::string> _log;
  int _listener = 0;
};

}  // namespace app
