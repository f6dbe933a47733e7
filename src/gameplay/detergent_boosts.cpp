/*
 * Keeps a cooldown and a boost timer for each of the two detergents. Fire starts the cooldown and
 * the pour at once and the boost timer after a delay; Step counts both down and adds washing
 * distance to the matching purrkins of the load.
 */
#include "gameplay/detergent_boosts.h"

#include "core/audio_manager.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "gameplay/detergent.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/washer_load.h"

namespace purrkin {

float DetergentBoosts::Cooldown(int index) const {
  if (index == 0) return Detergent1Cooldown;
  if (index == 1) return Detergent2Cooldown;
  return 0;
}

void DetergentBoosts::SetCooldownTimer(int index, float seconds) {
  if (Valid(index)) _cooldownTimer[index] = seconds;
}

void DetergentBoosts::SetRemainingTime(int index, float seconds) {
  if (Valid(index)) _remainingTime[index] = seconds;
}

void DetergentBoosts::Pour(int index) {
  Vantrel::AudioManager::PlaySound("Sfx/detergent", 0.6f);
  if (index < static_cast<int>(_dispensers.size()) && _dispensers[index])
    _dispensers[index]->Dispense();
}

void DetergentBoosts::Fire(int index) {
  if (!Valid(index)) return;
  // The cooldown includes the delay and the boost: with 30, 3 and 5 seconds, the boost ends 22
  // seconds before the next press.
  _cooldownTimer[index] = Cooldown(index);
  Pour(index);
  // The callback uses a bare `this`, so these boosts must live as long as their owner, whose
  // reference is checked first.
  engine::Ref<const engine::Component> owner(&_owner);
  engine::Tweens::DelayedCall(DetergentDelay, [owner, this, index] {
    if (owner) _remainingTime[index] = index == 0 ? Detergent1Time : Detergent2Time;
  }).SetLink(&_owner);
}

void DetergentBoosts::Step(float step, float current, float cleanDistance, const WasherLoad& load) {
  const PlaySession& session = PlaySession::Current();
  struct Boost {
    float& cooldown;
    float& remaining;
    float time, power;
    int lessonWave;
    bool lessonDone;
    bool stinky;  // works on dirt above 1, else on dirt up to 1
  };
  Boost boosts[] = {{_cooldownTimer[0], _remainingTime[0], Detergent1Time, Detergent1Power, 2,
                     session.LessonDone(LessonId::DetergentSwirl), false},
                    {_cooldownTimer[1], _remainingTime[1], Detergent2Time, Detergent2Power, 6,
                     session.LessonDone(LessonId::Detergent2Swirl), true}};
  for (Boost& b : boosts) {
    if (b.cooldown > 0) b.cooldown -= step;
    if (b.remaining <= 0) continue;
    // The swirl lesson keeps the boost going at its last 2 seconds until the player has stirred.
    bool held = session.Wave() == b.lessonWave && !b.lessonDone && b.remaining <= 2;
    if (!held) b.remaining -= step;
    for (Purrkin* p : load.Purrkins()) {
      if (!p->Landed() || (p->Dirt() > 1) != b.stinky) continue;
      // At full current a whole boost adds its power times the clean distance: detergent 1 at 0.5
      // gives half a wash, detergent 2 at 2 gives two.
      p->DistanceTravelled += current * step * cleanDistance / b.time * b.power;
      if (current > 0.5f) p->CleanParticlesPlayTimer = 1;
    }
  }
}

}  // namespace purrkin
