/*
 * Moves purrkins between the pool and the washer as plain pointers, so neither list owns them.
 * Landed counts are worked out afresh from the washer list on each call.
 */
#include "gameplay/washer_load.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "gameplay/ignore_collisions_with_top.h"
#include "gameplay/purrkin.h"

namespace purrkin {

Purrkin* WasherLoad::TakeFromPool() {
  if (_pool.empty()) {
    engine::Log::Error("No more purrkins in pool");
    return nullptr;
  }
  int index = engine::Random::RangeInt(0, static_cast<int>(_pool.size()));
  Purrkin* purrkin = _pool[index];
  _pool.erase(_pool.begin() + index);
  return purrkin;
}

int WasherLoad::Admit(Purrkin* purrkin) {
  _inWasher.push_back(purrkin);
  return TakeLowestFreeId(_usedIds);
}

void WasherLoad::Remove(Purrkin* purrkin) {
  std::erase(_inWasher, purrkin);
  // The id is read from the purrkin itself, so the caller of Admit must have stored the returned
  // id in ID, as WaveDirector::SpawnPurrkin does.
  ReleaseId(_usedIds, purrkin->ID);
  _pool.push_back(purrkin);
}

int WasherLoad::ActivePurrkinCount() const {
  int n = 0;
  for (const Purrkin* p : _inWasher)
    if (p->Landed()) ++n;
  return n;
}

int WasherLoad::CountLanded(bool (*test)(float dirt)) const {
  int n = 0;
  for (const Purrkin* p : _inWasher) {
    if (p->LidEntry() && p->LidEntry()->Active) continue;
    if (test(p->Dirt())) ++n;
  }
  return n;
}

bool WasherLoad::UpdateCrowding() {
  const int landed = ActivePurrkinCount();
  _peak = std::max(_peak, landed);
  // Comparing with the previous state reports the change alone: landed counts of 20, 21 and 22
  // give false, true and false.
  bool was = _loseWarning;
  _loseWarning = landed >= MinPurrkins;
  return _loseWarning && !was;
}

}  // namespace purrkin
