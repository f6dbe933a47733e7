#pragma once
// The detergent boosts' scene parts. A DetergentButton on the play UI fires its boost
// (DetergentBoosts::Fire, reached through the GameController) and shows the cooldown; a
// DetergentDispenser above the lid pours a stream of pooled Detergent blobs, which fall in, float
// and circle with the current and fade. The blobs are decoration: the cleaning comes from the
// boosts' timers.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Collider2D;
class ParticleSystem;
class RigidBody2D;
class SpriteRenderer;
class UiImage;
class UiTransform;
}  // namespace engine

namespace purrkin {

class Detergent;
class IgnoreCollisionsWithTop;

class DetergentButton : public engine::Component {
 public:
  // How far below its place a locked button waits, out of view.
  static constexpr float kParkedDrop = 150;
  static constexpr float kSlideInSeconds = 1;

  int index = 0;
  engine::UiImage* GrayImage = nullptr;
  engine::UiImage* ShadowImage = nullptr;
  engine::UiImage* GlowImage = nullptr;
  engine::Button* Button = nullptr;
  engine::ParticleSystem* System = nullptr;

  bool Unlocked() const;
  float CooldownRemaining() const;
  float Cooldown() const;
  void OnClick();
  void DoIt();
  // Slid into its place (or never parked) and not moving: where a player can press it.
  bool InPlace() const;
  // Shown to the player: unlocked now, or unlocked once and slid in.
  bool Shown() const { return _tweened; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void EmitReadyParticle();

  float startY = 0;
  bool _shouldEmit = false;
  float _startTime = 0;
  bool _tweened = false;
  int _clickListener = -1;
};

class DetergentDispenser : public engine::Component {
 public:
  // Resource paths of the blob templates, used in turns.
  std::vector<std::string> _templates;
  float _width = 100;
  float _interval = 0.1f;
  int _count = 30;
  // The inactive blobs: taken from the front, returned at the back.
  std::vector<Detergent*> DetergentPool;

  void Dispense();
  engine::Routine DoDispense();

 protected:
  void OnStart() override;

 private:
  void FillPool();
  bool _filled = false;
};

class Detergent : public engine::Component {
 public:
  DetergentDispenser* Dispenser = nullptr;
  float MaxRadiusVel = 50;
  float MaxAngularVel = 50;
  float MaxRadiusVelChange = 50;
  float MaxAngularVelChange = 50;

  void Reset();
  bool Fading() const { return _fading; }
  bool Floating() const { return _removedRigidbody; }
  float PreferredRadius() const { return _preferredRadius; }
  float AngularVelocity() const { return _angularVelocity; }
  float Age() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  void ReturnToPool();

  float _preferredRadius = 0;
  IgnoreCollisionsWithTop* _ignore = nullptr;
  float _currentStrength = 0.01f;
  float _angularMultiplier = 1;
  float _lifetimeDuration = 7;
  float _fadeDuration = 3;
  float _startTime = 0;
  float _angularVelocity = 0;
  float _radiusVel = 0;
  float _angularVel = 0;
  bool _fading = false;
  bool _removedRigidbody = false;
  engine::RigidBody2D* _body = nullptr;
  engine::Collider2D* _collider = nullptr;
  engine::SpriteRenderer* _sprite = nullptr;
};

}  // namespace purrkin
