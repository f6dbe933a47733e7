#include "gameplay/soap.h"

#include "core/audio_manager.h"
#include "engine/base/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"

namespace purrkin {

void SoapDispenser::OnPointerDown(const engine::PointerEvent&) {
  _active = true;
}

void SoapDispenser::OnPointerUp(const engine::PointerEvent&) {
  _active = false;
}

void SoapDispenser::OnUpdate() {
  // Between presses the countdown stands still, so a quick tap after a long pause pours at once
  // only when the last sud is due.
  if (!_active) return;
  if (_timeUntilNext <= 0) {
    _timeUntilNext += _interval;
    SpawnSud();
  }
  _timeUntilNext -= engine::Time::DeltaTime();
}

void SoapDispenser::SpawnSud() {
  engine::GameObject* sud = engine::Resources::Instantiate(_sudTemplate);
  if (!sud) return;
  sud->transform().SetPosition(transform().Position());
  sud->transform().SetRotation(0);
  if (auto* body = sud->Get<engine::RigidBody2D>())
    body->SetVelocity(engine::Random::GlobalInsideUnitCircle() * _randomVelocity);
  if (!_pourSound.empty()) Vantrel::AudioManager::PlaySound(_pourSound, 0.5f);
}

}  // namespace purrkin
