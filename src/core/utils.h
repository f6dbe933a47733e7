#pragma once
// Small helpers used throughout the game: making objects from templates, and remainders that
// never come out negative (for wrapping indexes and angles).

#include <string>

#include "core/get_required_component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"

namespace Vantrel {

class Utils {
 public:
  // A new object from the template at the resource path; nullptr (with the engine's error) when
  // no template is registered there.
  static engine::GameObject* InstantiateTemplate(const std::string& path);

  // The same, then the new object's T through GetRequiredComponent.
  template <typename T>
  static T* InstantiateTemplate(const std::string& path) {
    engine::GameObject* object = InstantiateTemplate(path);
    return object ? GetRequiredComponent<T>(*object) : nullptr;
  }

  // value modulo |mod|, in [0, |mod|): ModPositive(-1, 3) = 2, ModPositive(5, -3) = 2.
  static float ModPositive(float value, float mod);
  // The integer form: ModPositiveInt(-7, 3) = 2. A mod of 0 has no remainder and gives 0.
  static int ModPositiveInt(int value, int mod);
};

}  // namespace Vantrel
