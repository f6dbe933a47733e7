#pragma once
// The drying line and the purrkins on it. A tapped purrkin from the washer becomes a
// HangingPurrkin in a random free slot; it dries over GameController::PurrkinDryTime, shines,
// and a tap, a swipe or the towel sends a basket to collect it, which frees the slot.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "gameplay/depth_ids.h"
#include "gameplay/figure.h"

namespace engine {
class Collider2D;
class HingeJoint;
class UiImage;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace purrkin {

class HangingPurrkin;

// Buzzes on a device that has them: a hang and a collect are felt as well as heard.
inline constexpr int kHangBuzzMs = 20;
inline constexpr int kCollectBuzzMs = 35;

class Hanger : public engine::Component {
 public:
  float width = 0;
  int slotCount = 7;
  // In hanging order; each leaves when its basket arrives.
  std::vector<engine::Ref<HangingPurrkin>> Purrkins;
  std::vector<int> AvailableSlots;
  float _shakeStrength = 0;
  float shakeDuration = 0.5f;
  float shakeWidth = 10;
  float shakeSpeed = 10;
  DepthIds UsedIds;
  // Taps on clean purrkins the line turned down because the first wave still holds hanging
  // back until every cat is washed; the washing lesson answers each one.
  int WashHoldRefusals = 0;

  // A hanging purrkin from the template in a free slot, or nullptr. It comes from the pool the
  // template was given (made ahead), or is made now when that pool is empty.
  HangingPurrkin* HangPurrkin(const std::string& templatePath);
  // Makes hanging purrkins of the template ahead of play, until its pool holds `count`; each
  // goes back to its pool once its basket has taken it away.
  void Prepare(const std::string& templatePath, int count);
  // Hanging purrkins of the template waiting in its pool.
  int PooledCount(const std::string& templatePath) const;
  // A random free slot (taken out of AvailableSlots with remove), or -1 when none is free.
  int GetAvailableIndex(bool remove);
  float GetSlotX(int slot) const;
  void Shake();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  friend class HangingPurrkin;
  struct Pool {
    std::string templatePath;
    std::vector<HangingPurrkin*> idle;
  };
  int PoolIndex(const std::string& templatePath) const;
  // Made on the line, active, for the caller to park.
  HangingPurrkin* Make(int pool);
  // Takes a purrkin off the line for good: it waits, inactive, for its next hang.
  void Park(HangingPurrkin& h);
  std::vector<Pool> _pools;
  engine::GameObject* _parked = nullptr;  // inactive holder of the pooled purrkins
};

class HangingPurrkin : public engine::Component, public engine::IPointerHandler {
 public:
  static constexpr float kJumpDownTime = 0.8333333f;

  engine::UiImage* radialTimer = nullptr;
  engine::UiImage* radialTimerFill = nullptr;
  float StartTime = 0;
  std::vector<engine::HingeJoint*> _joints;
  std::vector<engine::SpriteRenderer*> _renderers;
  engine::SpriteRenderer* Eyes = nullptr;
  engine::SpriteRenderer* Basket = nullptr;
  engine::SpriteRenderer* Head = nullptr;
  float BlinkTime = 0;
  engine::ParticleSystem* Drops = nullptr;
  int Slot = 0;
  bool _doingBasket = false;
  bool _shined = false;
  int HeadSortOrder = 150;
  engine::Vector2 previousMousePos;
  int ID = 0;

  // Wetness: 1 when just hung, 0 when dry.
  float Dirt() const;
  // On the line or on its way off it in the basket; false while it waits in the pool.
  bool OnLine() const;
  void DoBasket();
  bool Collecting() const { return _doingBasket; }

  void OnPointerDown(const engine::PointerEvent& e) override;

 protected:
  void OnUpdate() override;
  void OnStart() override;
  void OnCreate() override;

 private:
  friend class Hanger;
  // What a purrkin taken from the pool starts from: the template's pose and looks, as they were
  // when it was made, with a new random tilt of its joints.
  struct Look {
    engine::SpriteRenderer* renderer;
    bool flipX, enabled;
    float alpha;
  };
  struct Anchors {
    engine::HingeJoint* joint;
    engine::Vector2 anchor, connected;
  };
  std::vector<PartPose> _pose;
  std::vector<Look> _looks;
  std::vector<Anchors> _anchors;
  int _pool = -1;  // in the line's pools
  void BeginHang();
  engine::Collider2D* _collider = nullptr;  // the root's: taps, swipes and the towel test it
  uint64_t _pointerPress = 0;               // the primary pointer's press the swipe follows
  std::vector<engine::Collider2D*> _jointColliders;
  bool _eyesOpen = false;
  float _blinkLeft = 0;  // of the eyes' open or shut time
  void OpenEyes();
  void Blink(float dt);
  float BasketParkX() const;
  // Slides the basket along the line to x in half a second.
  engine::Tween& SlideBasket(float x, engine::Ease ease);
  void BasketArrived();
  void Leave();
  void GoBack();
};

}  // namespace purrkin
