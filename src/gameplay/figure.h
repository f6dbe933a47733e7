#pragma once
// Helpers shared by the purrkin in the washer and its hanging copy.

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class HingeJoint;
class SpriteRenderer;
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
// The collider on each joint's object, nullptr where there is none, in joint order.
std::vector<engine::Collider2D*> JointColliders(const std::vector<engine::HingeJoint*>& joints);
// Keeps a figure's own parts from colliding with each other. Ignoring a pair refilters its
// contacts, so pairs that are already ignored are left alone.
void IgnoreCollisionsAmong(const std::vector<engine::Collider2D*>& colliders);

}  // namespace purrkin
