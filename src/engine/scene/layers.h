#pragma once
// Layers by name, from one fixed table. Physics decides from layers which pairs collide.

#include <cstdint>
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;

  // The index of a named layer, or -1 for an unknown name.
  static int NameToLayer(const std::string& name);
  // The name of a layer, or "" for an unused index.
  static const std::string& LayerToName(int layer);
  // A mask with the bits of every named layer set; unknown names are ignored.
  static uint32_t GetMask(std::initializer_list<const char*> names);
};

}  // namespace engine
