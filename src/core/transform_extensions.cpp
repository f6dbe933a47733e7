/*
 * Each setter reads the whole vector, replaces the component at index 0, 1 or 2 and writes the
 * vector back through the matching setter, leaving the other two coordinates as read.
 */
#include "core/transform_extensions.h"

namespace Vantrel {

void TransformExtensions::SetPositionElem(engine::Transform& t, int index, float value) {
  engine::Vector3 v = Vector3Copy(t.Position());
  v[index] = value;
  t.SetPosition(v);
}

void TransformExtensions::SetLocalPositionElem(engine::Transform& t, int index, float value) {
  engine::Vector3 v = Vector3Copy(t.LocalPosition());
  v[index] = value;
  t.SetLocalPosition(v);
}

void TransformExtensions::SetLocalScaleElem(engine::Transform& t, int index, float value) {
  engine::Vector3 v = Vector3Copy(t.LocalScale());
  v[index] = value;
  t.SetLocalScale(v);
}

}  // namespace Vantrel
