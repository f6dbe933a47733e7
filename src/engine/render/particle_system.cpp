#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {

ParticleSystem::ParticleSystem() : _sequence(detail::Drawables::Current().NextSequence()) {}

ParticleSystem::~ParticleSystem() {
  detail::RemoveItem(detail::Drawables::Current().emitters, this);
}

// A steady emission holds at most a rate's worth of particles for their longest life; room for
// them is made with the emitter (its settings are in place by then in a built scene), so that
// playing never grows it.
void ParticleSystem::OnCreate() {
  float steady =
      std::max(_settings.rateOverTime, 0.0f) * std::max(_settings.startLifetime.max, 0.0f);
  if (steady > 0) Reserve(static_cast<int>(std::ceil(std::min(steady, 1e6f))) + 1);
}

void ParticleSystem::OnEnable() {
  detail::AddUnique(detail::Drawables::Current().emitters, this);
  if (_settings.playOnEnable) Play();
}

// A deactivated emitter starts afresh when it comes back.
void ParticleSystem::OnDisable() {
  detail::RemoveItem(detail::Drawables::Current().emitters, this);
  Clear();
}

void ParticleSystem::OnUpdate() {
  Simulate(_settings.useRealTime ? Time::RealDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Play() {
  if (_playing && _emitting) return;
  _playing = true;
  _emitting = true;
  _emitTime = 0;
  _emitDebt = 0;
}

void ParticleSystem::Stop() {
  _playing = false;
  _emitting = false;
}

void ParticleSystem::Clear() {
  Stop();
  _particles.clear();
}

bool ParticleSystem::IsPlaying() const {
  return _playing;
}

void ParticleSystem::Emit(int n) {
  EmitAt(n, transform().Position().xy());
}

void ParticleSystem::EmitAt(int n, Vector2 worldPosition, int tag) {
  for (int i = 0; i < n; ++i) Spawn(worldPosition, tag);
}

void ParticleSystem::Reserve(int count) {
  _particles.reserve(static_cast<size_t>(std::clamp(count, 0, _settings.maxParticles)));
}

void ParticleSystem::Spawn(Vector2 at, int tag) {
  const Settings& s = _settings;
  if (static_cast<int>(_particles.size()) >= s.maxParticles) return;
  Particle p;
  p.tag = tag;
  p.origin = at;
  switch (s.shape) {
    case EmitShape::Point:
      break;
    case EmitShape::Circle: {
      // Uniform over the disc's area, not bunched at the centre.
      float r = s.shapeRadius * std::sqrt(_random.Value());
      float a = _random.Range(0.0f, 2 * kPi);
      at += Vector2{std::cos(a), std::sin(a)} * r;
      break;
    }
    case EmitShape::Box:
      at += Vector2{_random.Range(-s.shapeRadius, s.shapeRadius),
                    _random.Range(-s.shapeHeight, s.shapeHeight)};
      break;
  }
  p.position = at;
  float direction = s.directionDegrees + _random.Range(-0.5f, 0.5f) * s.spreadDegrees;
  float speed = s.startSpeed.Pick(_random);
  p.velocity = Vector2{std::cos(direction * kDeg2Rad), std::sin(direction * kDeg2Rad)} * speed;
  p.lifetime = s.startLifetime.Pick(_random);
  if (p.lifetime <= 0) return;
  p.size = s.startSize.Pick(_random);
  p.rotation = s.startRotation.Pick(_random);
  p.angularVelocity = s.angularVelocity.Pick(_random);
  p.color = s.startColor;
  _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  const Settings& s = _settings;

  // Age and move the live particles first, so the ones born this step start at age 0.
  size_t alive = 0;
  float keep = std::max(0.0f, 1.0f - s.drag * dt);
  for (Particle& p : _particles) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity.y -= s.gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    _particles[alive++] = p;
  }
  _particles.resize(alive);

  if (_emitting) {
    float step = dt;
    if (!s.looping && _emitTime + step >= s.duration) {
      step = std::max(0.0f, s.duration - _emitTime);
      _emitting = false;
    }
    _emitTime += step;
    if (s.looping && s.duration > 0) _emitTime = std::fmod(_emitTime, s.duration);
    _emitDebt += s.rateOverTime * step;
    Vector2 at = transform().Position().xy();
    while (_emitDebt >= 1) {
      _emitDebt -= 1;
      Spawn(at);
    }
  }
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

}  // namespace engine
