/*
 * Switches a body's colliders between trigger and solid, with Active marking the trigger phase;
 * Reset starts that phase again, so one body can drop repeatedly.
 */
#include "gameplay/ignore_collisions_with_top.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "gameplay/washer.h"

namespace purrkin {

void IgnoreCollisionsWithTop::OnCreate() {
  _colliders.clear();
  // Colliders disabled at creation stay out of the list, so Reset leaves them alone.
  for (engine::Collider2D* c : gameObject().GetAllInChildren<engine::Collider2D>(true))
    if (c->Enabled()) _colliders.emplace_back(c);
  Reset();
}

void IgnoreCollisionsWithTop::Reset() {
  Active = true;
  for (auto& c : _colliders)
    if (c) c->SetTrigger(true);
}

void IgnoreCollisionsWithTop::OnTriggerEnter(engine::Collider2D& other) {
  if (!Active || !other.gameObject().Get<WasherBottom>()) return;
  for (auto& c : _colliders)
    if (c) c->SetTrigger(false);
  Active = false;
}

}  // namespace purrkin
