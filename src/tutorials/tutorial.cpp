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
  FadeTo(1, nullptr);
}

void Tutorial::Finish() {
  _finishing = true;
  engine::Ref<Tutorial> self(this);
  auto release = [self] {
    engine::Tweens::DelayedCall(kReleaseDelay, [self] {
      if (!self) return;
      self->_finishing = false;
      if (ShowingTutorial == self.Get()) ShowingTutorial.Reset();
    }).SetLink(self.Get());
  };
  // An overlay without a canvas group would otherwise hold the slot for the rest of the scene:
  // it releases after the same time, with nothing to fade.
  if (!_canvasGroup) {
    engine::Tweens::DelayedCall(kFadeDuration, release).SetLink(this);
    return;
  }
  CancelFade();
  FadeTo(0, release);
}

void Tutorial::CancelFade() {
  if (tweenId == -1) return;
  bool running = engine::Tweens::Kill(tweenId) > 0;
  tweenId = -1;
  std::function<void()> complete = std::move(_fadeComplete);
  _fadeComplete = nullptr;
  if (running && complete) complete();
}

void Tutorial::FadeTo(float alpha, std::function<void()> onComplete) {
  tweenId = engine::Tweens::NewId();
  _fadeComplete = onComplete;
  engine::Ref<Tutorial> self(this);
  int id = tweenId;
  engine::TweenAlpha(_canvasGroup, alpha, kFadeDuration)
      .SetEase(engine::Ease::Linear)
      .SetId(id)
      .OnComplete([self, id, onComplete] {
        if (self && self->tweenId == id) {
          self->tweenId = -1;
          self->_fadeComplete = nullptr;
        }
        if (onComplete) onComplete();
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
