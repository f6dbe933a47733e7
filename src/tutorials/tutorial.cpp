#include "tutorials/tutorial.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/ignore_collisions_with_top.h"
#include "gameplay/purrkin.h"

namespace purrkin {

namespace {

int CountLanded(bool (*test)(float dirt)) {
  GameController* gc = GameController::Instance.Get();
  return gc ? gc->CountLanded(test) : 0;
}

}  // namespace

int Tutorial::PurrkinNeedsWashCount() {
  return CountLanded([](float dirt) { return dirt > 0; });
}

int Tutorial::PurrkinNeedsCleanseCount() {
  return CountLanded([](float dirt) { return dirt > 1; });
}

int Tutorial::PurrkinNeedsTapCount() {
  return CountLanded([](float dirt) { return dirt <= 0; });
}

int Tutorial::PurrkinNeedsSwipeCount() {
  GameController* gc = GameController::Instance.Get();
  if (!gc || !gc->Hanger) return 0;
  int n = 0;
  for (const auto& h : gc->Hanger->Purrkins)
    if (h->Dirt() <= 0) ++n;
  return n;
}

std::string Tutorial::ShowingName() {
  Tutorial* t = ShowingTutorial.Get();
  return t ? t->TypeName() : std::string();
}

bool Tutorial::InWave(int wave) {
  return PlaySession::Current().Wave() == wave;
}

void Tutorial::SetHighlight(engine::ParticleSystem* system, bool on) {
  if (system) system->gameObject().SetActive(on);
}

void Tutorial::OnCreate() {
  _canvasGroup = gameObject().Get<engine::CanvasGroup>();
}

void Tutorial::OnStart() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

void Tutorial::OnUpdate() {
  if (ShowingTutorial == this) {
    if (!_finishing) ActiveUpdate();
    return;
  }
  // Asked even while another lesson shows: several lessons mark themselves done in here.
  if (ShouldActivate() && !ShowingTutorial) Activate();
}

void Tutorial::Activate() {
  ShowingTutorial = this;
  if (!_canvasGroup) return;
  CancelFade();
  FadeTo(1, false);
}

// The tweens and calls here are linked to this lesson or to its own canvas group, so they die
// with it; their actions hold a plain pointer and fit in their std::function without memory.
void Tutorial::Release() {
  engine::Tweens::DelayedCall(kReleaseDelay, [this] {
    _finishing = false;
    if (ShowingTutorial == this) ShowingTutorial.Reset();
  }).SetLink(this);
}

void Tutorial::Finish() {
  _finishing = true;
  // An overlay without a canvas group would otherwise hold the slot for the rest of the scene:
  // it releases after the same time, with nothing to fade.
  if (!_canvasGroup) {
    engine::Tweens::DelayedCall(kFadeDuration, [this] { Release(); }).SetLink(this);
    return;
  }
  CancelFade();
  FadeTo(0, true);
}

void Tutorial::CancelFade() {
  if (tweenId == -1) return;
  bool running = engine::Tweens::Kill(tweenId) > 0;
  tweenId = -1;
  bool release = _releaseAfterFade;
  _releaseAfterFade = false;
  if (running && release) Release();
}

void Tutorial::FadeTo(float alpha, bool release) {
  tweenId = engine::Tweens::NewId();
  _releaseAfterFade = release;
  int id = tweenId;
  engine::TweenAlpha(_canvasGroup, alpha, kFadeDuration)
      .SetEase(engine::Ease::Linear)
      .SetId(id)
      .OnComplete([this, id, release] {
        if (tweenId == id) {
          tweenId = -1;
          _releaseAfterFade = false;
        }
        if (release) Release();
      });
}

engine::Routine Tutorial::MarkCleanPurrkins(engine::ParticleSystem* const& particles) {
  while (true) {
    co_await engine::WaitSeconds(0.5f);
    GameController* gc = GameController::Instance.Get();
    if (ShowingTutorial != this || !gc || !particles) continue;
    for (const Purrkin* p : gc->Purrkins) {
      if (p->LidEntry() && p->LidEntry()->Active) continue;
      if (p->Dirt() <= 0) particles->EmitAt(1, p->transform().Position().xy(), p->ID);
    }
  }
}

void Tutorial::FollowMarkedPurrkins(engine::ParticleSystem* particles) {
  if (!particles || !particles->HasLiveParticles()) return;
  GameController* gc = GameController::Instance.Get();
  particles->VisitParticles([gc](engine::Particle& marker) {
    if (marker.tag < 0) return true;
    if (gc)
      for (const Purrkin* p : gc->Purrkins)
        if (p->ID == marker.tag) {
          // A dirty one with that id came in after the marked one was hung.
          if (p->Dirt() > 0) return false;
          const engine::Vector2 at = p->transform().Position().xy();
          marker.position = marker.position + (at - marker.origin);
          marker.origin = at;
          return true;
        }
    return false;
  });
}

}  // namespace purrkin
