/*
 * Looks up the Purrkin with GetInParent at each event instead of keeping a pointer, and drops the
 * event when the lookup finds none.
 */
#include "gameplay/purrkin_forwarder.h"

#include "engine/scene/game_object.h"
#include "gameplay/purrkin.h"

namespace purrkin {

Purrkin* PurrkinForwarder::Find() {
  return gameObject().GetInParent<Purrkin>();
}

void PurrkinForwarder::OnPointerDown(const engine::PointerEvent& e) {
  if (Purrkin* p = Find()) p->OnPointerDown(e);
}

void PurrkinForwarder::OnPointerUp(const engine::PointerEvent& e) {
  if (Purrkin* p = Find()) p->OnPointerUp(e);
}

void PurrkinForwarder::OnDrag(const engine::PointerEvent& e) {
  if (Purrkin* p = Find()) p->OnDrag(e);
}

}  // namespace purrkin
