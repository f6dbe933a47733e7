#pragma once

#include <bitset>
#include <cstddef>

namespace purrkin {

// How many depth ids purrkins in the washer and on the line can hold at once.
inline constexpr int kMaxDepthIds = 200;

// Which depth ids are taken: fixed flags, so taking and giving one back never allocates.
using DepthIds = std::bitset<kMaxDepthIds>;

// The smallest id from 0 to kMaxDepthIds - 1 that is not in `used`, added to it; when all are
// taken, 0 without reserving it.
inline int TakeLowestFreeId(DepthIds& used) {
  for (std::size_t i = 0; i < used.size(); ++i)
    if (!used.test(i)) {
      used.set(i);
      return static_cast<int>(i);
    }
  return 0;
}

// Gives `id` back; ids outside the range were never handed out and are ignored.
inline void ReleaseId(DepthIds& used, int id) {
  if (id >= 0 && id < kMaxDepthIds) used.reset(static_cast<std::size_t>(id));
}

}  // namespace purrkin
