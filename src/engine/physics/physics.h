#pragma once
// The physics world's operations that are not on a single component: gravity, the layer
// collision matrix, pairwise ignores and ray casts.

#include <cstdint>
#include <span>

#include "engine/base/math.h"

namespace engine {

class Collider2D;
class GameObject;
class World;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* object = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;  // from the origin, in world units
  float fraction = 0;  // of the cast distance
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  // Creates the physics system for the World (the app calls this once).
  static void Install(World& world);
  static void Uninstall(World& world);

  static Vector2 Gravity();
  static void SetGravity(Vector2 gravity);  // world units / s^2, default (0, -981)

  // Whether objects on the two layers collide (both ways); all pairs collide by default.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  static bool GetIgnoreCollision(Collider2D* a, Collider2D* b);

  // Casts from origin along a unit direction up to distance against colliders on the mask's
  // layers (triggers excluded); fills `hits` nearest first and returns how many it filled.
  static int Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                     std::span<RaycastHit2D> hits);
  // The colliders (triggers included) that contain the point, on the mask's layers.
  static int OverlapPoint(Vector2 point, uint32_t layerMask, std::span<Collider2D*> results);

  // Number of physics steps taken since the system was installed.
  static uint64_t StepCount();
};

}  // namespace engine
