#include "engine/scene/time.h"

namespace engine {

void Time::Reset() {
  _s = detail::TimeState{};
}

float Time::BeginFrame(float realDt) {
  if (realDt < 0) realDt = 0;
  if (realDt > _s.maximumDeltaTime) realDt = _s.maximumDeltaTime;
  ++_s.frameCount;
  _s.realDeltaTime = realDt;
  _s.realTime += realDt;
  _s.deltaTime = realDt * _s.timeScale;
  _s.gameTime += _s.deltaTime;
  return _s.deltaTime;
}

}  // namespace engine
