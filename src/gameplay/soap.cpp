#include "gameplay/soap.h"

#include "core/audio_manager.h"
#include "engine/base/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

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
  SoapSud* sud = nullptr;
  while (!_spare.empty() && !sud) {
    sud = _spare.back().Get();
    _spare.pop_back();
  }
  engine::GameObject* object = nullptr;
  if (sud) {
    // Back as the template makes it: at its origin, on its pouring layer, still; its body and
    // collider are made again as it wakes, as a new sud's are.
    object = &sud->gameObject();
    engine::World::Current().RunAsNew(*object);
    object->transform().SetLocalPosition({0, 0, 0});
    object->transform().SetLocalRotation(0);
    object->SetLayer(sud->_pourLayer);
    object->SetActive(true);
  } else {
    object = engine::Resources::Instantiate(_sudTemplate);
    if (!object) return;
    sud = object->Get<SoapSud>();
  }
  if (sud) {
    sud->_dispenser = this;
    sud->_endsAt = engine::Time::GameTimeDouble() + static_cast<double>(sud->_lifetime);
  }
  object->transform().SetPosition(transform().Position());
  object->transform().SetRotation(0);
  if (auto* body = object->Get<engine::RigidBody2D>())
    body->SetVelocity(engine::Random::GlobalInsideUnitCircle() * _randomVelocity);
  if (!_pourSound.empty()) Vantrel::AudioManager::PlaySound(_pourSound, 0.5f);
}

void SoapDispenser::TakeBack(SoapSud& sud) {
  sud.gameObject().SetActive(false);
  _spare.emplace_back(&sud);
}

// One made from the template without a dispenser lives its time from its start.
void SoapSud::OnStart() {
  if (_endsAt == 0) _endsAt = engine::Time::GameTimeDouble() + static_cast<double>(_lifetime);
}

void SoapSud::OnLateUpdate() {
  if (engine::Time::GameTimeDouble() < _endsAt) return;
  if (SoapDispenser* dispenser = _dispenser.Get())
    dispenser->TakeBack(*this);
  else
    engine::GameObject::Destroy(&gameObject());
}

}  // namespace purrkin
