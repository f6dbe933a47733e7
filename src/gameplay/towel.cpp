/*
 * Looks along the drying line for purrkins whose Dirt() is 0 or less, either to collect the one
 * under the pointer or to point a hint at one. Both searches walk the hanger's list from the front
 * and find nothing once the game is lost. No result is kept between calls, so a purrkin that has
 * left the line drops out at the next look.
 */
#include "gameplay/towel.h"

#include <cmath>

#include "core/get_required_component.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"

namespace purrkin {

using engine::Vector2;

void Toweler::OnPointerDown(const engine::PointerEvent& e) {
  Wipe(e.position);
}

void Toweler::OnDrag(const engine::PointerEvent& e) {
  Wipe(e.position);
}

void Toweler::Wipe(Vector2 screen) {
  GameController* gc = GameController::Instance.Get();
  if (!gc || gc->LOSE || !gc->Hanger) return;
  engine::Camera* camera = engine::Camera::Main();
  Vector2 world = camera ? camera->ScreenToWorld(screen) : screen;
  // The first match ends the search even while it is already being collected, so a purrkin
  // behind it waits until the first has left the line.
  for (const auto& h : gc->Hanger->Purrkins) {
    auto* area = h->gameObject().Get<engine::Collider2D>();
    // A purrkin that is still dirty does not end the search, so a clean one overlapping it can be
    // taken.
    if (area && area->OverlapPoint(world) && h->Dirt() <= 0) {
      h->DoBasket();
      return;
    }
  }
}

void Swiper::OnCreate() {
  _transform = Vantrel::GetRequiredComponent<engine::UiTransform>(gameObject());
}

void Swiper::OnUpdate() {
  if (!_transform) return;
  float t = engine::Time::GameTime() * Rate;
  Vector2 p = _transform->AnchoredPosition();
  // The fraction of t runs from 0 up to 1: with Width 120, t = 2.75 gives 120 * (0.75 - 0.5) = 30.
  _transform->SetAnchoredPosition({Width * (t - std::floor(t) - 0.5f), p.y});
}

HangingPurrkin* SwipeHint::Target() {
  GameController* gc = GameController::Instance.Get();
  if (!gc || gc->LOSE || !gc->Hanger) return nullptr;
  for (const auto& h : gc->Hanger->Purrkins)
    if (h->Dirt() <= 0 && !h->Collecting()) return h.Get();
  return nullptr;
}

void SwipeHint::OnUpdate() {
  HangingPurrkin* target = Target();
  // Only the children are switched; the hint's own object is left alone, so that it can go on
  // looking for a target.
  for (engine::GameObject* child : gameObject().Children())
    if (child->ActiveSelf() != (target != nullptr)) child->SetActive(target != nullptr);
  auto* ui = gameObject().Get<engine::UiTransform>();
  engine::Canvas* canvas = ui ? ui->GetCanvas() : nullptr;
  engine::Camera* camera = engine::Camera::Main();
  if (!target || !canvas || !camera) return;
  // Anchored at the canvas's bottom-left, the anchored position is the canvas point itself.
  Vector2 world = target->transform().Position().xy() + offset;
  ui->SetAnchors({0, 0}, {0, 0});
  ui->SetAnchoredPosition(canvas->ScreenToCanvas(camera->WorldToScreen(world)));
}

}  // namespace purrkin
