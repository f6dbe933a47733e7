#pragma once
// A purrkin in the washer: a ragdoll of bodies on hinge joints, drawn by several renderers. The
// wave director drops it in from its pool; movement cleans it once it has landed; a press hangs
// it on the drying line or, when the line cannot take it, starts the scrubber.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "gameplay/figure.h"

namespace engine {
class Collider2D;
class GameObject;
class HingeJoint;
class ParticleSystem;
class RigidBody2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace purrkin {

class IgnoreCollisionsWithTop;

class Purrkin : public engine::Component, public engine::IPointerHandler {
 public:
  std::string _hangTemplate;  // resource path of the HangingPurrkin template
  // Added to a part's sprite path, it names the part's outlined twin, drawn instead while the
  // purrkin glows (clean, and the line has room); empty, or a twin missing: no glow.
  std::string _glowSuffix;
  float DistanceTravelled = 0;
  engine::Vector3 _prevPosition;
  std::vector<engine::SpriteRenderer*> _renderers;
  std::vector<engine::SpriteRenderer*> _nonDirtRenderers;
  std::vector<engine::SpriteRenderer*> _dirtRenderers;
  float InitTime = 0;
  // What a purrkin's looks are told of its age under reduced motion: past every fresh effect.
  static constexpr float kCalmSince = 1000;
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
  engine::RigidBody2D* Body() const { return _rigidbody; }
  // This purrkin's falling-in state: Active until it has reached the washer bottom.
  IgnoreCollisionsWithTop* LidEntry() const { return _ignore; }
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
  // Draws the parts with their outlined twins, or with their own sprites again.
  void ShowGlow(bool glow);

  IgnoreCollisionsWithTop* _ignore = nullptr;
  engine::RigidBody2D* _rigidbody = nullptr;
  std::vector<engine::HingeJoint*> _joints;  // looked up when the pool is made
  std::vector<PartPose> _pose;               // below the root, at its first start
  bool _poseTaken = false;                   // _pose holds the pose of its first start
  // Pointers whose press this purrkin passed on to the scrubber and that are still down. Once
  // the purrkin leaves the washer their releases no longer reach it, so hanging ends those stirs.
  std::vector<int> _stirPointers;
  // Where each renderer keeps the looks set every frame, found on first use.
  struct LookPlaces {
    int dirt = -1, since = -1, highlight = -1;
  };
  std::vector<LookPlaces> _dirtLooks, _looks;
  // Each of _nonDirtRenderers' own sprite and its outlined twin (null without one).
  std::vector<std::shared_ptr<const engine::Sprite>> _plainSprites, _glowSprites;
  bool _glowing = false;
};
}  // namespace purrkin
