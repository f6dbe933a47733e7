#pragma once

#include "engine/scene/component.h"

namespace engine {
class Collider2D;
}

namespace purrkin {

// A body that enters the washer from outside: once it touches the scrubber's touch surface it
// moves to layer "Default" and is held inside the bowl from then on (the soap suds derive from it).
class OnlyEnter : public engine::Component {
 protected:
  void OnFixedUpdate() override;
  void OnTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace purrkin
