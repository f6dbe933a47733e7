#include "engine/scene/transform.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace engine {

Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.z = z + zScale * o.z;
  r.zScale = zScale * o.zScale;
  return r;
}

Affine2D Affine2D::Inverse() const {
  float det = Determinant();
  Affine2D r;
  if (std::fabs(det) < 1e-12f) return r;
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.zScale = zScale != 0 ? 1.0f / zScale : 1.0f;
  r.z = -z * r.zScale;
  return r;
}

namespace {

// A non-finite value would spread to every child and into the physics; it is refused, and the
// transform keeps what it had.
bool Refused(bool finite, const GameObject& owner, const char* what) {
  if (finite) return false;
  Log::Error("Transform of {0} refused a non-finite {1}", owner.Name(), what);
  return true;
}

}  // namespace

// Setting what is already there changes nothing: no new version, so physics does not re-place
// the bodies below (the bowl's sway writes its place every frame, at rest too).
void Transform::SetLocalPosition(Vector3 p) {
  if (Refused(IsFinite(p), _owner, "position")) return;
  if (p == _localPosition) return;
  _localPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
  if (Refused(std::isfinite(degrees), _owner, "rotation")) return;
  if (degrees == _localRotation) return;
  _localRotation = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  if (Refused(IsFinite(s), _owner, "scale")) return;
  if (s == _localScale) return;
  _localScale = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  ++_version;
  _dirty = true;
  for (GameObject* child : _owner.Children()) child->transform().MarkDirty();
}

Affine2D Transform::Local() const {
  float r = _localRotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  Affine2D m;
  m.a = cs * _localScale.x;
  m.b = sn * _localScale.x;
  m.c = -sn * _localScale.y;
  m.d = cs * _localScale.y;
  m.tx = _localPosition.x;
  m.ty = _localPosition.y;
  m.z = _localPosition.z;
  m.zScale = _localScale.z;
  return m;
}

const Affine2D& Transform::World() const {
  if (_dirty) {
    GameObject* parent = _owner.Parent();
    _world = parent ? parent->transform().World() * Local() : Local();
    _dirty = false;
    _inverseKnown = _rotationKnown = false;
  }
  return _world;
}

const Affine2D& Transform::WorldInverse() const {
  const Affine2D& w = World();
  if (!_inverseKnown) {
    _inverse = w.Inverse();
    _inverseKnown = true;
  }
  return _inverse;
}

Vector3 Transform::Position() const {
  const Affine2D& w = World();
  return {w.tx, w.ty, w.z};
}

float Transform::Rotation() const {
  const Affine2D& w = World();
  if (!_rotationKnown) {
    // A mirrored placement still reports the rotation of its x axis.
    float sign = w.Determinant() < 0 ? -1.0f : 1.0f;
    _rotation = std::atan2(w.b * sign, w.a * sign) * kRad2Deg;
    _rotationKnown = true;
  }
  return _rotation;
}

Vector3 Transform::LossyScale() const {
  const Affine2D& w = World();
  float sx = std::sqrt(w.a * w.a + w.b * w.b), sy = std::sqrt(w.c * w.c + w.d * w.d);
  if (w.Determinant() < 0) sx = -sx;
  return {sx, sy, w.zScale};
}

void Transform::SetPosition(Vector3 p) {
  if (Refused(IsFinite(p), _owner, "position")) return;
  GameObject* parent = _owner.Parent();
  if (!parent) {
    SetLocalPosition(p);
    return;
  }
  const Affine2D& inv = parent->transform().WorldInverse();
  Vector2 local = inv.Apply({p.x, p.y});
  SetLocalPosition({local.x, local.y, inv.z + inv.zScale * p.z});
}

void Transform::SetRotation(float degrees) {
  if (Refused(std::isfinite(degrees), _owner, "rotation")) return;
  GameObject* parent = _owner.Parent();
  if (!parent) {
    SetLocalRotation(degrees);
    return;
  }
  const Affine2D& pw = parent->transform().World();
  float parentRotation = parent->transform().Rotation();
  // Under a mirrored parent the child's rotation turns the other way.
  SetLocalRotation(pw.Determinant() < 0 ? parentRotation - degrees : degrees - parentRotation);
}

void Transform::SetPose(Vector2 position, float degrees) {
  GameObject* parent = _owner.Parent();
  if (!parent) {
    SetPosition(Vector3(position, _localPosition.z));
    SetRotation(degrees);
    return;
  }
  // The parent's placement is looked up once, this one's own not at all, and the children are
  // marked once: physics writes every moving body so after each step.
  const Transform& pt = parent->transform();
  const Affine2D& pw = pt.World();
  Vector3 local = _localPosition;
  float rotation = _localRotation;
  float z = pw.z + pw.zScale * _localPosition.z;
  if (!Refused(IsFinite(position) && std::isfinite(z), _owner, "position")) {
    const Affine2D& inv = pt.WorldInverse();
    Vector2 xy = inv.Apply(position);
    Vector3 p{xy.x, xy.y, inv.z + inv.zScale * z};
    if (!Refused(IsFinite(p), _owner, "position")) local = p;
  }
  if (!Refused(std::isfinite(degrees), _owner, "rotation")) {
    float parentRotation = pt.Rotation();
    float r = pw.Determinant() < 0 ? parentRotation - degrees : degrees - parentRotation;
    if (!Refused(std::isfinite(r), _owner, "rotation")) rotation = r;
  }
  if (local == _localPosition && rotation == _localRotation) return;
  _localPosition = local;
  _localRotation = rotation;
  MarkDirty();
}

}  // namespace engine
