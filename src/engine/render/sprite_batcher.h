#pragma once
// Turns the enabled sprite renderers and emitters into one draw list in world units, in drawing
// order: ascending sorting order, then depth (greater z is farther, so drawn first), then
// creation. Consecutive quads with the same texture and shader share a batch. No GL here, so
// tests and benchmarks can check the order and the batch count without a context.

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class SpriteRenderer;
class ParticleSystem;

namespace detail {

struct WorldDrawable {
  const SpriteRenderer* sprite = nullptr;
  const ParticleSystem* emitter = nullptr;
  int sortingOrder = 0;
  float z = 0;
  uint64_t sequence = 0;
};

// Enabled renderers with a sprite and emitters with live particles, on active objects, first
// drawn first.
std::vector<WorldDrawable> CollectWorldDrawables();
// The same into `out` (cleared first), so a caller that keeps it does not allocate each frame.
void CollectWorldDrawables(std::vector<WorldDrawable>& out);
// Appends their quads (positions in world units) to the list.
void AppendWorldDrawables(const std::vector<WorldDrawable>& drawables, DrawList& list);

}  // namespace detail
}  // namespace engine
