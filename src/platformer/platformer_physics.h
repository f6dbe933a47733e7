#pragma once
// Moves an object with a box-like 2D collider through a world of colliders without the physics
// engine's dynamics: every move is probed first with a fan of rays from the leading edge of the
// collider, then the object is placed directly. Ordinary colliders stop it, one-way platforms
// stop it only from above, MovementTransferCollidables are pushed along; horizontal moves climb
// and descend slopes up to `_slopeTolerance` height per unit. The movement behaviours drive it
// each frame or each physics step.
//
//   physics->CollisionMask = engine::Layers::GetMask({"Default"});
//   float moved = physics->TryMoveX(speed * dt);

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/direction4.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace engine {
class Collider2D;
}

namespace Vantrel {

class ICollidable;

class PlatformerPhysics : public engine::Component {
 public:
  static constexpr int kMaxRaycastHits = 25;
  // Draws every ray through DebugLineDrawer when one is installed.
  static inline bool DrawDebugRays = true;
  static inline std::function<void(engine::Vector2 from, engine::Vector2 to)> DebugLineDrawer;
  // Largest spacing between neighbouring rays along an edge, in world units.
  static inline float MinRaycastResolution = 10;

  uint32_t CollisionMask = 0;
  // Height climbed or descended per unit of horizontal movement; 0 or less: no slopes.
  float _slopeTolerance = 1.0f;
  // Inset of the first and last ray from the corners of the edge.
  float _raycastMargin = 0.01f;

  // Moves as far as allowed, handling slopes; the distance moved along `direction` by the
  // first step (the extra progress of a climb is not counted).
  float TryMove(Direction4 direction, float distance);
  engine::Vector2 TryMove(engine::Vector2 delta);
  engine::Vector2 TryMoveTo(engine::Vector2 position);
  float TryMoveX(float delta);
  float TryMoveY(float delta);
  bool CanMoveInDirection(Direction4 direction);
  bool IsGrounded();
  // How far the object may move, moving nothing.
  float AllowedMove(Direction4 direction, float distance);
  // Pushes what lies in the way and moves the object by the full distance.
  void ForceMove(Direction4 direction, float distance);
  // Appends the nearest hit of every object the rays of the move meet.
  void RaycastHitsForMovement(std::vector<engine::RaycastHit2D>& results, Direction4 direction,
                              float distance, bool sortByDistance = true);

 protected:
  void ConstructPlatformerMovement();
  void OnCreate() override;

 private:
  // The collidable that speaks for a hit object: its own, or the shared solid one.
  static ICollidable& CollidableOf(engine::GameObject& object);
  // Fills the shared origin buffer; empty for an out-of-range direction.
  const std::vector<engine::Vector2>& RaycastOrigins(const engine::Bounds& bounds,
                                                     Direction4 direction);

  static std::array<engine::RaycastHit2D, kMaxRaycastHits> _raycastHits;
  static std::vector<engine::RaycastHit2D> _raycastHitsForMovement;
  // Nearest hit per object in the order the objects were first met.
  static std::vector<std::pair<engine::GameObject*, engine::RaycastHit2D>> _uniqueHits;

  engine::Collider2D* _collider = nullptr;
};

}  // namespace Vantrel
