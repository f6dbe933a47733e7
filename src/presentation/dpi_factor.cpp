/*
 * Turns the screen's pixel size and density into a clamped factor; the one-argument overload only
 * gathers the live target, screen and fit for the other, which depends on its arguments alone.
 */
#include "presentation/dpi_factor.h"

#include "engine/base/math.h"
#include "engine/scene/application.h"
#include "presentation/platform_utils.h"

namespace Vantrel {

float ComputeDpiFactor(BuildTarget target, float screenWidth, float screenHeight, float dpi,
                       bool usingHeight) {
  if (!AnyFlag(target, BuildTarget::Mobile)) return 1;
  // Written as a negation so that a NaN density also gives 1.
  if (!(dpi > 1)) return 1;
  // Fitted by width, 1080 pixels at 401 dpi give r = 1.6875 and a factor of 1.6875 * 326 / 401,
  // about 1.37.
  float r =
      usingHeight ? screenWidth / kReferenceScreenWidth : screenHeight / kReferenceScreenHeight;
  // Multiplying before dividing keeps the reference screen at exactly 1.
  return engine::Mathf::Clamp(r * kBaseDpi / dpi, kMinDpiFactor, kMaxDpiFactor);
}

float ComputeDpiFactor(const AutomaticLetterboxer* letterboxer) {
  return ComputeDpiFactor(PlatformUtils::CurrentTarget(), float(engine::Screen::Width()),
                          float(engine::Screen::Height()), engine::Screen::Dpi(),
                          letterboxer && letterboxer->UsingHeight());
}

}  // namespace Vantrel
