/*
 * Copies the main camera's x and y onto the object late in the frame, each axis under its own
 * switch.
 */
#include "presentation/camera_follower.h"

#include "core/transform_extensions.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace Vantrel {

void CameraFollower::OnLateUpdate() {
  engine::Camera* camera = engine::Camera::Main();
  // Without a main camera the object stays where it last was.
  if (!camera) return;
  engine::Vector3 c = camera->transform().Position();
  if (_followX) TransformExtensions::SetPositionX(transform(), c.x);
  if (_followY) TransformExtensions::SetPositionY(transform(), c.y);
}

}  // namespace Vantrel
