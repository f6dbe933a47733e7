#include "presentation/camera_follower.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace Vantrel {

void CameraFollower::OnLateUpdate() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  engine::Vector3 c = camera->transform().Position();
  engine::Vector3 p = transform().Position();
  if (_followX) p.x = c.x;
  if (_followY) p.y = c.y;
  transform().SetPosition(p);
}

}  // namespace Vantrel
