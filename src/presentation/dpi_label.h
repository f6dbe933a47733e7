#pragma once
// Shows the DPI factor and the screen it came from, "DPI: {0} from {1} {2} {3}" (factor,
// width, height, dots per inch), in the Text on its object, every frame. The game installs
// where the factor comes from (the play scene's director); without a source it shows 1.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace Vantrel {

class DpiLabel : public engine::Component {
 public:
  static void SetDpiFactorSource(std::function<float()> source);
  // Floats in general format with up to 7 significant digits, integers plain.
  static std::string Describe(float dpiFactor, int screenWidth, int screenHeight, float dpi);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Text> _text;
};

}  // namespace Vantrel
