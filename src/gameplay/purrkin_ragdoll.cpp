#include "gameplay/purrkin_ragdoll.h"

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "gameplay/figure.h"
#include "gameplay/game_controller.h"

namespace purrkin {

// When the pool is made, not on first play: the limbs' pairs are set to ignore each other
// here, so that a purrkin's first fall makes no lists.
void PurrkinRagdoll::OnCreate() {
  _limbColliders = JointColliders(_joints);
  IgnoreCollisionsAmong(_limbColliders);
}

void PurrkinRagdoll::OnUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  static const int limb = engine::Layers::NameToLayer("Limb");
  static const int colliding = engine::Layers::NameToLayer("CollidingLimb");
  bool crowded = gc->Load().Purrkins().size() > 10;
  for (size_t i = 0; i < _limbColliders.size(); ++i) {
    if (engine::Collider2D* collider = _limbColliders[i]) collider->SetEnabled(!crowded);
    _joints[i]->gameObject().SetLayer(crowded ? limb : colliding);
  }
  if (!crowded) IgnoreCollisionsAmong(_limbColliders);
}

}  // namespace purrkin
