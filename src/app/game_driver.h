#pragma once
// The real game behind the scenario runner's GameDriver: frames, pointer and key input as a
// player gives it, the state dump, screenshots, and the autoplay bot.

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/game.h"
#include "app/scenario.h"

namespace engine {
class Renderer;
class RigidBody2D;
class SdlPlatform;
}  // namespace engine

namespace app {

class RealGameDriver : public GameDriver {
 public:
  // With a platform, frames are drawn (offscreen or in the window) so screenshots work.
  RealGameDriver(Game& game, engine::SdlPlatform* platform);
  ~RealGameDriver() override;

  void Seed(uint64_t seed) override;
  void SetSetting(const std::string& key, int value) override;
  void Boot() override;
  void StartWave(int wave) override;
  bool LoadScene(const std::string& name) override;
  void Frame(float frameTime) override;
  void PointerDown(int id, engine::Vector2 at, bool screen) override;
  void PointerMove(int id, engine::Vector2 at, bool screen) override;
  void PointerUp(int id) override;
  bool ButtonCenter(const std::string& name, engine::Vector2& at, std::string& error) override;
  bool ObjectCenter(const std::string& name, engine::Vector2& at, std::string& error) override;
  bool SliderPoint(const std::string& name, float value, engine::Vector2& at,
                   std::string& error) override;
  bool LineEnds(engine::Vector2& left, engine::Vector2& right) override;
  bool Key(const std::string& name) override;
  bool KeyState(const std::string& name, bool down) override;
  bool WindowEvent(const std::string& name) override;
  engine::Vector2 WasherCenter() override;
  std::vector<int> CleanPurrkins() override;
  bool PurrkinAt(int id, engine::Vector2& at) override;
  std::vector<engine::Vector2> DryPurrkins() override;
  void AutoplayStep(float frameTime, BotSkill skill) override;
  void StopAutoplay() override;
  bool GameOverOrWon() override;
  bool Screenshot(const std::string& file, std::string& error) override;
  bool RecordAudio(const std::string& file, std::string& error) override;
  bool FinishRecording(std::string& error) override;
  Json State() override;
  bool Lookup(const std::string& path, Json& value) override;
  double RealTime() override;
  int Replay(const std::string& file, std::ostream& out, std::string& error) override;

  // The skill of the bot that StartBot and RunAutoplay start, and the seed of its own draws.
  void SetBot(BotSkill skill, uint64_t seed) {
    _botSkill = skill;
    _seed = seed;
  }
  // Lets the bot play until the win or the game-over scene, printing a line a wave and a
  // summary; returns 0 for a win, 1 otherwise.
  int RunAutoplay(std::ostream& out, double maxSeconds = 3600);
  // The bot as an engine system, for a loop that runs the frames itself (the window's).
  void StartBot();
  // Prints a line for each wave the bot cleared since the last call.
  void ReportAutoplay(std::ostream& out);
  // Stops the bot and prints the summary; 0 for a win, 1 otherwise.
  int FinishAutoplay(std::ostream& out);
  // Checks after every frame that no body in the washer (a landed purrkin's part, the scrubber)
  // has left the bowl, for the state's `bowl` fields; off unless asked for (the benchmarks).
  void WatchBowl(bool on) { _watchBowl = on; }
  // Writes the state as JSON to FILE ("-" for standard output); false with the reason when
  // it cannot.
  bool DumpState(const std::string& file, std::string& error);
  // A short hash of what the play is made of (scene, clocks, the random source, the director's
  // flags and timers, every purrkin's place and dirt, the line), cheap enough to take every
  // second of a run: what an input journal checks.
  uint64_t StateDigest();

 private:
  engine::Vector2 ToScreen(engine::Vector2 at, bool screen) const;
  void SetPointer(int id, engine::Vector2 at);
  // The state, or with a name only the cheap fields and the list or group of that name.
  Json StateOf(const std::string& only);

  Game& _game;
  engine::SdlPlatform* _platform;
  std::unique_ptr<engine::Renderer> _renderer;
  std::unique_ptr<AutoplayBot> _bot;
  BotSkill _botSkill = BotSkill::Perfect;
  uint64_t _seed = 1;  // the last seed given, for the bot's own draws
  // Where each pointer that is down stands; a flat list keeps its room from press to press.
  std::vector<std::pair<int, engine::Vector2>> _pointers;
  size_t _reported = 0;  // waves the bot's report has printed
  void CheckBowl();
  bool _watchBowl = false;
  float _sway = 0, _swayPeak = 0;
  float _shakePeak = 0;  // the loss's shake of the washer: its largest offset seen
  int _outside = 0;      // bodies outside the bowl after the last frame
  int64_t _left = 0;     // times a body stayed outside long enough to have left
  int64_t _checked = 0;  // frames checked in the play scene
  std::map<const engine::RigidBody2D*, int> _outsideFor;  // frames each has been outside
  // The mixer's output since `record-audio`, and where it goes when the run ends.
  std::shared_ptr<std::vector<float>> _recording;
  std::string _recordingFile;
};

}  // namespace app
