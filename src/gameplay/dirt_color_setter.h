#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

namespace purrkin {

// Tints every non-dirt renderer of a template towards its coat's dirt colour.
class DirtColorSetter : public engine::Component {
 public:
  engine::Color DirtColor = engine::Color::Black();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  std::vector<engine::SpriteRenderer*> _renderers;
};

}  // namespace purrkin
