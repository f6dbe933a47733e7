#pragma once
// The soap dispenser and its suds. While a pointer is held on the dispenser it pours a sud every
// `_interval` seconds from its own position; each sud falls, passes through everything until it
// meets the scrubber's touch surface over the washer, and from then on tumbles in the bowl with
// the purrkins. After `_lifetime` seconds a sud goes back to the dispenser, which pours it again
// as it was made, so a stream of suds builds nothing once the first ones are made.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "gameplay/only_enter.h"

namespace engine {
class GameObject;
}

namespace purrkin {

class SoapSud;

class SoapDispenser : public engine::Component, public engine::IPointerHandler {
 public:
  std::string _sudTemplate;  // resource path of the sud template
  float _interval = 0.2f;
  float _randomVelocity = 100;
  bool _active = false;
  float _timeUntilNext = 0;
  // Played softly with every sud; empty for none.
  std::string _pourSound;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  // Suds back from the bowl, waiting to be poured again.
  size_t SpareSuds() const { return _spare.size(); }

 protected:
  void OnUpdate() override;

 private:
  friend class SoapSud;
  void SpawnSud();
  void TakeBack(SoapSud& sud);
  std::vector<engine::Ref<SoapSud>> _spare;
};

// A sud: an OnlyEnter that lives `_lifetime` seconds of game time from its pour, then goes back
// to the dispenser that poured it (or away, without one).
class SoapSud : public OnlyEnter {
 public:
  float _lifetime = 6;
  // The layer it is poured on, where it falls until it meets the touch surface.
  int _pourLayer = 0;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  friend class SoapDispenser;
  engine::Ref<SoapDispenser> _dispenser;
  double _endsAt = 0;
};

}  // namespace purrkin
