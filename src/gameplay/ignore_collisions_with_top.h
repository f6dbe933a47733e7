#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Collider2D;
}

namespace purrkin {

// Keeps a newly dropped body's colliders as triggers until one of them touches the washer's
// bottom trigger; then they turn solid. Purrkins and the detergent blobs use it.
class IgnoreCollisionsWithTop : public engine::Component {
 public:
  bool Active = false;

  void Reset();

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  std::vector<engine::Ref<engine::Collider2D>> _colliders;
};

}  // namespace purrkin
