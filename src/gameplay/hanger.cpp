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
#include "gameplay/colour_assist_marker.h"
#include "gameplay/figure.h"
#include "gameplay/game_controller.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/scrubber.h"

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
  AvailableSlots.reserve(static_cast<size_t>(std::max(slotCount, 0)));
  for (int i = 0; i < slotCount; ++i) AvailableSlots.push_back(i);
  Purrkins.reserve(AvailableSlots.capacity());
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
  const PlaySession& session = PlaySession::Current();
  if (session.Wave() == 0 && !session.LessonDone(LessonId::Wash)) {
    ++WashHoldRefusals;
    return nullptr;
  }
  int slot = GetAvailableIndex(true);
  if (slot == -1) return nullptr;
  float x = GetSlotX(slot);
  int id = TakeLowestFreeId(UsedIds);
  int pool = PoolIndex(templatePath);
  if (pool < 0) {
    _pools.push_back({templatePath, {}});
    pool = static_cast<int>(_pools.size()) - 1;
  }
  std::vector<HangingPurrkin*>& idle = _pools[static_cast<size_t>(pool)].idle;
  HangingPurrkin* h = nullptr;
  if (!idle.empty()) {
    h = idle.back();
    idle.pop_back();
  } else if ((h = Make(pool))) {
    h->gameObject().SetParent(_parked, false);
  }
  if (!h) {
    // Not a hanging template: give the slot and the id back.
    AvailableSlots.push_back(slot);
    ReleaseId(UsedIds, id);
    return nullptr;
  }
  h->BeginHang();
  engine::Application::Vibrate(kHangBuzzMs);
  engine::GameObject* object = &h->gameObject();
  object->transform().SetPosition(Vector3(x, transform().Position().y, static_cast<float>(id)));
  object->transform().SetRotation(0);
  // Onto the line: its bodies and joints are made here, in the pose BeginHang gave it.
  object->SetParent(&gameObject(), true);
  h->ID = id;
  h->Slot = slot;
  Purrkins.push_back(h);
  return h;
}

void Hanger::Prepare(const std::string& templatePath, int count) {
  int pool = PoolIndex(templatePath);
  if (pool < 0) {
    _pools.push_back({templatePath, {}});
    pool = static_cast<int>(_pools.size()) - 1;
  }
  std::vector<HangingPurrkin*>& idle = _pools[static_cast<size_t>(pool)].idle;
  // Room for every one of them back in the pool at once, and for a few made later.
  idle.reserve(static_cast<size_t>(std::max(count, 0)) * 2);
  // All on the line at once, then all parked: the lists their parts go into (the world's
  // bodies, the line's children, the drawn sprites) take the size of a full line now, not in play.
  size_t first = idle.size();
  while (static_cast<int>(idle.size()) < count) {
    HangingPurrkin* h = Make(pool);
    if (!h) break;
    idle.push_back(h);
  }
  for (size_t i = first; i < idle.size(); ++i) idle[i]->gameObject().SetParent(_parked, false);
}

int Hanger::PooledCount(const std::string& templatePath) const {
  int pool = PoolIndex(templatePath);
  return pool < 0 ? 0 : static_cast<int>(_pools[static_cast<size_t>(pool)].idle.size());
}

int Hanger::PoolIndex(const std::string& templatePath) const {
  for (size_t i = 0; i < _pools.size(); ++i)
    if (_pools[i].templatePath == templatePath) return static_cast<int>(i);
  return -1;
}

HangingPurrkin* Hanger::Make(int pool) {
  if (!_parked) {
    _parked = engine::GameObject::Create("PooledHangingPurrkins", &gameObject());
    _parked->SetActive(false);
  }
  engine::GameObject* object =
      engine::Resources::Instantiate(_pools[static_cast<size_t>(pool)].templatePath, &gameObject());
  auto* h = object ? object->Get<HangingPurrkin>() : nullptr;
  if (!h) {
    if (object) engine::GameObject::Destroy(object);
    return nullptr;
  }
  h->_pool = pool;
  return h;
}

void Hanger::Park(HangingPurrkin& h) {
  engine::GameObject& object = h.gameObject();
  // Inactive under the holder: its bodies, joints, routines and drops stop until the next hang.
  object.SetParent(_parked, false);
  if (h.Basket && h.Basket->gameObject().Parent() != &object)
    h.Basket->gameObject().SetParent(&object, false);
  if (h._pool >= 0 && h._pool < static_cast<int>(_pools.size()))
    _pools[static_cast<size_t>(h._pool)].idle.push_back(&h);
}

