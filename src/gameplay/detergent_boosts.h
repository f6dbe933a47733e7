#pragma once
// The two detergent boosts. A press starts its button's cooldown and the pour at once; after
// DetergentDelay the boost runs for its time, cleaning the landed purrkins of its kind (detergent
// 1 ordinary dirt up to 1, detergent 2 the stinky ones above) in proportion to the current. The
// buttons fire them through the GameController, which steps them in its physics step.

#include <vector>

namespace engine {
class Component;
}  // namespace engine

namespace purrkin {

class DetergentDispenser;
class WasherLoad;

class DetergentBoosts {
 public:
  // Seconds from a press to its boost, and each boost's length, strength and cooldown.
  float DetergentDelay = 3;
  float Detergent1Time = 5;
  float Detergent1Power = 0.5f;
  float Detergent1Cooldown = 30;
  float Detergent2Time = 5;
  float Detergent2Power = 2;
  float Detergent2Cooldown = 30;

  // The delayed starts go with the owner: a boost pressed before the scene ends never starts.
  explicit DetergentBoosts(const engine::Component& owner) : _owner(owner) {}

  // The first added pours for detergent 1, the second for detergent 2.
  void AddDispenser(DetergentDispenser* dispenser) { _dispensers.push_back(dispenser); }
  const std::vector<DetergentDispenser*>& Dispensers() const { return _dispensers; }

  // Fires boost `index` (0 or 1; others do nothing): its cooldown starts, the pour begins, the
  // boost follows after DetergentDelay. The buttons fire only when ready.
  void Fire(int index);
  // One physics step: the cooldowns and boosts run down (the swirl lessons hold a boost at its
  // last 2 seconds until stirred), and the running boosts clean the load at the given current.
  void Step(float step, float current, float cleanDistance, const WasherLoad& load);

  // Boost `index`'s seconds of cooldown left, its full cooldown, and its seconds of boost left;
  // 0 for an index that is no boost.
  float CooldownTimer(int index) const { return Valid(index) ? _cooldownTimer[index] : 0; }
  float Cooldown(int index) const;
  float RemainingTime(int index) const { return Valid(index) ? _remainingTime[index] : 0; }
  bool Boosting() const { return _remainingTime[0] > 0 || _remainingTime[1] > 0; }

  // Tests put a boost in a given state without pressing.
  void SetCooldownTimer(int index, float seconds);
  void SetRemainingTime(int index, float seconds);

 private:
  static bool Valid(int index) { return index == 0 || index == 1; }
  void Pour(int index);

  const engine::Component& _owner;
  std::vector<DetergentDispenser*> _dispensers;
  float _cooldownTimer[2] = {0, 0};
  float _remainingTime[2] = {0, 0};
};

}  // namespace purrkin
