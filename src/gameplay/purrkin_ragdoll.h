#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Collider2D;
class HingeJoint;
}  // namespace engine

namespace purrkin {

// Limb collisions of a ragdoll: on while the washer is roomy, off (layer "Limb") when crowded.
class PurrkinRagdoll : public engine::Component {
 public:
  std::vector<engine::HingeJoint*> _joints;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  std::vector<engine::Collider2D*> _limbColliders;  // one per joint, looked up once
};

}  // namespace purrkin
