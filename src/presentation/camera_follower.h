#pragma once
// Keeps its object at the main camera's x and/or y after everything has moved for the frame
// (backgrounds and screen-fixed props in a scrolling scene).

#include "engine/scene/component.h"

namespace Vantrel {

class CameraFollower : public engine::Component {
 public:
  // Scene data: which coordinates follow the camera.
  bool FollowX() const { return _followX; }
  bool FollowY() const { return _followY; }
  void SetFollow(bool followX, bool followY) {
    _followX = followX;
    _followY = followY;
  }

 protected:
  void OnLateUpdate() override;

 private:
  bool _followX = true;
  bool _followY = true;
};

}  // namespace Vantrel
