#include "gameplay/purrkin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/get_required_component.h"
#include "core/player_settings.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "gameplay/colour_assist_marker.h"
#include "gameplay/figure.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/ignore_collisions_with_top.h"
#include "gameplay/scrubber.h"
#include "gameplay/washer.h"

namespace purrkin {

using engine::Vector3;
using engine::Mathf::Clamp01;

namespace {

// OnUpdate asks for this every frame, so the check keeps Play from being called again on a running
// system.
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

void Purrkin::OnCreate() {
  _ignore = Vantrel::GetRequiredComponent<IgnoreCollisionsWithTop>(gameObject());
  _rigidbody = Vantrel::GetRequiredComponent<engine::RigidBody2D>(gameObject());
  _renderers = ActiveRenderers(gameObject());
  _joints = gameObject().GetAllInChildren<engine::HingeJoint>(true);
  _pose = CapturePose(gameObject());
  _nonDirtRenderers.clear();
  _dirtRenderers.clear();
  // The colour assist badge is not part of the purrkin's looks: it keeps its own.
  std::erase_if(_renderers, [](engine::SpriteRenderer* r) { return IsAssistMarker(*r); });
  for (engine::SpriteRenderer* r : _renderers)
    (r->gameObject().Layer() == DirtLayer() ? _dirtRenderers : _nonDirtRenderers).push_back(r);
  _dirtLooks.assign(_dirtRenderers.size(), {});
  _looks.assign(_nonDirtRenderers.size(), {});
  _plainSprites.clear();
  _glowSprites.clear();
  for (engine::SpriteRenderer* r : _nonDirtRenderers) {
    const engine::Sprite* sprite = r->GetSprite();
    _plainSprites.push_back(sprite ? engine::Resources::Load<engine::Sprite>(sprite->name)
                                   : nullptr);
    _glowSprites.push_back(sprite && !_glowSuffix.empty()
                               ? engine::Resources::Load<engine::Sprite>(sprite->name + _glowSuffix)
                               : nullptr);
  }
  _glowing = false;
}

void Purrkin::ShowGlow(bool glow) {
  if (glow == _glowing) return;
  _glowing = glow;
  for (size_t i = 0; i < _nonDirtRenderers.size(); ++i) {
    const auto& sprite = glow ? _glowSprites[i] : _plainSprites[i];
    if (sprite) _nonDirtRenderers[i]->SetSprite(sprite);
  }
}

void Purrkin::OnStart() {
  Reset();
  // Mirroring comes after Reset and before the pose is retaken, so later resets restore the
  // mirrored figure without mirroring it again.
  if (_flip) MirrorFigure(gameObject(), _renderers, _joints);
  _flip = !_flip;
  // The pose each later fall starts from: as made, mirrored or not.
  RetakePose(_pose);
  _poseTaken = true;
}

float Purrkin::Dirt() const {
  GameController* gc = GameController::Instance.Get();
  float cleanDistance = gc ? gc->PurrkinCleanDistance : 10000;
  // Falls linearly and is not clamped: with DirtLevels 1 and a clean distance of 10000, 2500
  // travelled gives 0.75 and 12000 gives -0.2. DirtLevels above 1 starts it above 1, which callers
  // treat as an extra layer.
  return DirtLevels - DistanceTravelled / cleanDistance;
}

bool Purrkin::Landed() const {
  return _ignore && !_ignore->Active;
}

void Purrkin::Reset() {
  // Back from the pool, the limbs are as they were when it was hung; its hinges are made again
  // from the pose they find, so they find the one they were first made in. Before the first
  // start the figure is as made anyway.
  if (_poseTaken) RestorePose(_pose);
  if (_ignore) _ignore->Reset();
  ShowGlow(false);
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
  // Above level 1 only a tenth of the movement counts: 50 units add 5. The previous position is
  // updated even before landing, so the fall itself never enters the total.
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
  // Reduced motion: no flash of light and no wobble as it drops in; its mud is drawn as ever.
  const float lookSince = Vantrel::PlayerSettings::ReducedMotion() ? kCalmSince : since;
  for (size_t i = 0; i < _dirtRenderers.size(); ++i) {
    engine::SpriteRenderer* r = _dirtRenderers[i];
    if (d - 1 > 0) {
      r->SetEnabled(true);
      r->Values().SetFloat(_dirtLooks[i].dirt, "_Dirt", Clamp01(d - 1));
      r->Values().SetFloat(_dirtLooks[i].since, "_TimeSince", since);
    } else {
      r->SetEnabled(false);
    }
  }
  // GetAvailableIndex(false) would say the same, but draws a random slot every frame.
  bool lineFull = d <= 0 && gc && gc->Hanger && gc->Hanger->AvailableSlots.empty();
  for (size_t i = 0; i < _nonDirtRenderers.size(); ++i) {
    engine::ShaderValues& values = _nonDirtRenderers[i]->Values();
    LookPlaces& at = _looks[i];
    values.SetFloat(at.dirt, "_Dirt", Clamp01(d));
    values.SetFloat(at.since, "_TimeSince", lookSince);
    values.SetFloat(at.highlight, "_DoHighlight", lineFull || Clamp01(d) > 0 ? 0.0f : 1.0f);
  }
  // Only a clean purrkin the line can take glows: its parts' outlined twins stand in for them.
  ShowGlow(!lineFull && Clamp01(d) <= 0);
  Vector3 p = transform().Position();
  if (d <= 0 && p.z > -10) {
    transform().SetPosition(Vector3(p.x, p.y, p.z - 100));
    Vantrel::AudioManager::PlaySound(fmt::format("Sfx/cat{0}", engine::Random::RangeInt(1, 16)), 1);
  }
}

bool Purrkin::HangPurrkin() {
  GameController* gc = GameController::Instance.Get();
  if (!gc || !gc->Hanger) return false;
  // Nothing in the washer has changed yet, so a refusal by the line leaves the purrkin in play.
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
    // A successful hang uses up the press. When it fails, the line shakes and the same press goes
    // on to stir.
    if (HangPurrkin()) return;
    if (gc->Hanger) gc->Hanger->Shake();
    Vantrel::AudioManager::PlaySound("Sfx/bounce", 1);
  }
  if (!gc->Scrubber) return;
  gc->Scrubber->OnPointerDown(e);
  // Each pointer id is kept once, so hanging sends a single release for it.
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
}  // namespace purrkin
