#include "engine/scene/time.h"

#include "engine/scene/world.h"

namespace engine {

detail::TimeState& Time::S() {
  if (World::HasCurrent()) return World::Current().Clocks();
  // No world: a fresh state on every call, so nothing is kept between worlds.
  static detail::TimeState none;
  none = {};
  return none;
}

float Time::BeginFrame(float realDt) {
  detail::TimeState& s = S();
  if (realDt < 0) realDt = 0;
  if (realDt > s.maximumDeltaTime) realDt = s.maximumDeltaTime;
  ++s.frameCount;
  s.realDeltaTime = realDt;
  s.realTime += realDt;
  s.deltaTime = realDt * s.timeScale;
  s.gameTime += s.deltaTime;
  return s.deltaTime;
}

}  // namespace engine
