#pragma once
// The placement of a GameObject: local position (x, y and depth z), rotation about z in degrees
// and scale, relative to the parent. World values are derived through the parent chain and
// cached; greater z is farther from the camera.

#include "engine/base/math.h"

namespace engine {

class GameObject;

// A 2D affine map plus depth: world = M * local + t, z = zOffset + zScale * localZ.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
  float tx = 0, ty = 0;
  float z = 0, zScale = 1;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D Inverse() const;
  float Determinant() const { return a * d - b * c; }
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}

  GameObject& gameObject() const { return _owner; }

  Vector3 LocalPosition() const { return _localPosition; }
  float LocalRotation() const { return _localRotation; }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vector3 s);

  Vector3 Position() const;
  float Rotation() const;
  Vector3 LossyScale() const;
  void SetPosition(Vector3 p);
  void SetPosition(Vector2 p) { SetPosition(Vector3(p, Position().z)); }
  void SetRotation(float degrees);
  // SetPosition at `position` and its own depth, then SetRotation, as one change.
  void SetPose(Vector2 position, float degrees);
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }

  Vector2 TransformPoint(Vector2 local) const { return World().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return WorldInverse().Apply(world); }
  Vector2 TransformDirection(Vector2 local) const { return World().ApplyVector(local); }
  const Affine2D& World() const;
  // World().Inverse(), kept until the placement changes: the bodies of a ragdoll all ask their
  // parent's after each step.
  const Affine2D& WorldInverse() const;
  Affine2D Local() const;

  // Increases whenever this placement or an ancestor's changes; physics uses it to notice moves.
  uint64_t Version() const { return _version; }

  void MarkDirty();  // for GameObject when the parent changes

 private:
  GameObject& _owner;
  Vector3 _localPosition;
  float _localRotation = 0;
  Vector3 _localScale{1, 1, 1};
  mutable Affine2D _world, _inverse;
  mutable float _rotation = 0;  // Rotation(), while _rotationKnown
  mutable bool _dirty = true, _inverseKnown = false, _rotationKnown = false;
  uint64_t _version = 0;
};

}  // namespace engine
