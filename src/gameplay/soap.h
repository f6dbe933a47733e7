#pragma once
// The soap dispenser and its suds. While a pointer is held on the dispenser it pours a sud every
// `_interval` seconds from its own position; each sud falls, passes through everything until it
// meets the scrubber's touch surface over the washer, and from then on tumbles in the bowl with
// the purrkins. The sud template removes its suds after a while.

#include <string>

#include "engine/scene/component.h"
#include "gameplay/only_enter.h"

namespace purrkin {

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

 protected:
  void OnUpdate() override;

 private:
  void SpawnSud();
};

// A sud: an OnlyEnter with nothing of its own.
class SoapSud : public OnlyEnter {};

}  // namespace purrkin
