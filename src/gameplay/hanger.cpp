#include "gameplay/hanger.h"

#include <fmt/format.h>

#include <cmath>

#include "core/animator_manager.h"
#include "core/audio_manager.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"
#include "gameplay/figure.h"
#include "gameplay/game_controller.h"
#include "gameplay/purrkin.h"
#include "gameplay/scrubber.h"
#include "tutorials/space_tutorial.h"
#include "tutorials/wash_tutorial.h"

namespace purrkin {

using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 PointerWorld() {
  engine::Camera* camera = engine::Camera::Main();
  Vector2 screen = engine::Input::PointerPosition();
  return camera ? camera->ScreenToWorld(screen) : screen;
}

bool Coin() {
  return engine::Random::GlobalValue() < 0.5f;
}

}  // namespace

void Hanger::OnCreate() {
  AvailableSlots.clear();
  for (int i = 0; i < slotCount; ++i) AvailableSlots.push_back(i);
}

void Hanger::OnUpdate() {
  Vector3 p = transform().LocalPosition();
  float x = _shakeStrength * shakeWidth * std::sin(engine::Time::GameTime() * shakeSpeed);
  transform().SetLocalPosition({x, p.y, p.z});
}

int Hanger::GetAvailableIndex(bool remove) {
  if (AvailableSlots.empty()) return -1;
  int i = engine::Random::RangeInt(0, static_cast<int>(AvailableSlots.size()));
  int slot = AvailableSlots[i];
  if (remove) AvailableSlots.erase(AvailableSlots.begin() + i);
  return slot;
}

float Hanger::GetSlotX(int slot) const {
  float x = transform().Position().x;
  return x - width / 2 + static_cast<float>(slot) * width / static_cast<float>(slotCount - 1);
}

void Hanger::Shake() {
  _shakeStrength = 1;
  engine::Ref<Hanger> self(this);
  engine::Tweens::DelayedCall(shakeDuration, [self] {
    if (self) self->_shakeStrength = 0;
  }).SetLink(this);
}

HangingPurrkin* Hanger::HangPurrkin(const std::string& templatePath) {
  // The first wave teaches washing before hanging.
  if (GameController::WaveIndex == 0 && !WashTutorial::Done) return nullptr;
  int slot = GetAvailableIndex(true);
  if (slot == -1) return nullptr;
  float x = GetSlotX(slot);
  int id = TakeLowestFreeId(UsedIds);
  engine::GameObject* object = engine::Resources::Instantiate(templatePath);
  auto* h = object ? object->Get<HangingPurrkin>() : nullptr;
  if (!h) {
    // Not a hanging template: give the slot and the id back.
    if (object) engine::GameObject::Destroy(object);
    AvailableSlots.push_back(slot);
    ReleaseId(UsedIds, id);
    return nullptr;
  }
  object->transform().SetPosition(Vector3(x, transform().Position().y, static_cast<float>(id)));
  object->transform().SetRotation(0);
  object->SetParent(&gameObject(), true);
  h->ID = id;
  h->Slot = slot;
  Purrkins.push_back(h);
  return h;
}

void HangingPurrkin::OnCreate() {
  StartTime = engine::Time::GameTime();
  _collider = gameObject().Get<engine::Collider2D>();
  _renderers = gameObject().GetAllInChildren<engine::SpriteRenderer>(true);
  for (engine::SpriteRenderer* r : _renderers) {
    r->Values().SetFloat("_Dirt", 1);
    if (const engine::Sprite* s = r->GetSprite())
      r->Values().SetVector("_AtlasPosition", {s->pixelRect.x, s->pixelRect.y, s->pixelRect.width,
                                               s->pixelRect.height});
  }
  for (engine::HingeJoint* j : _joints)
    j->transform().SetLocalRotation(j->transform().LocalRotation() +
                                    engine::Random::RangeFloat(-10, 10));
}

float HangingPurrkin::BasketParkX() const {
  float s = Coin() ? -1.0f : 1.0f;
  float basketWidth = Basket && Basket->GetSprite() ? Basket->GetSprite()->size.x : 0;
  // A basket width beyond the edge of what the camera shows now: screen pixels are not world
  // units, and the view is as wide as the window's shape makes it.
  engine::Camera* camera = engine::Camera::Main();
  float centre = camera ? camera->transform().Position().x : 320;
  float halfWidth = camera ? camera->HalfWidth() : static_cast<float>(engine::Screen::Width()) / 2;
  return centre + s * (halfWidth + basketWidth);
}

void HangingPurrkin::OnStart() {
  _jointColliders = JointColliders(_joints);
  if (radialTimer) radialTimer->SetEnabled(false);
  if (radialTimerFill) {
    radialTimerFill->SetEnabled(false);
    radialTimerFill->SetFillAmount(0);
  }
  previousMousePos = PointerWorld();
  _pointerPress = engine::Input::PointerPresses();
  if (GameController* gc = GameController::Instance.Get()) gc->DoPoof(transform().Position());
  StartRoutine(Blink());
  // The basket gets its own coin below.
  if (Coin()) MirrorFigure(gameObject(), _renderers, Basket);
  if (Basket) {
    if (Coin()) Basket->SetFlipX(!Basket->FlipX());
    Vector3 b = Basket->transform().Position();
    Basket->transform().SetPosition(Vector3(BasketParkX(), b.y, b.z));
    Basket->SetEnabled(false);
  }
}

float HangingPurrkin::Dirt() const {
  GameController* gc = GameController::Instance.Get();
  float dry = gc ? gc->PurrkinDryTime : 10;
  return 1 - engine::Mathf::Clamp01((engine::Time::GameTime() - StartTime) / dry);
}

