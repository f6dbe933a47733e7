#pragma once

#include <bitset>

namespace purrkin {

// How many depth ids purrkins in the washer and on the line can hold at once.
inline constexpr int kMaxDepthIds = 200;

// Which depth ids are taken: fixed flags, so taking and giving one back never allocates.
using DepthIds = std::bitset<kMaxDepthIds>;

// The smallest id from 0 to kMaxDepthIds - 1 that is not in `used`, added to it; when all are
// taken, 0 without reserving it.
int TakeLowestFreeId(DepthIds& used);

// Gives `id` back; ids outside the range were never handed out and are ignored.
inline void ReleaseId(DepthIds& used, int id) {
  if (id >= 0 && id < kMaxDepthIds) used.reset(static_cast<std::size_t>(id));
}

}  // namespace purrkin
