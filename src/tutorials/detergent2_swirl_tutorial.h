#pragma once
// The wave-6 lesson on stirring through the second boost. Until it is done the running boost
// holds at 2 seconds left, its blobs stay in the water and the first detergent button stays
// grey. Done is true unless a lesson in the scene is running, so a scene without it holds
// nothing back.

namespace purrkin {

class Detergent2SwirlTutorial {
 public:
  static inline bool Done = true;
};

}  // namespace purrkin