void HangingPurrkin::OnUpdate() {
  if (Head) Head->SetSortingOrder(HeadSortOrder);
  if (Eyes) Eyes->SetSortingOrder(HeadSortOrder + 1);
  IgnoreCollisionsAmong(_jointColliders);
  // The first wave's space lesson holds drying back: the purrkin stays just hung.
  if (GameController::WaveIndex == 0 && !SpaceTutorial::Done) StartTime = engine::Time::GameTime();
  float w = Dirt();
  if (w > 0) {
    if (radialTimerFill) radialTimerFill->SetFillAmount(1 - w);
  } else {
    if (Drops && Drops->IsEmitting()) Drops->Stop();
    if (radialTimer) radialTimer->SetEnabled(false);
    if (radialTimerFill) radialTimerFill->SetEnabled(false);
  }
  float since = engine::Time::GameTime() - StartTime;
  for (engine::SpriteRenderer* r : _renderers) {
    r->Values().SetFloat("_Dirt", w);
    r->Values().SetFloat("_TimeSince", since);
  }
  if (_doingBasket) return;
  GameController* gc = GameController::Instance.Get();
  if (w <= 0 && !_shined) {
    _shined = true;
    if (gc) gc->DoShine(transform().Position());
    Vantrel::AudioManager::PlaySound(fmt::format("Sfx/chime{0}", engine::Random::RangeInt(1, 4)),
                                     1);
  }
  if (gc && gc->LOSE) return;
  Vector2 p = PointerWorld();
  // A new press starts its swipe where the finger went down: the primary pointer keeps its old
  // place while no finger is down, and a segment from there would sweep across the line.
  if (engine::Input::PointerPresses() != _pointerPress) {
    _pointerPress = engine::Input::PointerPresses();
    engine::Camera* camera = engine::Camera::Main();
    Vector2 down = engine::Input::PointerDownPosition();
    previousMousePos = camera ? camera->ScreenToWorld(down) : down;
  }
  bool stirring = gc && gc->Scrubber && gc->Scrubber->Stirring();
  if (w <= 0 && !stirring && engine::Input::PointerHeld()) {
    for (int k = 0; k < 20 && _collider; ++k) {
      float f = static_cast<float>(k) / 20;
      if (_collider->OverlapPoint(previousMousePos * f + p * (1 - f))) {
        DoBasket();
        break;
      }
    }
  }
  previousMousePos = p;
}

void HangingPurrkin::OnPointerDown(const engine::PointerEvent&) {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->LOSE) return;
  if (Dirt() <= 0) DoBasket();
}

void HangingPurrkin::DoBasket() {
  if (_doingBasket) return;
  _doingBasket = true;
  if (!Basket) {
    BasketArrived();
    return;
  }
  Basket->SetEnabled(true);
  engine::Ref<HangingPurrkin> self(this);
  SlideBasket(transform().Position().x, engine::Ease::OutBack).OnComplete([self] {
    if (self) self->BasketArrived();
  });
}

engine::Tween& HangingPurrkin::SlideBasket(float x, engine::Ease ease) {
  engine::Ref<engine::SpriteRenderer> basket(Basket);
  return engine::Tweens::To([basket] { return basket ? basket->transform().Position().x : 0.0f; },
                            [basket](float to) {
                              if (!basket) return;
                              Vector3 p = basket->transform().Position();
                              basket->transform().SetPosition(Vector3(to, p.y, p.z));
                            },
                            x, 0.5f)
      .SetEase(ease)
      .SetLink(this);
}

void HangingPurrkin::BasketArrived() {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Hanger) {
    purrkin::Hanger& line = *gc->Hanger;
    std::erase(line.Purrkins, this);
    line.AvailableSlots.push_back(Slot);
    ReleaseId(line.UsedIds, ID);
  }
  Vantrel::AudioManager::PlaySound(fmt::format("Sfx/cat{0}", engine::Random::RangeInt(1, 16)),
                                   0.7f);
  // The basket stays where it arrived while the purrkin jumps down into it and fades away.
  if (Basket) Basket->gameObject().SetParent(gameObject().Parent());
  if (auto* animator = gameObject().Get<Vantrel::AnimatorManager>())
    animator->Play("jumpdown", Vantrel::AnimatorManager::TransitionMode::DontRepeat);
  engine::Ref<HangingPurrkin> self(this);
  engine::Tweens::DelayedCall(kJumpDownTime, [self] {
    if (self) self->Leave();
  }).SetLink(this);
}

void HangingPurrkin::Leave() {
  if (!Basket) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  engine::Ref<engine::SpriteRenderer> basket(Basket);
  engine::Ref<HangingPurrkin> self(this);
  SlideBasket(BasketParkX(), engine::Ease::InBack).OnComplete([self, basket] {
    if (basket) engine::GameObject::Destroy(&basket->gameObject());
    if (self) engine::GameObject::Destroy(&self->gameObject());
  });
}

engine::Routine HangingPurrkin::Blink() {
  for (;;) {
    if (Eyes) Eyes->SetEnabled(true);
    float t = engine::Random::RangeFloat(4, 6);
    while (t > 0 && BlinkTime <= 0) {
      co_await engine::NextFrame{};
      t -= engine::Time::DeltaTime();
    }
    if (Eyes) Eyes->SetEnabled(false);
    co_await engine::WaitSeconds{0.1f};
    while (BlinkTime > 0) {
      co_await engine::NextFrame{};
      BlinkTime -= engine::Time::DeltaTime();
    }
  }
}

}  // namespace purrkin
