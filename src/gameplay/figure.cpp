/*
 * Gathers, mirrors and poses the parts of a jointed figure. The functions share no state but the
 * cached dirt layer: callers keep the lists of renderers, joints, poses and colliders and pass
 * them back in. Those lists hold plain pointers, so they are usable only while the figure's
 * objects exist.
 */
#include "gameplay/figure.h"

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"

namespace purrkin {

using engine::Vector3;

std::vector<engine::SpriteRenderer*> ActiveRenderers(engine::GameObject& object) {
  std::vector<engine::SpriteRenderer*> result;
  for (engine::SpriteRenderer* r : object.GetAllInChildren<engine::SpriteRenderer>(true))
    if (r->gameObject().ActiveSelf()) result.push_back(r);
  return result;
}

int DirtLayer() {
  // The name is looked up on the first call only.
  static const int layer = engine::Layers::NameToLayer("Dirt");
  return layer;
}

// Mirroring twice with the same lists gives the first figure back. A renderer given as keep is
// left out altogether, its position included.
void MirrorFigure(engine::GameObject& root, const std::vector<engine::SpriteRenderer*>& renderers,
                  const std::vector<engine::HingeJoint*>& joints,
                  const engine::SpriteRenderer* keep) {
  for (engine::SpriteRenderer* r : renderers) {
    if (r == keep) continue;
    r->SetFlipX(!r->FlipX());
    if (&r->gameObject() == &root) continue;
    Vector3 p = r->transform().LocalPosition();
    r->transform().SetLocalPosition({-p.x, p.y, p.z});
  }
  for (engine::HingeJoint* j : joints) {
    engine::Vector2 a = j->ConnectedAnchor();
    j->SetConnectedAnchor({-a.x, a.y});
    engine::Vector2 own = j->Anchor();
    j->SetAnchor({-own.x, own.y});
  }
}

std::vector<PartPose> CapturePose(engine::GameObject& root) {
  std::vector<PartPose> pose;
  // Serves as a stack, so the parts do not come out in hierarchy order. Each entry carries its own
  // transform, and the order makes no difference to RestorePose as all values are local.
  std::vector<engine::GameObject*> open(root.Children().begin(), root.Children().end());
  while (!open.empty()) {
    engine::GameObject* o = open.back();
    open.pop_back();
    engine::Transform& t = o->transform();
    pose.push_back({&t, t.LocalPosition(), t.LocalRotation()});
    open.insert(open.end(), o->Children().begin(), o->Children().end());
  }
  return pose;
}

void RestorePose(const std::vector<PartPose>& pose) {
  for (const PartPose& part : pose) {
    part.transform->SetLocalPosition(part.position);
    part.transform->SetLocalRotation(part.rotation);
  }
}

void RetakePose(std::vector<PartPose>& pose) {
  for (PartPose& part : pose) {
    part.position = part.transform->LocalPosition();
    part.rotation = part.transform->LocalRotation();
  }
}

// Entries without a collider are kept as nullptr, so colliders[i] belongs to joints[i].
std::vector<engine::Collider2D*> JointColliders(const std::vector<engine::HingeJoint*>& joints) {
  std::vector<engine::Collider2D*> colliders;
  colliders.reserve(joints.size());
  for (engine::HingeJoint* j : joints)
    colliders.push_back(j->gameObject().Get<engine::Collider2D>());
  return colliders;
}

// Starting k after i visits each pair once: 4 colliders make 6 pairs. Null entries are skipped.
void IgnoreCollisionsAmong(const std::vector<engine::Collider2D*>& colliders) {
  for (size_t i = 0; i < colliders.size(); ++i)
    for (size_t k = i + 1; k < colliders.size(); ++k)
      if (colliders[i] && colliders[k] &&
          !engine::Physics::GetIgnoreCollision(colliders[i], colliders[k]))
        engine::Physics::IgnoreCollision(colliders[i], colliders[k]);
}

}  // namespace purrkin
