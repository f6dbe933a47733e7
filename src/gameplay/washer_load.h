#pragma once
// The purrkins of one play and where each is: the inactive pool, and the washer's list in spawn
// order with the depth ids they hold. It also keeps the overcrowding rule over the landed ones and
// the wave's peak load.
// The GameController fills the pool before play and lets purrkins in; a purrkin hung on the
// line leaves through Remove.

#include <utility>
#include <vector>

#include "gameplay/depth_ids.h"

namespace purrkin {

class Purrkin;

class WasherLoad {
 public:
  // Landed purrkins from which the overcrowding warning is on, and the most the washer holds:
  // one more landed loses the wave.
  int MinPurrkins = 21;
  int MaxPurrkins = 30;

  void AddToPool(Purrkin* purrkin) { _pool.push_back(purrkin); }
  // A purrkin drawn at random from the pool (one draw of the game's random source), out of it;
  // none when the pool is empty.
  Purrkin* TakeFromPool();
  // Puts a purrkin taken from the pool into the washer: last in the list, with the lowest free
  // depth id, which it returns.
  int Admit(Purrkin* purrkin);
  // Out of the washer and back into the pool, its depth id given back.
  void Remove(Purrkin* purrkin);

  // The purrkins in the washer, in spawn order, those still falling in through the lid too.
  const std::vector<Purrkin*>& Purrkins() const { return _inWasher; }
  bool Empty() const { return _inWasher.empty(); }
  const std::vector<Purrkin*>& Pool() const { return _pool; }
  int PoolSize() const { return static_cast<int>(_pool.size()); }
  // Tests choose which purrkins the next spawn may draw.
  void SetPool(std::vector<Purrkin*> pool) { _pool = std::move(pool); }

  // The purrkins in the washer that have reached its bottom: what overcrowding counts.
  int ActivePurrkinCount() const;
  // The landed purrkins (none still coming in through the lid) whose dirt passes the test: the
  // lessons and the detergent buttons count with it.
  int CountLanded(bool (*test)(float dirt)) const;

  // Once a frame: the warning is on from MinPurrkins landed, and the wave's peak follows the
  // landed count. True when the warning has just come on.
  bool UpdateCrowding();
  bool LoseWarning() const { return _loseWarning; }
  // More landed than MaxPurrkins while the warning is on: the wave is lost.
  bool Overflowing() const { return _loseWarning && ActivePurrkinCount() > MaxPurrkins; }
  // The most landed purrkins at once since the wave's spawning began (its result card shows it).
  int PeakLoad() const { return _peak; }
  void ResetPeak() { _peak = 0; }

 private:
  std::vector<Purrkin*> _pool;
  std::vector<Purrkin*> _inWasher;
  DepthIds _usedIds;
  bool _loseWarning = false;
  int _peak = 0;
};

}  // namespace purrkin
