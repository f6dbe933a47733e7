#include "gameplay/overcrowding.h"

#include <algorithm>
#include <cmath>

#include "core/player_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/graphic.h"
#include "gameplay/game_controller.h"

namespace purrkin {

void OvercrowdingHaze::OnUpdate() {
  GameController* gc = GameController::Instance.Get();
  auto* image = gameObject().Get<engine::Graphic>();
  if (!image) return;
  const float dt = engine::Time::DeltaTime();
  const bool warning = gc && gc->LoseWarning();
  _phase = warning ? _phase + dt : 0;
  // Reduced motion holds the haze steady halfway instead of breathing.
  const float breath = Vantrel::PlayerSettings::ReducedMotion()
                           ? 0.5f
                           : 0.5f - 0.5f * std::cos(2 * engine::kPi * _phase);
  const float target = warning ? kLowAlpha + (kHighAlpha - kLowAlpha) * breath : 0;
  // Fades in and out rather than jumping, so a count that flickers at the threshold stays calm.
  if (_alpha < target)
    _alpha = std::min(target, _alpha + kFadeSpeed * dt);
  else
    _alpha = std::max(target, _alpha - kFadeSpeed * dt);
  // Untouched while calm, so whatever else fades the haze (a hint) keeps it then.
  if (_alpha <= 0 && !_showing) return;
  image->SetColor(kColor.WithAlpha(_alpha));
  _showing = _alpha > 0;
}

void LoadGauge::OnUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  const int landed = gc->ActivePurrkinCount();
  _load = gc->MaxPurrkins > 0 ? std::clamp(static_cast<float>(landed) / gc->MaxPurrkins, 0.0f, 1.0f)
                              : 0.0f;
  _red = landed >= gc->MinPurrkins;
  const float step = kFillSpeed * engine::Time::DeltaTime();
  _shown = _shown < _load ? std::min(_load, _shown + step) : std::max(_load, _shown - step);
  if (!Fill) return;
  const float calmToBusy =
      gc->MinPurrkins > 0 ? std::clamp(static_cast<float>(landed) / gc->MinPurrkins, 0.0f, 1.0f)
                          : 1.0f;
  Fill->SetColor(_red ? kWarning : engine::Mathf::Lerp(kCalm, kBusy, calmToBusy));
  engine::Transform& t = Fill->transform();
  t.SetLocalScale({1, std::max(_shown, 0.001f), 1});
  engine::Vector3 at = t.LocalPosition();
  // Scaling works about the centre, so the centre moves to keep the bottom fixed: at height 200
  // and _shown 0.5 it sits at -50, spanning -100 to 0.
  t.SetLocalPosition({at.x, -FillHeight / 2 + FillHeight * _shown / 2, at.z});
  Fill->SetEnabled(_shown > 0.001f);
}

}  // namespace purrkin
