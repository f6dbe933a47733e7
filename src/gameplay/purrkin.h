#pragma once
// A purrkin in the washer: a ragdoll of bodies on hinge joints, drawn by several renderers. The
// wave director drops it in from its pool; movement cleans it once it has landed; a press hangs
// it on the drying line or, when the line cannot take it, starts the scrubber. The small
// components a purrkin template is built from live here too.

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Collider2D;
class GameObject;
class HingeJoint;
class ParticleSystem;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine

namespace purrkin {

// Keeps a newly dropped body's colliders as triggers until one of them touches the washer's
// bottom trigger; then they turn solid. Purrkins and the detergent blobs use it.
class IgnoreCollisionsWithTop : public engine::Component {
 public:
  bool Active = false;

  void Reset();

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  std::vector<engine::Ref<engine::Collider2D>> _colliders;
};

// A body that enters the washer from outside: once it touches the scrubber's touch surface it
// moves to layer "Default" and is held inside the bowl from then on (the soap suds derive from it).
class OnlyEnter : public engine::Component {
 protected:
  void OnFixedUpdate() override;
  void OnTriggerEnter(engine::Collider2D& other) override;
};

// Marker that templates may carry; no behaviour.
class Dirt : public engine::Component {};

// Tints every non-dirt renderer of a template towards its coat's dirt colour.
class DirtColorSetter : public engine::Component {
 public:
  engine::Color DirtColor = engine::Color::Black();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  std::vector<engine::SpriteRenderer*> _renderers;
};

// Limb collisions of a ragdoll: on while the washer is roomy, off (layer "Limb") when crowded.
class PurrkinRagdoll : public engine::Component {
 public:
  std::vector<engine::HingeJoint*> _joints;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::vector<engine::Collider2D*> _limbColliders;  // one per joint, looked up once
};

// Shared by the purrkin in the washer and its hanging copy.
// Mirrors a figure: flips every renderer but `keep` and negates its object's local x (the root
// stays in place), and negates the x of both anchors of every hinge joint below the root.
void MirrorFigure(engine::GameObject& root, const std::vector<engine::SpriteRenderer*>& renderers,
                  const engine::SpriteRenderer* keep = nullptr);
// The collider on each joint's object, nullptr where there is none, in joint order.
std::vector<engine::Collider2D*> JointColliders(const std::vector<engine::HingeJoint*>& joints);
// Keeps a figure's own parts from colliding with each other. Ignoring a pair refilters its
// contacts, so pairs that are already ignored are left alone.
void IgnoreCollisionsAmong(const std::vector<engine::Collider2D*>& colliders);

class Purrkin : public engine::Component, public engine::IPointerHandler {
 public:
  std::string _hangTemplate;  // resource path of the HangingPurrkin template
  IgnoreCollisionsWithTop* _ignore = nullptr;
  float DistanceTravelled = 0;
  engine::RigidBody2D* _rigidbody = nullptr;
  engine::Vector3 _prevPosition;
  std::vector<engine::SpriteRenderer*> _renderers;
  std::vector<engine::SpriteRenderer*> _nonDirtRenderers;
  std::vector<engine::SpriteRenderer*> _dirtRenderers;
  float InitTime = 0;
  int ID = 0;
  float DirtLevels = 1;
  engine::ParticleSystem* StinkParticles = nullptr;
  engine::ParticleSystem* CleanParticles = nullptr;
  engine::ParticleSystem* SparkleParticles = nullptr;
  float CleanParticlesPlayTimer = 0;
  bool _hasLost = false;

  // Makes every second purrkin activated in this program a mirror image.
  static inline bool _flip = false;

  float Dirt() const;
  void Reset();
  // Moves this purrkin onto the drying line; false when the line cannot take it.
  bool HangPurrkin();
  // Whether this purrkin has reached the washer bottom.
  bool Landed() const;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;

 private:
  // Pointers whose press this purrkin passed on to the scrubber and that are still down. Once
  // the purrkin leaves the washer their releases no longer reach it, so hanging ends those stirs.
  std::vector<int> _stirPointers;
};

// On a limb or other pressable child: passes presses, drags and releases to its purrkin.
class PurrkinForwarder : public engine::Component, public engine::IPointerHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;

 private:
  Purrkin* Find();
};

}  // namespace purrkin
