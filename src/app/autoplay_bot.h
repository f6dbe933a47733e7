#pragma once
// The built-in player. Each frame it looks at the state of play and acts only as a player can,
// through pointer events and button clicks: one finger stirs round the bowl, a second taps
// clean purrkins onto the line and dry ones into the basket, and it presses each detergent
// button when it is ready and enough purrkins of its kind are in; in the menus it clicks on to
// the next wave. It keeps a record of each wave for the progress lines.

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/world.h"

namespace purrkin {
class GameController;
class Purrkin;
}  // namespace purrkin

namespace app {

class AutoplayBot final : public engine::EngineSystem {
 public:
  struct WaveRecord {
    int wave = 0;
    double seconds = 0;  // game time the wave took
    int washed = 0;      // purrkins hung on the line
    int peakLoad = 0;    // most landed purrkins at once
  };

  void BeginFrame(float realDt) override;

  // Waves finished since the bot started, in order.
  const std::vector<WaveRecord>& Finished() const { return _finished; }
  const WaveRecord& Current() const { return _current; }
  // Lets go of every pointer (when the bot stops).
  void Release();

 private:
  void PlayWave();
  void UseDetergents(purrkin::GameController& game);
  void Menus(const std::string& scene);
  void Press(int id, engine::Vector2 world);
  void Move(int id, engine::Vector2 world);
  void Up(int id);

  static constexpr int kStirPointer = 0;
  static constexpr int kTapPointer = 1;

  bool _stirring = false;
  bool _tapDown = false;
  int _tapCooldown = 0;
  float _angle = 0;
  int _menuDelay = 0;
  int _lastWave = -1;
  double _waveStart = 0;
  double _boostDue = -100;  // when the last pressed boost starts
  double _lastArrival = 0;  // when a purrkin last came into the washer
  engine::Vector2 _stirAt, _tapAt;
  std::vector<const purrkin::Purrkin*> _inWasher;  // the washer at the last frame
  WaveRecord _current;
  std::vector<WaveRecord> _finished;
};

}  // namespace app
