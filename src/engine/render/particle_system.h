#pragma once
// A CPU particle emitter drawn as sprites. Particles live in world space once emitted.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

// A value fixed or picked uniformly between two ends for each particle.
struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float constant) : min(constant), max(constant) {}
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& r) const { return min == max ? min : r.Range(min, max); }
};

enum class EmitShape : int { Point = 0, Circle = 1, Box = 2 };

struct Particle {
  Vector2 position, velocity;
  float age = 0, lifetime = 1, size = 1, rotation = 0, angularVelocity = 0;
  Color color;
  // What it was emitted for (EmitAt's tag; -1 for none) and the point it was emitted around, so
  // that the caller can carry it along with a moving thing (VisitParticles).
  int tag = -1;
  Vector2 origin;
};

class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  struct Settings {
    float duration = 5;  // seconds of emission per play
    bool looping = true;
    bool playOnEnable = true;
    MinMax startLifetime{1};
    MinMax startSpeed{50};
    MinMax startSize{16};
    MinMax startRotation{0};
    MinMax angularVelocity{0};
    Color startColor = Color::White();
    float rateOverTime = 10;  // particles a second while emitting
    float gravity = 0;        // world units / s^2, downwards
    float drag = 0;           // fraction of velocity lost a second
    EmitShape shape = EmitShape::Point;
    float shapeRadius = 0;        // Circle: radius; Box: half width
    float shapeHeight = 0;        // Box: half height
    float directionDegrees = 90;  // emission direction (90 = up)
    float spreadDegrees = 360;    // full cone width
    // Size and colour over a particle's life, from its start to its end (multiplied).
    float endSizeFactor = 1;
    Color endColor = Color::White();
    float endAlpha = 0;  // alpha at the end of life (fades out by default)
    int maxParticles = 500;
    bool useRealTime = false;
  };

  Settings& Main() { return _settings; }
  const Settings& Main() const { return _settings; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
  const Sprite* GetSprite() const { return _sprite.get(); }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  void Play();
  // Stops emitting; live particles run out their lives.
  void Stop();
  // Stops emitting and removes every particle.
  void Clear();
  // From Play until Stop, or until a non-looping emission has ended and its last particle died.
  // After Stop, live particles run out while IsPlaying() is already false (HasLiveParticles()
  // tells).
  bool IsPlaying() const;
  // Particles still alive.
  bool HasLiveParticles() const { return !_particles.empty(); }
  bool IsEmitting() const { return _emitting; }
  float RateOverTime() const { return _settings.rateOverTime; }
  void SetRateOverTime(float rate) { _settings.rateOverTime = rate; }
  // Emits n particles at once, at the object's position (or the given world position) with the
  // emitter's shape.
  void Emit(int n);
  void EmitAt(int n, Vector2 worldPosition, int tag = -1);
  // Makes room for `count` live particles (at most maxParticles), so that emitting up to that
  // many allocates nothing.
  void Reserve(int count);
  const std::vector<Particle>& Particles() const { return _particles; }
  // Hands each live particle to `visit`, which may move it; one for which it returns false
  // ends at once. Allocates nothing.
  template <typename Visit>
  void VisitParticles(Visit&& visit) {
    std::erase_if(_particles, [&](Particle& p) { return !visit(p); });
  }
  // Advances by dt; the frame loop calls it, tests may too.
  void Simulate(float dt);
  // Creation order, the last tie-break of the drawing order.
  uint64_t DrawSequence() const { return _sequence; }
  // Seeds this emitter's own random source (each emitter starts from the same seed).
  void SetSeed(uint64_t seed) { _random.Seed(seed); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Spawn(Vector2 at, int tag = -1);
  Settings _settings;
  std::shared_ptr<const Sprite> _sprite;
  std::vector<Particle> _particles;
  int _sortingOrder = 0;
  bool _playing = false, _emitting = false;
  uint64_t _sequence = 0;
  float _emitTime = 0, _emitDebt = 0;
  Random _random{7};
};

}  // namespace engine
