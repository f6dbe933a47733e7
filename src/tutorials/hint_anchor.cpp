/*
 * Turns the target, a named button's centre or else a world point, into screen pixels, then
 * converts those into the piece's own space and adds the offset and motion there. Place runs this
 * whole path: OnEnable calls it at once, while OnLateUpdate skips it for a piece under a fully
 * faded canvas group.
 */
#include "tutorials/hint_anchor.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_transform.h"

namespace purrkin {

using engine::Vector2;

bool HintAnchor::TargetScreen(Vector2& screen) const {
  if (engine::Button* b = TargetButton())
    if (auto* ui = b->gameObject().Get<engine::UiTransform>()) {
      screen = ui->ScreenRect().Center();
      return true;
    }
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  screen = camera->WorldToScreen(worldPoint);
  return true;
}

engine::Button* HintAnchor::TargetButton() const {
  if (button.empty()) return nullptr;
  engine::Button* b = _found.Get();
  // The kept button serves only while it is active, enabled and still bears the wanted name, so
  // changing `button` leads to a new search.
  if (b && b->IsActiveAndEnabled() && b->gameObject().Name() == button) return b;
  _found = engine::PointerRouter::FindButton(button);
  return _found.Get();
}

Vector2 HintAnchor::MotionOffset() const {
  // On scaled time, so the pause stills the gesture with the rest of the lesson.
  float phase = engine::Time::GameTime() * speed * 2 * engine::kPi;
  switch (motion) {
    case Motion::None:
      return {};
    case Motion::Bob:
      // 1 + sin runs from 0 to 2, so with size 20 and a unit direction the nudge runs from 0 to 20
      // and never backwards.
      return direction * (size * 0.5f * (1 + std::sin(phase)));
    case Motion::Orbit:
      // Clockwise, the way the load turns.
      return Vector2{std::cos(-phase), std::sin(-phase)} * size;
    case Motion::Sweep:
      return {size * std::sin(phase), 0};
  }
  return {};
}

void HintAnchor::OnEnable() {
  Place();
}

void HintAnchor::OnLateUpdate() {
  // A hidden lesson's pieces wait: its fade-in runs before this in the frame, so they are in
  // place in the first frame in which they can be seen.
  if (!Hidden()) Place();
}

bool HintAnchor::Hidden() {
  uint64_t hierarchy = engine::GameObject::HierarchyVersion();
  // _hadGroup tells a group that has gone, which needs a new search, from there being none, which
  // would otherwise be searched for in every frame.
  if (!_groupLooked || hierarchy != _groupHierarchy || (_hadGroup && !_group)) {
    _group = gameObject().GetInParent<engine::CanvasGroup>();
    _hadGroup = static_cast<bool>(_group);
    _groupHierarchy = hierarchy;
    _groupLooked = true;
  }
  engine::CanvasGroup* group = _group.Get();
  return group && group->Enabled() && group->Alpha() <= 0;
}

void HintAnchor::Place() {
  Vector2 screen;
  // With no target the piece stays where it was last put.
  if (!TargetScreen(screen)) return;
  Vector2 shift = offset + MotionOffset();
  if (auto* ui = gameObject().Get<engine::UiTransform>()) {
    engine::Canvas* canvas = gameObject().GetInParent<engine::Canvas>();
    if (!canvas) return;
    ui->SetAnchors({0, 0}, {0, 0});
    ui->SetAnchoredPosition(canvas->ScreenToCanvas(screen) + shift);
    return;
  }
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  engine::Vector3 p = transform().Position();
  Vector2 at = camera->ScreenToWorld(screen) + shift;
  transform().SetPosition({at.x, at.y, p.z});
}

}  // namespace purrkin
