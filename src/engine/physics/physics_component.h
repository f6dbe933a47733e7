#pragma once
// What bodies, colliders and joints share: each is in the simulation of the loaded scene while it
// is active and enabled, leaves it when disabled or destroyed, and builds its Box2D side again
// when a setting that Box2D fixes at creation changes. Each kind says what entering, leaving and
// rebuilding mean for it; the world calls back into the kind's own Add/Remove.

#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;

class PhysicsComponent : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Takes the component out of its world. Each kind's destructor calls it while the kind's part
  // of the object still stands; from this base's destructor it would come too late.
  void Leave();
  // Rebuilds the Box2D side after a change; nothing while out of the simulation.
  void Rebuild();

  PhysicsWorld* _world = nullptr;  // while in the simulation

 private:
  friend class PhysicsWorld;
  virtual void EnterWorld(PhysicsWorld& world) = 0;
  virtual void LeaveWorld(PhysicsWorld& world) = 0;
  // A kind whose settings all change in place has nothing to rebuild.
  virtual void RebuildIn(PhysicsWorld& /*world*/) {}
  int _index = -1;  // in the world's list of this kind
};

}  // namespace engine
