#include "gameplay/game_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "core/audio_manager.h"
#include "core/audio_source_fader.h"
#include "core/player_settings.h"
#include "core/scene_transitioner.h"
#include "engine/audio/audio_voice.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "gameplay/bowl_shaker.h"
#include "gameplay/hanger.h"
#include "gameplay/ignore_collisions_with_top.h"
#include "gameplay/leave_confirm.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/scrubber.h"
#include "gameplay/washer.h"
#include "music/song.h"
#include "presentation/dpi_factor.h"
#include "presentation/transform_shaker.h"

namespace purrkin {

using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Clamp01;

void StartAtWave(int wave) {
  PlaySession::Current().SetWave(wave);
  PlaySession::Current().SetPractice(false);
  engine::SceneManager::LoadScene("MainScene");
}

void GameController::OnCreate() {
  // A pause taken during a loss outlives the scene (the game-over screen keeps the time scale),
  // so every play scene starts running.
  Paused = false;
  engine::Time::SetTimeScale(1);
  Instance = this;
  LOSE = false;
}

void GameController::OnDisable() {
  engine::Application::SetCloseGuarded(false);
}

void GameController::OnDestroy() {
  engine::Application::SetCloseGuarded(false);
  if (Instance.Get() == this) Instance.Reset();
}

void GameController::OnStart() {
  engine::GameObject* bowlObject = Bowl ? &Bowl->gameObject() : &gameObject();
  int templates = static_cast<int>(_purrkinTemplates.size());
  // The whole pool is active together once before play, so that the lists a purrkin's parts go
  // into (the world's bodies, the drawn sprites, Box2D's blocks) already hold a full washer.
  std::vector<engine::GameObject*> made;
  for (int k = 0; k < kPoolPerTemplate * templates; ++k) {
    engine::GameObject* object =
        engine::Resources::Instantiate(_purrkinTemplates[k % templates], bowlObject);
    if (!object) continue;
    made.push_back(object);
    if (auto* p = object->Get<Purrkin>()) _load.AddToPool(p);
  }
  for (engine::GameObject* object : made) object->SetActive(false);
  // Hung purrkins have pools of their own: as many of each look as the line has slots.
  if (Hanger)
    for (Purrkin* p : _load.Pool())
      if (Hanger->PooledCount(p->_hangTemplate) == 0)
        Hanger->Prepare(p->_hangTemplate, Hanger->slotCount);
  StartRoutine(StartMusic());
  _waves.Begin();
}

bool GameController::WaveInProgress() const {
  return IsActiveAndEnabled() && !LOSE && !_waves.ShowingResult();
}

void GameController::AskToLeave(void (GameController::*leave)()) {
  if (!WaveInProgress() || !_leaveConfirm) {
    (this->*leave)();
    return;
  }
  engine::Ref<GameController> self(this);
  _leaveConfirm->Ask([self, leave] {
    if (self) (self.Get()->*leave)();
  });
}

// Closing the window mid-wave pauses and asks; anywhere else the window simply closes.
void GameController::GuardClose() {
  engine::Application::SetCloseGuarded(WaveInProgress());
  int closes = engine::Application::CloseRequests();
  if (closes == _closesSeen) return;
  _closesSeen = closes;
  if (!Paused) Pause();
  // Over a question already up (before a restart, say), closing is what the player wants now.
  if (_leaveConfirm) _leaveConfirm->Ask([] { engine::Application::Quit(); });
}

engine::Routine GameController::StartMusic() {
  for (int i = 0; i < 4; ++i) co_await engine::WaitEndOfFrame{};
  for (engine::AudioVoice* voice : audioSources) {
    if (!voice) continue;
    voice->SetLoop(true);
    voice->Play();
  }
  // A stroke of the same physical length cleans as much on every phone.
  DpiFactor = Vantrel::ComputeDpiFactor(AutomaticLetterboxer);
  PurrkinCleanDistance /= DpiFactor;
}

void GameController::SetSceneParts(const SceneParts& parts) {
  PoofParticles = parts.poof;
  TrashParticles = parts.trash;
  ShineParticles = parts.shine;
  SplashParticles = parts.splash;
  AutomaticLetterboxer = parts.letterboxer;
  // Bursts come from many places at once (every hang, collection and shine); their emitters
  // hold all they may ever show from the start, so a burst never grows them in play.
  for (engine::ParticleSystem* burst : {PoofParticles, TrashParticles, ShineParticles})
    if (burst) burst->Reserve(burst->Main().maxParticles);
}

void GameController::SetPurrkinSpawn(engine::Vector3 position, std::vector<std::string> templates) {
  _waves.SetSpawnPosition(position);
  _purrkinTemplates = std::move(templates);
}

void GameController::SetUiParts(const UiParts& parts) {
  _waves.SetBanner(parts.darken, parts.towel, parts.towelText, parts.cleared);
  _waves.SetResultCard(parts.resultCard);
  PauseMenu = parts.pauseMenu;
  _leaveConfirm = parts.leaveConfirm;
}

void GameController::FadeMusic() {
  for (Vantrel::Song* song : engine::World::Current().FindObjectsOfType<Vantrel::Song>()) {
    song->SetEnabled(false);
    if (auto* voice = song->gameObject().Get<engine::AudioVoice>())
      Vantrel::AudioSourceFader::Fade(voice, 0, 1, nullptr);
  }
}

void GameController::Burst(engine::ParticleSystem* emitter, Vector3 position) {
  if (emitter)
    emitter->EmitAt(Vantrel::PlayerSettings::ReducedMotion() ? kCalmBurst : kBurst, position.xy());
}

void GameController::DoPoof(Vector3 position) {
  Burst(PoofParticles, position);
}
void GameController::DoTrash(Vector3 position) {
  Burst(TrashParticles, position);
}
void GameController::DoShine(Vector3 position) {
  Burst(ShineParticles, position);
}

Vector2 GameController::WasherCenter() const {
  return Washer ? Washer->transform().Position().xy() : Vector2{};
}

float GameController::EffectiveCurrent() const {
  if (!Scrubber) return 0;
  return Clamp01(std::fabs(Scrubber->CurrentCurrent) / kCurrentForFullStrength);
}

void GameController::LimitToWasher(engine::RigidBody2D* body) {
  GameController* gc = Instance.Get();
  if (!body || !gc || !gc->Washer) return;
  float limit = gc->Washer->Radius - kWasherMargin;
  Vector2 center = gc->WasherCenter();
  Vector2 o = body->Position() - center;
  if (o.SqrLength() > limit * limit) {
    body->SetPosition(center + o.Normalized() * limit);
    body->SetVelocity({0, 0});
  }
}

void GameController::OnFixedUpdate() {
  // The detergent half of the step comes before the push.
  _boosts.Step(engine::Time::FixedDeltaTime(), EffectiveCurrent(), PurrkinCleanDistance, _load);
  // The push turns the load clockwise whatever the scrubber does.
  Vector2 center = WasherCenter();
  for (Purrkin* p : _load.Purrkins()) {
    if (!p->Landed() || !p->Body()) continue;
    Vector2 o = center - p->Body()->Position();
    if (o.SqrLength() < 1e-12f) o = {0, 1};
    Vector2 dir = o.Perpendicular().Normalized();
    p->Body()->AddForce(dir * WashForce);
  }
}

void GameController::OnUpdate() {
  _waves.KeepBannerHidden();
  GuardClose();
  if (_load.UpdateCrowding()) engine::Application::Vibrate(kWarningBuzzMs);
  if (_load.Overflowing()) StartRoutine(DoLose());
}

engine::Routine GameController::DoLose() {
  LOSE = true;
  SetEnabled(false);
  int noCollide = engine::Layers::NameToLayer("NoCollide");
  for (Purrkin* p : _load.Purrkins()) {
    if (p->LidEntry()) {
      p->LidEntry()->SetEnabled(false);
      p->LidEntry()->Active = false;
    }
    if (auto* c = p->gameObject().Get<engine::Collider2D>()) c->SetTrigger(false);
    SetLayerRecurse(&p->gameObject(), noCollide);
  }
  Vantrel::AudioManager::PlaySound("Sfx/gameover", 1);
  for (int i = 0; i < 7; ++i) {
    int n = engine::Random::RangeInt(1, 16);
    float delay = engine::Random::RangeFloat(0, 0.75f);
    engine::Tweens::DelayedCall(
        delay, [n] { Vantrel::AudioManager::PlaySound(fmt::format("Sfx/cat{0}", n), 1); });
  }
  if (SplashParticles) SplashParticles->Play();
  // Reduced motion keeps the washer still; the splash and the sounds tell of the loss.
  if (LoseShake && !Vantrel::PlayerSettings::ReducedMotion())
    Vantrel::TransformShaker::Shake(kLoseShakeAmount, kLoseShakeDuration, LoseShake->transform());
  co_await engine::WaitRealSeconds{3};
  FadeMusic();
  Vantrel::SceneTransitioner::Transition("GameoverScene", 1, true);
}

void GameController::SetLayerRecurse(engine::GameObject* object, int layer) {
  if (!object) return;
  object->SetLayer(layer);
  for (engine::GameObject* child : object->Children()) SetLayerRecurse(child, layer);
}

void GameController::Pause() {
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  engine::Time::SetTimeScale(0);
  Paused = true;
  if (PauseMenu) PauseMenu->SetActive(true);
}

void GameController::Resume() {
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  engine::Time::SetTimeScale(1);
  Paused = false;
  if (PauseMenu) PauseMenu->SetActive(false);
}

void GameController::RestartWave() {
  LeaveFor("MainScene");
}

void GameController::ToLevelSelect() {
  LeaveFor("LevelScene");
}

void GameController::Quit() {
  LeaveFor("MenuScene");
}

void GameController::HowToPlay() {
  PlaySession::Current().StartPractice();
  LeaveFor("MainScene");
}

void GameController::LeaveFor(const char* scene) {
  for (engine::Button* b : engine::World::Current().FindObjectsOfType<engine::Button>())
    if (b->Interactable()) b->SetEnabled(false);
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  // The transition fades only the sound manager's voice; the play music is the scene's layers.
  FadeMusic();
  Vantrel::SceneTransitioner::Transition(scene, 1, true);
  SetEnabled(false);
}

}  // namespace purrkin
