#pragma once
// The wave-2 lesson on stirring through the first boost. Until it is done the running boost
// holds at 2 seconds left and its blobs stay in the water. Done is true unless a lesson in the
// scene is running, so a scene without it holds nothing back.

namespace purrkin {

class DetergentSwirlTutorial {
 public:
  static inline bool Done = true;
};

}  // namespace purrkin
