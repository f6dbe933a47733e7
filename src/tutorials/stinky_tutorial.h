#pragma once
// The wave-6 lesson on stinky purrkins. Until it is done the second detergent button stays
// locked. Done is true unless a lesson in the scene is running, so a scene without it holds
// nothing back.

namespace purrkin {

class StinkyTutorial {
 public:
  static inline bool Done = true;
};

}  // namespace purrkin
