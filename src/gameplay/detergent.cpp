/*
 * Runs the detergent buttons and the blobs they pour. A button reads the GameController's cooldown
 * timers in every update to choose between its ready and its greyed look, and a press goes back to
 * the controller, which starts the boost and has a dispenser pour. The dispenser takes blobs from
 * the front of its pool and places and resets them before switching them on. A blob first falls as
 * a physics body, is then steered by hand around the washer's centre, and at last fades and puts
 * itself back at the end of the pool.
 */
#include "gameplay/detergent.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/get_required_component.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "engine/ui/ui_tweens.h"
#include "gameplay/game_controller.h"
#include "gameplay/ignore_collisions_with_top.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/scrubber.h"
#include "gameplay/washer.h"

namespace purrkin {

using engine::Vector2;
using engine::Vector3;

namespace {

void Show(engine::UiImage* image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}

// While a swirl lesson runs, its boost holds and its blobs stay in the water.
bool SwirlLessonRunning() {
  const PlaySession& session = PlaySession::Current();
  // Waves count from 0, so waves 2 and 6 are the ones the banner calls Wave 3 and Wave 7.
  int wave = session.Wave();
  return (wave == 2 && !session.LessonDone(LessonId::DetergentSwirl)) ||
         (wave == 6 && !session.LessonDone(LessonId::Detergent2Swirl));
}

}  // namespace

// Detergent 1 opens in wave 2 once at least three landed purrkins carry dirt. That count can fall
// again as they are washed, so this can turn back to false; the button remembers in _tweened that
// it has already slid in.
bool DetergentButton::Unlocked() const {
  const PlaySession& session = PlaySession::Current();
  int wave = session.Wave();
  GameController* gc = GameController::Instance.Get();
  switch (index) {
    case 0:
      return wave > 2 ||
             (wave == 2 && gc && gc->CountLanded([](float dirt) { return dirt > 0; }) > 2);
    case 1:
      return wave > 6 || (wave == 6 && session.LessonDone(LessonId::Stinky));
    default:
      return false;
  }
}

float DetergentButton::CooldownRemaining() const {
  GameController* gc = GameController::Instance.Get();
  if (!gc) return 0;
  if (index == 0) return gc->Detergent1CooldownTimer;
  if (index == 1) return gc->Detergent2CooldownTimer;
  return 0;
}

float DetergentButton::Cooldown() const {
  GameController* gc = GameController::Instance.Get();
  if (!gc) return 0;
  if (index == 0) return gc->Detergent1Cooldown;
  if (index == 1) return gc->Detergent2Cooldown;
  return 0;
}

// _tweened turns true when the slide starts, not when it ends, so the height is compared as well;
// a button still on its way is not in place.
bool DetergentButton::InPlace() const {
  auto* ui = gameObject().Get<engine::UiTransform>();
  return _tweened && ui && ui->AnchoredY() == startY;
}

void DetergentButton::OnClick() {
  DoIt();
}

void DetergentButton::DoIt() {
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  if (index == 0) gc->DoDetergent1();
  if (index == 1) gc->DoDetergent2();
}

void DetergentButton::OnStart() {
  if (Button) _clickListener = Button->onClick.AddListener([this] { OnClick(); });
  auto* ui = gameObject().Get<engine::UiTransform>();
  // Has to be read before the button is parked below, as the slide-in and InPlace both go by this
  // resting height.
  startY = ui ? ui->AnchoredY() : 0;
  if (Unlocked())
    _tweened = true;
  else if (ui)
    ui->SetAnchoredY(startY - kParkedDrop);
}

void DetergentButton::OnDestroy() {
  if (Button && _clickListener >= 0) Button->onClick.RemoveListener(_clickListener);
  _clickListener = -1;
}

void DetergentButton::OnUpdate() {
  GameController* gc = GameController::Instance.Get();
  // After a loss the button only stops taking presses; returning here leaves its images as they
  // last were.
  if (gc && gc->LOSE) {
    if (Button) Button->SetInteractable(false);
    return;
  }
  if (Unlocked() && !_tweened) {
    if (auto* ui = gameObject().Get<engine::UiTransform>())
      engine::TweenAnchoredY(ui, startY, kSlideInSeconds).SetEase(engine::Ease::Linear);
    _tweened = true;
  }
  float r = CooldownRemaining();
  const PlaySession& session = PlaySession::Current();
  // In wave 6, detergent 1 stays grey even with no cooldown left until the detergent 2 swirl
  // lesson is done.
  bool heldGrey =
      session.Wave() == 6 && !session.LessonDone(LessonId::Detergent2Swirl) && index == 0;
  float now = engine::Time::GameTime();
  if (!heldGrey && r <= 0) {
    Show(GrayImage, false);
    Show(ShadowImage, false);
    if (Button) Button->SetInteractable(true);
    Show(GlowImage, true);
    // Armed only while a cooldown runs, so the sound and particle come once at its end, and not at
    // scene start or when the lesson hold is lifted.
    if (_shouldEmit) {
      _startTime = now;
      EmitReadyParticle();
      _shouldEmit = false;
    }
    // The glow swings between 0 and 0.5: it is 0 at _startTime, 0.5 about 0.39 seconds later (8t =
    // pi) and 0 again after about 0.79.
    if (GlowImage) GlowImage->SetAlpha(0.25f - 0.25f * std::cos(8 * (now - _startTime)));
  } else {
    Show(GrayImage, true);
    Show(ShadowImage, true);
    float cooldown = Cooldown();
    // The fill is the share of the cooldown left: 12 of 30 seconds gives 0.4. A cooldown of 0
    // gives an empty fill rather than a division by zero.
    if (GrayImage) GrayImage->SetFillAmount(cooldown > 0 ? std::max(r, 0.0f) / cooldown : 0);
    if (Button) Button->SetInteractable(false);
    Show(GlowImage, false);
    _shouldEmit = !heldGrey && r > 0;
  }
}

void DetergentButton::EmitReadyParticle() {
  Vantrel::AudioManager::PlaySound("Sfx/ready", 0.8f);
  if (!System) return;
  // The emitter is a world object; the burst starts from where the button shows on screen.
  auto* ui = gameObject().Get<engine::UiTransform>();
  engine::Camera* camera = engine::Camera::Main();
  if (ui && camera)
    System->EmitAt(1, camera->ScreenToWorld(ui->ScreenRect().Center()));
  else
    System->Emit(1);
}

void DetergentDispenser::OnStart() {
  FillPool();
}

void DetergentDispenser::FillPool() {
  // Both OnStart and the first Dispense come here, in either order; the flag keeps the pool from
  // being filled twice.
  if (_filled) return;
  _filled = true;
  int n = static_cast<int>(_templates.size());
  if (n == 0) return;
  // Rounded up to a multiple of the template count, so each template gets equally many blobs: 30
  // blobs from 4 templates become 32.
  int total = (_count + n - 1) / n * n;
  for (int i = 0; i < total; ++i) {
    engine::GameObject* object = engine::Resources::Instantiate(_templates[i % n]);
    if (!object) continue;
    auto* blob = object->Get<Detergent>();
    // Switched off before the check below, so that an object without a Detergent is not left
    // showing in the scene.
    object->SetActive(false);
    if (!blob) continue;
    blob->Dispenser = this;
    DetergentPool.push_back(blob);
  }
}

void DetergentDispenser::Dispense() {
  // A press can come before this dispenser's first frame.
  FillPool();
  StartRoutine(DoDispense());
}

engine::Routine DetergentDispenser::DoDispense() {
  float t = 0;
  for (int i = 0; i < _count; ++i) {
    // Blob i leaves once i intervals have passed. After a long frame several leave together: with
    // an interval of 0.1, a first frame of 0.25 seconds releases blobs 1 and 2 at once.
    while (t < _interval * static_cast<float>(i)) {
      t += engine::Time::DeltaTime();
      co_await engine::NextFrame{};
    }
    // Only a lesson holding blobs in the water for longer than a cooldown can drain the pool;
    // the rest of the stream is then skipped.
    if (DetergentPool.empty()) co_return;
    Detergent* blob = DetergentPool.front();
    DetergentPool.erase(DetergentPool.begin());
    Vector3 at =
        transform().Position() + Vector3(engine::Random::RangeFloat(-_width, _width), 0, 0);
    blob->transform().SetPosition(at);
    blob->transform().SetRotation(0);
    blob->Reset();
    blob->gameObject().SetActive(true);
  }
}

void Detergent::OnCreate() {
  _ignore = Vantrel::GetRequiredComponent<IgnoreCollisionsWithTop>(gameObject());
  _body = gameObject().Get<engine::RigidBody2D>();
  _collider = gameObject().Get<engine::Collider2D>();
  _sprite = gameObject().Get<engine::SpriteRenderer>();
}

void Detergent::OnStart() {
  Reset();
}

// Counts from the start time that Reset sets back by up to a second, so a fresh blob may already
// have some age.
float Detergent::Age() const {
  return engine::Time::GameTime() - _startTime;
}

void Detergent::Reset() {
  _fading = false;
  _removedRigidbody = false;
  GameController* gc = GameController::Instance.Get();
  float radius = gc && gc->Washer ? gc->Washer->Radius : 300;
  _preferredRadius = engine::Random::RangeFloat(0, radius * 0.85f);
  _angularMultiplier = engine::Random::RangeFloat(0.5f, 1);
  // The random head start spreads the fades: with a lifetime of 7 they begin 6 to 7 seconds after
  // the reset.
  _startTime = engine::Time::GameTime() - engine::Random::RangeFloat(0, 1);
  _angularVelocity = _radiusVel = _angularVel = 0;
  if (_ignore) _ignore->Reset();
  if (_body) {
    _body->SetSimulated(true);
    _body->SetVelocity({0, 0});
    _body->SetAngularVelocity(0);
  }
  if (_collider) _collider->SetEnabled(true);
  if (_sprite) _sprite->SetAlpha(1);
}

void Detergent::OnUpdate() {
  // A second fade would put the blob in the pool twice, and one blob would then be handed out as
  // two.
  if (_fading) return;
  float now = engine::Time::GameTime();
  // Moves the start forward so that at least 2 seconds of life remain: at time 100 with a lifetime
  // of 7 it is no earlier than 95.
  if (SwirlLessonRunning()) _startTime = std::max(_startTime, now - _lifetimeDuration + 2);
  if (now - _startTime > _lifetimeDuration) {
    _fading = true;
    // The tween dies with the blob's object, which holds the sprite and this component, so
    // plain pointers do: each action then fits in its std::function, and a fade takes no memory.
    engine::SpriteRenderer* sprite = _sprite;
    engine::Tweens::To([sprite] { return sprite ? sprite->Alpha() : 0.0f; },
                       [sprite](float a) {
                         if (sprite) sprite->SetAlpha(a);
                       },
                       0, _fadeDuration)
        .OnComplete([this] { ReturnToPool(); })
        .SetLink(&gameObject());
  }
  // Once the lid entry is over, the body and collider go off for good until the next Reset, and
  // OnFixedUpdate moves the blob instead.
  if (!_removedRigidbody && _ignore && !_ignore->Active) {
    _removedRigidbody = true;
    if (_body) _body->SetSimulated(false);
    if (_collider) _collider->SetEnabled(false);
  }
}

void Detergent::ReturnToPool() {
  gameObject().SetActive(false);
  if (Dispenser) Dispenser->DetergentPool.push_back(this);
}

void Detergent::OnFixedUpdate() {
  if (!_removedRigidbody) return;
  GameController* gc = GameController::Instance.Get();
  if (!gc || !gc->Washer) return;
  float step = engine::Time::FixedDeltaTime();
  float radius = gc->Washer->Radius;
  auto random = [](float a, float b) { return engine::Random::RangeFloat(a, b); };

  _radiusVel += step * random(-MaxRadiusVelChange, MaxRadiusVelChange);
  _angularVel += step * random(-MaxAngularVelChange, MaxAngularVelChange);
  // Within a tenth of the radius from the centre the drift leans outwards, and beyond three
  // quarters inwards, so the random walk does not settle at either limit.
  if (_preferredRadius < 0.1f * radius) _radiusVel += step * random(0, MaxRadiusVelChange);
  if (_preferredRadius > 0.75f * radius) _radiusVel -= step * random(0, MaxRadiusVelChange);
  _radiusVel = engine::Mathf::Clamp(_radiusVel, -MaxRadiusVel, MaxRadiusVel);
  _angularVel = engine::Mathf::Clamp(_angularVel, -MaxAngularVel, MaxAngularVel);
  _preferredRadius = engine::Mathf::Clamp(_preferredRadius + step * _radiusVel, 0, 0.85f * radius);
  _angularVelocity += step * _angularVel;
  transform().SetRotation(transform().Rotation() + _angularVel * step * 1.5f);

  Vector2 centre = gc->WasherCenter();
  auto offset = [centre](Vector2 p) {
    Vector2 o = p - centre;
    // A blob right at the centre has no direction to normalise, so it is given one.
    return o.SqrLength() < 1e-10f ? Vector2{0, 1} : o;
  };
  Vector2 o = offset(transform().Position().xy());
  // Closes only the fraction `step` of the gap to the preferred radius: with a step of 0.02, a
  // blob at 200 that prefers 100 moves to 198.
  Vector2 p = centre + o.Normalized() * engine::Mathf::Lerp(o.Length(), _preferredRadius, step);
  float current = gc->Scrubber ? gc->Scrubber->CurrentCurrent : 0;
  // The current keeps its sign here, so a reversed current pushes the blobs the other way round.
  _angularVelocity += current * _currentStrength * step * _angularMultiplier;
  // Drag: with a step of 0.02 the turning speed loses a tenth each step, so blobs slow down when
  // the current stops.
  _angularVelocity = engine::Mathf::Lerp(_angularVelocity, 0, step * 5);
  o = offset(p).Rotated(-_angularVelocity * step);
  transform().SetPosition(Vector3(centre + o, 0));
}

}  // namespace purrkin