void HangingPurrkin::OnCreate() {
  StartTime = engine::Time::GameTime();
  _collider = gameObject().Get<engine::Collider2D>();
  _renderers = gameObject().GetAllInChildren<engine::SpriteRenderer>(true);
  // The colour assist badge is not part of the figure's looks: it keeps its own.
  std::erase_if(_renderers, [](engine::SpriteRenderer* r) { return IsAssistMarker(*r); });
  _jointColliders = JointColliders(_joints);
  // Made now, with the pool, rather than on its first frame on the line.
  IgnoreCollisionsAmong(_jointColliders);
  for (engine::SpriteRenderer* r : _renderers) {
    r->Values().SetFloat("_Dirt", 1);
    if (const engine::Sprite* s = r->GetSprite())
      r->Values().SetVector("_AtlasPosition", {s->pixelRect.x, s->pixelRect.y, s->pixelRect.width,
                                               s->pixelRect.height});
    _looks.push_back({r, r->FlipX(), r->Enabled(), r->Alpha()});
  }
  _pose = CapturePose(gameObject());
  for (engine::HingeJoint* j : _joints) _anchors.push_back({j, j->Anchor(), j->ConnectedAnchor()});
}

// Each hang starts from the template as it was made: a purrkin back from the pool has swung,
// been mirrored and faded into its basket.
void HangingPurrkin::BeginHang() {
  RestorePose(_pose);
  for (const Look& look : _looks) {
    look.renderer->SetFlipX(look.flipX);
    look.renderer->SetEnabled(look.enabled);
    look.renderer->SetAlpha(look.alpha);
    look.renderer->Values().SetFloat("_Dirt", 1);
  }
  for (const Anchors& a : _anchors) {
    a.joint->SetAnchor(a.anchor);
    a.joint->SetConnectedAnchor(a.connected);
  }
  StartTime = engine::Time::GameTime();
  BlinkTime = 0;
  _doingBasket = false;
  _shined = false;
  for (engine::HingeJoint* j : _joints)
    j->transform().SetLocalRotation(j->transform().LocalRotation() +
                                    engine::Random::RangeFloat(-10, 10));
  // Out of the jump into the basket now: a tap hangs it in the middle of a frame, and its
  // animator would show the jump's end once more before the driver below has started again.
  if (auto* animator = gameObject().Get<Vantrel::AnimatorManager>())
    animator->Play(animator->_initialState, Vantrel::AnimatorManager::Transition::Reset);
  // Its first frame on the line runs as a new one's does, the animator's included.
  gameObject().VisitSubtree<engine::Component>(true, [](engine::Component* c) { c->StartAgain(); });
}

bool HangingPurrkin::OnLine() const {
  return gameObject().ActiveInHierarchy();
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
  if (radialTimer) radialTimer->SetEnabled(false);
  if (radialTimerFill) {
    radialTimerFill->SetEnabled(false);
    radialTimerFill->SetFillAmount(0);
  }
  previousMousePos = PointerWorld();
  _pointerPress = engine::Input::PointerPresses();
  if (GameController* gc = GameController::Instance.Get()) gc->DoPoof(transform().Position());
  OpenEyes();
  // The basket gets its own coin below.
  if (Coin()) MirrorFigure(gameObject(), _renderers, _joints, Basket);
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
  Blink(engine::Time::DeltaTime());
  if (Head) Head->SetSortingOrder(HeadSortOrder);
  if (Eyes) Eyes->SetSortingOrder(HeadSortOrder + 1);
  IgnoreCollisionsAmong(_jointColliders);
  // The first wave's space lesson holds drying back: the purrkin stays just hung.
  const PlaySession& session = PlaySession::Current();
  if (session.Wave() == 0 && !session.LessonDone(LessonId::Space))
    StartTime = engine::Time::GameTime();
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
  engine::Application::Vibrate(kCollectBuzzMs);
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
    GoBack();
    return;
  }
  engine::Ref<HangingPurrkin> self(this);
  SlideBasket(BasketParkX(), engine::Ease::InBack).OnComplete([self] {
    if (self) self->GoBack();
  });
}

// Back to the line's pool with its basket, or gone when there is no line to keep it.
void HangingPurrkin::GoBack() {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Hanger && _pool >= 0) {
    gc->Hanger->Park(*this);
    return;
  }
  if (Basket && Basket->gameObject().Parent() != &gameObject())
    engine::GameObject::Destroy(&Basket->gameObject());
  engine::GameObject::Destroy(&gameObject());
}

// Eyes open for four to six seconds, then shut for a tenth of a second and for as long as
// BlinkTime holds them shut. Kept by the frame rather than by a routine, so that a hang makes
// no routine.
void HangingPurrkin::OpenEyes() {
  if (Eyes) Eyes->SetEnabled(true);
  _eyesOpen = true;
  _blinkLeft = engine::Random::RangeFloat(4, 6);
}

void HangingPurrkin::Blink(float dt) {
  if (_eyesOpen) {
    _blinkLeft -= dt;
    if (_blinkLeft > 0 && BlinkTime <= 0) return;
    if (Eyes) Eyes->SetEnabled(false);
    _eyesOpen = false;
    _blinkLeft = 0.1f;
  } else if (_blinkLeft > 0) {
    _blinkLeft -= dt;
  } else if (BlinkTime > 0) {
    BlinkTime -= dt;
  } else {
    OpenEyes();
  }
}

}  // namespace purrkin
