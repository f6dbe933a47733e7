#include "gameplay/purrkin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/get_required_component.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/scrubber.h"
#include "gameplay/washer.h"

namespace purrkin {

using engine::Vector3;
using engine::Mathf::Clamp01;

namespace {

// The renderers of an object and its children whose own objects are active, in hierarchy order.
// Their own flag, not the hierarchy's: a template may be made under an inactive parent.
std::vector<engine::SpriteRenderer*> ActiveRenderers(engine::GameObject& object) {
  std::vector<engine::SpriteRenderer*> result;
  for (engine::SpriteRenderer* r : object.GetAllInChildren<engine::SpriteRenderer>(true))
    if (r->gameObject().ActiveSelf()) result.push_back(r);
  return result;
}

int DirtLayer() {
  static const int layer = engine::Layers::NameToLayer("Dirt");
  return layer;
}

void StartUnlessPlaying(engine::ParticleSystem* ps) {
  if (ps && !ps->IsPlaying()) ps->Play();
}

void StopIfPlaying(engine::ParticleSystem* ps) {
  if (ps && ps->IsPlaying()) ps->Stop();
}

float Distance3(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void IgnoreCollisionsWithTop::OnCreate() {
  _colliders.clear();
  for (engine::Collider2D* c : gameObject().GetAllInChildren<engine::Collider2D>(true))
    if (c->Enabled()) _colliders.emplace_back(c);
  Reset();
}

void IgnoreCollisionsWithTop::Reset() {
  Active = true;
  for (auto& c : _colliders)
    if (c) c->SetTrigger(true);
}

void IgnoreCollisionsWithTop::OnTriggerEnter(engine::Collider2D& other) {
  if (!Active || !other.gameObject().Get<WasherBottom>()) return;
  for (auto& c : _colliders)
    if (c) c->SetTrigger(false);
  Active = false;
}

void OnlyEnter::OnFixedUpdate() {
  if (gameObject().Layer() == engine::Layers::kDefault)
    GameController::LimitToWasher(gameObject().Get<engine::RigidBody2D>());
}

void OnlyEnter::OnTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().Get<Scrubber>()) gameObject().SetLayer(engine::Layers::kDefault);
}

void DirtColorSetter::OnCreate() {
  _renderers = ActiveRenderers(gameObject());
  for (int i = static_cast<int>(_renderers.size()) - 1; i >= 0; --i)
    if (_renderers[i]->gameObject().Layer() == DirtLayer())
      _renderers.erase(_renderers.begin() + i);
}

void DirtColorSetter::OnStart() {
  for (engine::SpriteRenderer* r : _renderers) r->Values().SetColor("_DirtColor", DirtColor);
}

void MirrorFigure(engine::GameObject& root, const std::vector<engine::SpriteRenderer*>& renderers,
                  const engine::SpriteRenderer* keep) {
  for (engine::SpriteRenderer* r : renderers) {
    if (r == keep) continue;
    r->SetFlipX(!r->FlipX());
    if (&r->gameObject() == &root) continue;
    Vector3 p = r->transform().LocalPosition();
    r->transform().SetLocalPosition({-p.x, p.y, p.z});
  }
  for (engine::HingeJoint* j : root.GetAllInChildren<engine::HingeJoint>(true)) {
    engine::Vector2 a = j->ConnectedAnchor();
    j->SetConnectedAnchor({-a.x, a.y});
    engine::Vector2 own = j->Anchor();
    j->SetAnchor({-own.x, own.y});
  }
}

std::vector<engine::Collider2D*> JointColliders(const std::vector<engine::HingeJoint*>& joints) {
  std::vector<engine::Collider2D*> colliders;
  colliders.reserve(joints.size());
  for (engine::HingeJoint* j : joints)
    colliders.push_back(j->gameObject().Get<engine::Collider2D>());
  return colliders;
}

void IgnoreCollisionsAmong(const std::vector<engine::Collider2D*>& colliders) {
  for (size_t i = 0; i < colliders.size(); ++i)
    for (size_t k = i + 1; k < colliders.size(); ++k)
      if (colliders[i] && colliders[k] &&
          !engine::Physics::GetIgnoreCollision(colliders[i], colliders[k]))
        engine::Physics::IgnoreCollision(colliders[i], colliders[k]);
}

void PurrkinRagdoll::OnStart() {
  _limbColliders = JointColliders(_joints);
}

void PurrkinRagdoll::OnUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  static const int limb = engine::Layers::NameToLayer("Limb");
  static const int colliding = engine::Layers::NameToLayer("CollidingLimb");
  bool crowded = gc->Purrkins.size() > 10;
  for (size_t i = 0; i < _limbColliders.size(); ++i) {
    if (engine::Collider2D* collider = _limbColliders[i]) collider->SetEnabled(!crowded);
    _joints[i]->gameObject().SetLayer(crowded ? limb : colliding);
  }
  if (!crowded) IgnoreCollisionsAmong(_limbColliders);
}

void Purrkin::OnCreate() {
  _ignore = Vantrel::GetRequiredComponent<IgnoreCollisionsWithTop>(gameObject());
  _rigidbody = Vantrel::GetRequiredComponent<engine::RigidBody2D>(gameObject());
  _renderers = ActiveRenderers(gameObject());
  _nonDirtRenderers.clear();
  _dirtRenderers.clear();
  for (engine::SpriteRenderer* r : _renderers)
    (r->gameObject().Layer() == DirtLayer() ? _dirtRenderers : _nonDirtRenderers).push_back(r);
}

void Purrkin::OnStart() {
  Reset();
  if (_flip) MirrorFigure(gameObject(), _renderers);
  _flip = !_flip;
}

