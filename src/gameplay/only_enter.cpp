/*
 * Uses the object's layer as its only state: touching a Scrubber sets kDefault, and while that
 * layer is set each fixed step passes the body to LimitToWasher.
 */
#include "gameplay/only_enter.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "gameplay/game_controller.h"
#include "gameplay/scrubber.h"

namespace purrkin {

void OnlyEnter::OnFixedUpdate() {
  if (gameObject().Layer() == engine::Layers::kDefault)
    GameController::LimitToWasher(gameObject().Get<engine::RigidBody2D>());
}

void OnlyEnter::OnTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().Get<Scrubber>()) gameObject().SetLayer(engine::Layers::kDefault);
}

}  // namespace purrkin
