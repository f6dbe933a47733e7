#include "gameplay/bowl_shaker.h"

#include <cmath>

#include "engine/base/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "gameplay/game_controller.h"

namespace purrkin {

void BowlShaker::OnUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  float s = gc->LoseWarning() && !gc->LOSE ? 2.0f : -2.0f;
  _tracking += engine::Time::DeltaTime() * s;
  float d = static_cast<float>(static_cast<int>(gc->Purrkins.size()) - gc->MinPurrkins) /
            static_cast<float>(gc->MaxPurrkins - gc->MinPurrkins);
  _tracking = engine::Mathf::Clamp(_tracking, 0, engine::Mathf::Lerp(0.5f, 3, d * d));
  float phase = std::acos(std::cos(engine::Time::GameTime() * rate));
  engine::Vector3 p = transform().LocalPosition();
  transform().SetLocalPosition({amount * (phase / engine::kPi - 0.5f) * _tracking, p.y, p.z});
}

}  // namespace purrkin
