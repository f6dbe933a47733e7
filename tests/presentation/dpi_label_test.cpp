/*
 * Checks the text of the density label, first from given numbers and then on a live label that
 * rewrites its text each frame. The factor comes from a replaceable static source and reads 1 in
 * the live test until one is set.
 */
#include "presentation/dpi_label.h"

#include <gtest/gtest.h>

#include "display_fixture.h"
#include "engine/ui/canvas.h"

namespace Vantrel {
namespace {

TEST(DpiLabel, DescribesTheFactorAndTheScreen) {
  EXPECT_EQ(DpiLabel::Describe(0.75f, 480, 1136, 326), "DPI: 0.75 from 480 1136 326");
  EXPECT_EQ(DpiLabel::Describe(1, 640, 1136, 326), "DPI: 1 from 640 1136 326");
  EXPECT_EQ(DpiLabel::Describe(1.0f / 3.0f, 1080, 1920, 401.5f),
            "DPI: 0.3333333 from 1080 1920 401.5");
}

class DpiLabelTest : public DisplayTest {
 protected:
  // The source is static and outlives the test, while the lambda below holds a reference to a
  // local variable. Clearing it keeps a later label from calling into a dead stack frame.
  void TearDown() override {
    DisplayTest::TearDown();
    DpiLabel::SetDpiFactorSource(nullptr);
  }
};

TEST_F(DpiLabelTest, ShowsTheCurrentFactorEveryFrame) {
  engine::Screen::Set(480, 1136, 326);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* object = engine::GameObject::Create("DPI", canvas);
  auto* text = object->AddComponent<engine::Text>();
  object->AddComponent<DpiLabel>();
  Frames(1);
  EXPECT_EQ(text->GetText(), "DPI: 1 from 480 1136 326");
  float factor = 0.75f;
  DpiLabel::SetDpiFactorSource([&] { return factor; });
  Frames(1);
  EXPECT_EQ(text->GetText(), "DPI: 0.75 from 480 1136 326");
}

}  // namespace
}  // namespace Vantrel
