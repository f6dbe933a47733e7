#pragma once
// Helpers shared by the purrkin in the washer and its hanging copy.

#include <vector>

#include "engine/base/math.h"

namespace engine {
class Collider2D;
class GameObject;
class HingeJoint;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace purrkin {

// The renderers of an object and its children whose own objects are active, in hierarchy order.
// Their own flag, not the hierarchy's: a template may be made under an inactive parent.
std::vector<engine::SpriteRenderer*> ActiveRenderers(engine::GameObject& object);
// The layer of a template's dirt overlays.
int DirtLayer();
// Mirrors a figure: flips every renderer but `keep` and negates its object's local x (the root
// stays in place), and negates the x of both anchors of each of the figure's hinge joints.
void MirrorFigure(engine::GameObject& root, const std::vector<engine::SpriteRenderer*>& renderers,
                  const std::vector<engine::HingeJoint*>& joints,
                  const engine::SpriteRenderer* keep = nullptr);
// The local place of one object below a figure's root.
struct PartPose {
  engine::Transform* transform;
  engine::Vector3 position;
  float rotation;
};
// Every object below the root as it stands now, to put the figure back in that pose later (a
// figure back from a pool has been swung about by its hinges).
std::vector<PartPose> CapturePose(engine::GameObject& root);
void RestorePose(const std::vector<PartPose>& pose);
// Takes the same parts' pose again, as they stand now, in the storage they already have.
void RetakePose(std::vector<PartPose>& pose);

// The collider on each joint's object, nullptr where there is none, in joint order.
std::vector<engine::Collider2D*> JointColliders(const std::vector<engine::HingeJoint*>& joints);
// Keeps a figure's own parts from colliding with each other. Ignoring a pair refilters its
// contacts, so pairs that are already ignored are left alone.
void IgnoreCollisionsAmong(const std::vector<engine::Collider2D*>& colliders);

}  // namespace purrkin
