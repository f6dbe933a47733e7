/*
 * Holds one process-wide description in a function-local static, so callers find the defaults
 * until Describe overwrites it in place.
 */
#include "engine/base/app_description.h"

#include <utility>

namespace engine {
namespace {

AppDescription& Slot() {
  static AppDescription description;
  return description;
}

}  // namespace

const AppDescription& AppDescription::Current() {
  return Slot();
}

void AppDescription::Describe(AppDescription description) {
  Slot() = std::move(description);
}

}  // namespace engine
