/*
 * Checks the factor that compares a phone screen's physical size with a reference of 640 x 1136 at
 * density 326. The table calls the pure overload with every input given; the fixture tests use the
 * overload that takes a letterboxer and reads the target and screen from the engine's static
 * state.
 */
#include "presentation/dpi_factor.h"

#include <gtest/gtest.h>

#include "display_fixture.h"

namespace Vantrel {
namespace {

// The factor is (pixels / dpi) over (reference pixels / 326), held between 0.5 and 2. With
// usingHeight true the width is measured against 640, otherwise the height against 1136. The large
// tablet gives (1536 / 264) / (640 / 326), about 2.96, so 2. A density of 0 or 1 gives 1 and not
// the upper limit, so that case is settled before the clamp.
TEST(DpiFactor, ComparesThePhysicalScreenWithTheReference) {
  struct Case {
    const char* name;
    BuildTarget target;
    float width, height, dpi;
    bool usingHeight;
    float factor;
  };
  const Case cases[] = {
      {"reference width", BuildTarget::Android, 640, 1200, 326, true, 1},
      {"large tablet clamped", BuildTarget::Android, 1536, 2048, 264, true, 2},
      {"small phone", BuildTarget::Android, 480, 1000, 326, true, 0.75f},
      {"height axis", BuildTarget::Ios, 1000, 2272, 326, false, 2},
      {"height axis, dense", BuildTarget::Ios, 1000, 1136, 652, false, 0.5f},
      {"tiny screen clamped", BuildTarget::Ios, 1000, 568, 652, false, 0.5f},
      {"between the limits", BuildTarget::Android, 960, 1136, 326, true, 1.5f},
      {"no density", BuildTarget::Android, 480, 1000, 1, true, 1},
      {"zero density", BuildTarget::Android, 480, 1000, 0, true, 1},
      {"desktop", BuildTarget::Linux, 480, 1000, 326, true, 1},
      {"web", BuildTarget::WebGl, 480, 1000, 326, true, 1},
      {"windows", BuildTarget::Windows, 480, 1000, 326, true, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ComputeDpiFactor(c.target, c.width, c.height, c.dpi, c.usingHeight), c.factor)
        << c.name;
  }
}

using DpiFactorTest = DisplayTest;

TEST_F(DpiFactorTest, ReadsTheScreenAndTheLetterboxerOnAPhone) {
  // Targets other than phones give 1, so a phone has to be forced; the fixture's TearDown lifts
  // the override.
  PlatformUtils::OverrideCurrentTarget(BuildTarget::Android);
  engine::Screen::Set(480, 1136, 326);  // taller than 640 x 1136: the width is matched
  engine::Camera* camera = MakeCamera();
  auto* letterboxer = camera->gameObject().AddComponent<AutomaticLetterboxer>();
  letterboxer->SetBaseResolution({640, 1136});
  ASSERT_TRUE(letterboxer->UsingHeight());
  EXPECT_FLOAT_EQ(ComputeDpiFactor(letterboxer), 0.75f);
  // The director then divides its cleaning distance by it.
  EXPECT_FLOAT_EQ(10000 / ComputeDpiFactor(letterboxer), 10000 / 0.75f);
  // A missing letterboxer measures along the height: 1136 / 1136 at the reference density.
  EXPECT_FLOAT_EQ(ComputeDpiFactor(nullptr), 1);
}

TEST_F(DpiFactorTest, StaysOneOnThisDesktopBuild) {
  engine::Screen::Set(480, 1136, 326);
  ASSERT_EQ(PlatformUtils::CurrentTarget(), BuildTarget::Linux);
  EXPECT_FLOAT_EQ(ComputeDpiFactor(nullptr), 1);
}

}  // namespace
}  // namespace Vantrel
