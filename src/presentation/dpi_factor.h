#pragma once
// How large the screen is physically compared with the reference screen the game was tuned on
// (640 x 1136 pixels at 326 dots per inch), measured along the axis the letterboxer fits. The
// play scene's director calls it once its music has started and divides the cleaning distance
// by the result, so a stroke of the same physical length cleans as much on every phone.

#include "presentation/automatic_letterboxer.h"
#include "presentation/build_target.h"

namespace Vantrel {

inline constexpr float kBaseDpi = 326;
inline constexpr float kReferenceScreenWidth = 640;
inline constexpr float kReferenceScreenHeight = 1136;
inline constexpr float kMinDpiFactor = 0.5f;
inline constexpr float kMaxDpiFactor = 2.0f;

// 1 when the step does not apply (a target without a Mobile bit, or no usable density, dpi <= 1);
// otherwise r / dpi * kBaseDpi clamped to [0.5, 2], with r the screen width / 640 when
// usingHeight, else the screen height / 1136.
float ComputeDpiFactor(BuildTarget target, float screenWidth, float screenHeight, float dpi,
                       bool usingHeight);

// The same for this build's target, the current screen and the letterboxer's fit (none counts
// as not UsingHeight).
float ComputeDpiFactor(const AutomaticLetterboxer* letterboxer);

}  // namespace Vantrel
