#pragma once
// How many threads start-up work may spread over. A page without cross-origin isolation has no
// threads at all (no SharedArrayBuffer), so there the answer is 1 and the work runs inline.

#include <algorithm>
#include <thread>

namespace engine {

inline constexpr bool kThreadsAvailable =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

// The machine's hardware threads, clamped to 1..cap; 1 without threads.
inline unsigned WorkerThreads(unsigned cap) {
  if (!kThreadsAvailable) return 1;
  return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(cap, 1u));
}

}  // namespace engine
