/*
 * Shake attaches a shaker and sets its end time; each update then writes a fresh random offset,
 * until the end time passes and the component resets the position and goes.
 */
#include "presentation/transform_shaker.h"

#include "engine/base/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Vantrel {

// The shaker destroys itself when its time is up, so the returned pointer must not be used after
// that.
TransformShaker* TransformShaker::Shake(float amount, float duration,
                                        engine::Transform& transform) {
  auto* shaker = transform.gameObject().AddComponent<TransformShaker>();
  shaker->ConstructTransformShaker(amount, duration);
  return shaker;
}

void TransformShaker::ConstructTransformShaker(float amount, float duration) {
  _amount = amount;
  _endTime = engine::Time::GameTime() + duration;
}

void TransformShaker::OnUpdate() {
  if (engine::Time::GameTime() > _endTime) {
    transform().SetLocalPosition({0, 0, 0});
    // Removes this component only; the object stays.
    engine::GameObject::Destroy(this);
    return;
  }
  if (engine::Time::TimeScale() == 0) return;
  // A uniform point in the unit disc.
  engine::Vector2 p;
  // Points of the square outside the circle are drawn again, which keeps the spread even: (0.9,
  // 0.9) has squared length 1.62 and is rejected.
  do {
    p = {engine::Random::RangeFloat(-1, 1), engine::Random::RangeFloat(-1, 1)};
  } while (p.SqrLength() > 1);
  transform().SetLocalPosition({p.x * _amount, p.y * _amount, 0});
}

}  // namespace Vantrel
