#pragma once
// Replace one coordinate of a placement's position or scale and keep the other two, so callers
// write SetPositionY(t, 40) instead of reading, editing and writing the vector back.

#include "engine/scene/transform.h"

namespace Vantrel {

class TransformExtensions {
 public:
  static void SetPositionX(engine::Transform& t, float value) { SetPositionElem(t, 0, value); }
  static void SetPositionY(engine::Transform& t, float value) { SetPositionElem(t, 1, value); }
  static void SetPositionZ(engine::Transform& t, float value) { SetPositionElem(t, 2, value); }
  static void SetLocalPositionX(engine::Transform& t, float value) {
    SetLocalPositionElem(t, 0, value);
  }
  static void SetLocalPositionY(engine::Transform& t, float value) {
    SetLocalPositionElem(t, 1, value);
  }
  static void SetLocalPositionZ(engine::Transform& t, float value) {
    SetLocalPositionElem(t, 2, value);
  }
  static void SetLocalScaleX(engine::Transform& t, float value) { SetLocalScaleElem(t, 0, value); }
  static void SetLocalScaleY(engine::Transform& t, float value) { SetLocalScaleElem(t, 1, value); }
  static void SetLocalScaleZ(engine::Transform& t, float value) { SetLocalScaleElem(t, 2, value); }

 private:
  static void SetPositionElem(engine::Transform& t, int index, float value);
  static void SetLocalPositionElem(engine::Transform& t, int index, float value);
  static void SetLocalScaleElem(engine::Transform& t, int index, float value);
  static engine::Vector3 Vector3Copy(engine::Vector3 v) { return v; }
};

}  // namespace Vantrel
