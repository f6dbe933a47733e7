#pragma once
// The built-in player. Each frame it looks at the state of play and acts only as a player can,
// through pointer events and button clicks; in the menus it clicks on to the next wave. It keeps
// a record of each wave for the progress lines.
//
// It plays at one of several skills. `Perfect` plays with two fingers and machine timing: one
// stirs round the bowl, a second taps clean purrkins onto the line and dry ones into the basket
// the frame they are ready, and it presses each detergent button when it is ready and enough
// purrkins of its kind are in. The others play as people do, with one finger: they stir at a
// hand's pace in a wobbly, off-centre circle, notice a purrkin to tap a moment late, lift the
// finger and move it there, and put it down again to stir where it is when nothing is left to
// tap. Their draws come from a random source of the bot's own, seeded with the run's seed.

#include <optional>
#include <string>
#include <vector>

#include "app/bot_skill.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/world.h"

namespace purrkin {
class GameController;
class HangingPurrkin;
class Purrkin;
}  // namespace purrkin

namespace app {

// How a person of a skill plays: ranges are drawn uniformly. Seconds, world units.
struct SkillProfile {
  float turnsPerSecond = 0;  // the stirring, round the bowl
  float speedSpread = 0;     // +- this fraction of it
  float radiusMin = 0, radiusMax = 0;
  float centreOff = 0;  // the circle's centre wanders up to this far from the washer's
  float reactionMin = 0, reactionMax = 0;    // seeing something to tap before moving to it
  float travelMin = 0, travelMax = 0;        // the finger from one place to the next
  float detergentMin = 0, detergentMax = 0;  // a button ready and useful before it is pressed
};

// The profile of a human skill (the perfect bot has none).
const SkillProfile& ProfileOf(BotSkill skill);

class AutoplayBot final : public engine::EngineSystem {
 public:
  struct WaveRecord {
    int wave = 0;
    double seconds = 0;  // game time the wave took
    int washed = 0;      // purrkins hung on the line
    int peakLoad = 0;    // most landed purrkins at once
    // Game time from the wave's first purrkin coming in to the first one hung; -1 until then.
    double firstHang = -1;
  };

  explicit AutoplayBot(BotSkill skill = BotSkill::Perfect, uint64_t seed = 1,
                       bool useDetergent2 = true);

  void BeginFrame(float realDt) override;

  // Waves finished since the bot started, in order.
  const std::vector<WaveRecord>& Finished() const { return _finished; }
  const WaveRecord& Current() const { return _current; }
  // Lets go of every pointer (when the bot stops).
  void Release();

 private:
  // What a person's finger is doing.
  enum class Hand { Stirring, Noticed, Moving, Tapping };
  // Where the finger is going.
  struct Goal {
    enum class Kind { None, Basket, Line, Detergent, Bowl } kind = Kind::None;
    const void* what = nullptr;  // the purrkin or hanging purrkin
    int detergent = -1;
  };

  void PlayWave();
  void Record(purrkin::GameController& game, int wave, double now);
  void PlayPerfect(purrkin::GameController& game, int wave, double now);
  void PlayHuman(purrkin::GameController& game, int wave, double now);
  void HumanStir(purrkin::GameController& game, float dt);
  // The next thing worth tapping, dry purrkins first; Kind::None when there is none.
  Goal NextGoal(purrkin::GameController& game, int wave, double now);
  // Where that goal is now, or nothing when it is gone.
  std::optional<engine::Vector2> GoalPlace(purrkin::GameController& game, const Goal& goal) const;
  // Detergent buttons ready to press with enough purrkins of their kind in: a bit per index.
  int UsefulDetergents(purrkin::GameController& game, double now) const;
  void UseDetergents(purrkin::GameController& game);
  void Menus(const std::string& scene);
  void Press(int id, engine::Vector2 world);
  void Move(int id, engine::Vector2 world);
  void Up(int id);
  float Draw(float min, float max) { return _random.Range(min, max); }

  static constexpr int kStirPointer = 0;
  static constexpr int kTapPointer = 1;

  BotSkill _skill;
  bool _useDetergent2;
  engine::Random _random;

  bool _stirring = false;
  bool _tapDown = false;
  int _tapCooldown = 0;
  float _angle = 0;
  int _menuDelay = 0;
  int _lastWave = -1;
  double _waveStart = 0;
  double _firstArrival = -1;  // when this wave's first purrkin came in
  double _boostDue = -100;    // when the last pressed boost starts
  double _lastArrival = 0;    // when a purrkin last came into the washer
  engine::Vector2 _stirAt, _tapAt;
  std::vector<const purrkin::Purrkin*> _inWasher;  // the washer at the last frame
  WaveRecord _current;
  std::vector<WaveRecord> _finished;

  // One finger's play.
  Hand _hand = Hand::Stirring;
  double _handUntil = 0;  // when the reaction or the move ends
  Goal _goal;
  double _usefulSince[2] = {-1, -1};  // when each detergent became worth pressing
  double _detergentDue[2] = {0, 0};   // when the player gets round to it
  float _radius = 0, _radiusGoal = 0;
  float _speedFactor = 1, _speedGoal = 1;
  engine::Vector2 _off, _offGoal;
  float _turnLeft = 0;  // radians of the stroke until the circle's next wobble
};

}  // namespace app