float Purrkin::Dirt() const {
  GameController* gc = GameController::Instance.Get();
  float cleanDistance = gc ? gc->PurrkinCleanDistance : 10000;
  return DirtLevels - DistanceTravelled / cleanDistance;
}

bool Purrkin::Landed() const {
  return _ignore && !_ignore->Active;
}

void Purrkin::Reset() {
  if (_ignore) _ignore->Reset();
  CleanParticlesPlayTimer = 0;
  _prevPosition = transform().Position();
  InitTime = engine::Time::GameTime();
  DistanceTravelled = 0;
  float d = Dirt();
  for (engine::SpriteRenderer* r : _renderers) r->Values().SetFloat("_Dirt", d);
}

void Purrkin::OnFixedUpdate() {
  GameController* gc = GameController::Instance.Get();
  bool lost = gc && gc->LOSE;
  if (_ignore && !_ignore->Active && !lost) GameController::LimitToWasher(_rigidbody);
  if (lost) return;
  Vector3 now = transform().Position();
  float m = Distance3(now, _prevPosition);
  float d = Dirt();
  if (_ignore && !_ignore->Active) DistanceTravelled += d > 1 ? m * 0.1f : m;
  _prevPosition = now;
}

void Purrkin::OnUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->LOSE && !_hasLost) {
    _hasLost = true;
    for (engine::SpriteRenderer* r : _renderers) r->SetSortingOrder(r->SortingOrder() + 110);
  }
  CleanParticlesPlayTimer -= engine::Time::DeltaTime();
  if (CleanParticlesPlayTimer > 0)
    StartUnlessPlaying(CleanParticles);
  else
    StopIfPlaying(CleanParticles);
  float d = Dirt();
  if (d > 1)
    StartUnlessPlaying(StinkParticles);
  else
    StopIfPlaying(StinkParticles);
  if (d <= 0) StartUnlessPlaying(SparkleParticles);
  float since = engine::Time::GameTime() - InitTime;
  for (engine::SpriteRenderer* r : _dirtRenderers) {
    if (d - 1 > 0) {
      r->SetEnabled(true);
      r->Values().SetFloat("_Dirt", Clamp01(d - 1));
      r->Values().SetFloat("_TimeSince", since);
    } else {
      r->SetEnabled(false);
    }
  }
  // GetAvailableIndex(false) would say the same, but draws a random slot every frame.
  bool lineFull = d <= 0 && gc && gc->Hanger && gc->Hanger->AvailableSlots.empty();
  for (engine::SpriteRenderer* r : _nonDirtRenderers) {
    r->Values().SetFloat("_Dirt", Clamp01(d));
    r->Values().SetFloat("_TimeSince", since);
    // Only a clean purrkin glows; the others are drawn without the glow's cost.
    r->Values().SetFloat("_DoHighlight", lineFull || Clamp01(d) > 0 ? 0.0f : 1.0f);
  }
  Vector3 p = transform().Position();
  if (d <= 0 && p.z > -10) {
    transform().SetPosition(Vector3(p.x, p.y, p.z - 100));
    Vantrel::AudioManager::PlaySound(fmt::format("Sfx/cat{0}", engine::Random::RangeInt(1, 16)), 1);
  }
}

bool Purrkin::HangPurrkin() {
  GameController* gc = GameController::Instance.Get();
  if (!gc || !gc->Hanger) return false;
  if (!gc->Hanger->HangPurrkin(_hangTemplate)) return false;
  Vantrel::AudioManager::PlaySound(fmt::format("Sfx/wood{0}", engine::Random::RangeInt(1, 4)), 1);
  gc->DoPoof(transform().Position());
  if (gc->Scrubber)
    for (int id : _stirPointers) gc->Scrubber->OnPointerUp({id, {}});
  _stirPointers.clear();
  std::erase(gc->Purrkins, this);
  ReleaseId(gc->UsedIds, ID);
  gameObject().SetActive(false);
  gc->PurrkinPool.push_back(this);
  return true;
}

void Purrkin::OnPointerDown(const engine::PointerEvent& e) {
  GameController* gc = GameController::Instance.Get();
  if (!gc || gc->LOSE) return;
  // Only a clean purrkin may go on the line. A dirty one can be under the finger outside the
  // touch surface (dropping in above the bowl), and a press there stirs as the surface would.
  if (Dirt() <= 0) {
    if (HangPurrkin()) return;
    if (gc->Hanger) gc->Hanger->Shake();
    Vantrel::AudioManager::PlaySound("Sfx/bounce", 1);
  }
  if (!gc->Scrubber) return;
  gc->Scrubber->OnPointerDown(e);
  if (std::find(_stirPointers.begin(), _stirPointers.end(), e.pointerId) == _stirPointers.end())
    _stirPointers.push_back(e.pointerId);
}

void Purrkin::OnPointerUp(const engine::PointerEvent& e) {
  std::erase(_stirPointers, e.pointerId);
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Scrubber) gc->Scrubber->OnPointerUp(e);
}

void Purrkin::OnDrag(const engine::PointerEvent& e) {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Scrubber) gc->Scrubber->OnDrag(e);
}

Purrkin* PurrkinForwarder::Find() {
  return gameObject().GetInParent<Purrkin>();
}

void PurrkinForwarder::OnPointerDown(const engine::PointerEvent& e) {
  if (Purrkin* p = Find()) p->OnPointerDown(e);
}

void PurrkinForwarder::OnPointerUp(const engine::PointerEvent& e) {
  if (Purrkin* p = Find()) p->OnPointerUp(e);
}

void PurrkinForwarder::OnDrag(const engine::PointerEvent& e) {
  if (Purrkin* p = Find()) p->OnDrag(e);
}

}  // namespace purrkin
