/*
 * Translates between layer names and numbers through one fixed table, built on first use, and
 * combines named layers into a bit mask.
 */
#include "engine/scene/layers.h"

#include <array>

namespace engine {
namespace {

const std::array<std::string, Layers::kCount>& Table() {
  static const std::array<std::string, Layers::kCount> table = [] {
    std::array<std::string, Layers::kCount> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    t[8] = "Dirt";
    t[9] = "Limb";
    t[10] = "CollidingLimb";
    t[11] = "NoCollide";
    return t;
  }();
  return table;
}

}  // namespace

int Layers::NameToLayer(const std::string& name) {
  const auto& table = Table();
  // Slots without a name, such as 3, are skipped, so an empty name gives -1.
  for (int i = 0; i < kCount; ++i)
    if (!table[i].empty() && table[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return Table()[layer];
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
  uint32_t mask = 0;
  for (const char* name : names) {
    int layer = NameToLayer(name);
    // "Default" and "Water" give 1 | 16 = 17; an unknown name adds no bit.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
