#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace engine;

TEST(CanvasScaler, ScaleWithScreenSizeBlendsWidthAndHeightOnALogScale) {
  struct Case {
    Vector2 screen, reference;
    float match, expected;
  } cases[] = {
      {{640, 1136}, {640, 1136}, 0, 1},
      {{1280, 2272}, {640, 1136}, 0, 2},
      {{1280, 2272}, {640, 1136}, 1, 2},
      {{1280, 1136}, {640, 1136}, 0, 2},  // match width
      {{1280, 1136}, {640, 1136}, 1, 1},  // match height
      {{1280, 1136}, {640, 1136}, 0.5f, std::sqrt(2.0f)},
      {{320, 2272}, {640, 1136}, 0.5f, 1},  // half as wide, twice as tall
      {{1536, 2048}, {640, 1136}, 0, 2.4f},
      {{1536, 2048}, {640, 1136}, 1, 2048.0f / 1136},
      {{1536, 2048},
       {640, 1136},
       0.25f,
       std::exp2(0.75f * std::log2(2.4f) + 0.25f * std::log2(2048.0f / 1136))},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasScaler::ScaleWithScreen(c.screen, c.reference, c.match), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiTest, ScalerModesDecideTheCanvasScaleAndSize) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject().Get<CanvasScaler>();
  Screen::Set(1280, 1136, 326);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
  ExpectRect(canvas->RootRect(), {0, 0, 640, 568});
  scaler->SetMatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);

  scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(3);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 3);
  scaler->SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);  // without a scaler one unit is one pixel
}

TEST(UiTransformLayout, AnchorsPivotAndOffsetsPlaceTheRect) {
  Rect parent{10, 20, 200, 100};
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  } cases[] = {
      // Point anchor in the middle: the size is the size delta, centred on the pivot.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {90, 60, 40, 20}},
      // Bottom-left pivot at the parent's top-right corner, moved in.
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 20}, {165, 95, 40, 20}},
      // Stretched with a margin of 10 on every side.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {20, 30, 180, 80}},
      // Stretched horizontally, a 30-tall strip at the bottom, 5 up.
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {10, 25, 200, 30}},
      // Anchors spanning the left half; the pivot only moves the offset's origin.
      {{0, 0}, {0.5f, 1}, {0, 1}, {2, -3}, {0, 0}, {12, 17, 100, 100}},
  };
  for (const Case& c : cases) {
    Rect r = UiTransform::Layout(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-4f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-4f);
  }
}

TEST_F(UiTest, AnchoredLayoutFollowsTheScreenWhenItResizes) {
  Canvas* canvas = MakeCanvas();
  // A panel with a 20-unit margin, a badge in its top-right corner and a bar along the bottom of
  // the canvas.
  UiTransform* panel = MakeUi("Panel", &canvas->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-40, -40});
  UiTransform* badge =
      MakeUi("Badge", &panel->gameObject(), {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
  UiTransform* bar =
      MakeUi("Bar", &canvas->gameObject(), {0, 0}, {1, 0}, {0, 0}, {0, 60}, {0.5f, 0});

  struct Case {
    int width, height;
    Rect badge, bar;  // screen pixels, y down
  } cases[] = {
      {640, 1136, {640 - 130, 30, 100, 50}, {0, 1136 - 60, 640, 60}},
      // Twice as wide, same height, matching width: scale 2, canvas 640 x 568 units.
      {1280, 1136, {1280 - 260, 60, 200, 100}, {0, 1136 - 120, 1280, 120}},
      // Narrow: scale 0.5, the canvas is 640 x 2272 units tall.
      {320, 1136, {320 - 65, 15, 50, 25}, {0, 1136 - 30, 320, 30}},
  };
  for (const Case& c : cases) {
    Screen::Set(c.width, c.height, 326);
    SCOPED_TRACE(c.width);
    ExpectRect(badge->ScreenRect(), c.badge);
    ExpectRect(bar->ScreenRect(), c.bar);
  }
}

TEST_F(UiTest, CanvasDrawsInScreenPixelsWithYDown) {
  Canvas* canvas = MakeCanvas();
  UiImage* image = MakeImage("Box", &canvas->gameObject(), {10, 20}, {100, 50});
  image->SetColor(Color::Hex(0xff0000));
  DrawList list;
  canvas->DrawOverlay(list);
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(list.Batches()[0].texture, kWhiteTexture);
  ASSERT_EQ(list.Indices().size(), 6u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const UiVertex& v : list.Vertices()) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
    EXPECT_EQ(v.color, (Color{1, 0, 0, 1}));
  }
  EXPECT_FLOAT_EQ(minX, 10);
  EXPECT_FLOAT_EQ(maxX, 110);
  EXPECT_FLOAT_EQ(minY, 1136 - 70);
  EXPECT_FLOAT_EQ(maxY, 1136 - 20);
}

TEST_F(UiTest, OverlayCanvasesDrawAboveCameraCanvasesThenBySortingOrder) {
  Canvas* low = MakeCanvas("Low", 5);
  Canvas* high = MakeCanvas("High", 10);
  Canvas* camera = MakeCanvas("Camera", 100);
  camera->SetRenderMode(RenderMode::ScreenSpaceCamera);
  std::vector<Canvas*> sorted = Canvas::AllSorted();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0], camera);
  EXPECT_EQ(sorted[1], low);
  EXPECT_EQ(sorted[2], high);
  low->gameObject().SetActive(false);
  EXPECT_EQ(Canvas::AllSorted().size(), 2u);
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesEverythingBelowIt) {
  Canvas* canvas = MakeCanvas();
  UiTransform* outer = MakeUi("Outer", &canvas->gameObject(), {0, 0}, {1, 1}, {}, {});
  UiTransform* inner = MakeUi("Inner", &outer->gameObject(), {0, 0}, {1, 1}, {}, {});
  auto* outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  outerGroup->SetAlpha(0.5f);
  innerGroup->SetAlpha(0.5f);
  UiImage* image = MakeImage("Image", &inner->gameObject(), {0, 0}, {10, 10});
  image->SetColor(Color::White().WithAlpha(0.8f));
  MakeImage("Beside", &outer->gameObject(), {0, 0}, {10, 10});

  auto alphas = [&] {
    DrawList list;
    canvas->DrawOverlay(list);
    std::vector<float> result;  // first vertex of each quad, in drawing order
    for (size_t i = 0; i < list.Vertices().size(); i += 6)
      result.push_back(list.Vertices()[i].color.a);
    return result;
  };
  std::vector<float> a = alphas();
  ASSERT_EQ(a.size(), 2u);
  // Mesh colours are bytes: 0.8 arrives as 204/255.
  EXPECT_NEAR(a[0], 204.0f / 255 * 0.25f, 1e-6f);  // image: both groups and its own alpha
  EXPECT_NEAR(a[1], 0.5f, 1e-6f);                  // beside: the outer group only

  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_NEAR(alphas()[0], 204.0f / 255 * 0.5f, 1e-6f);
  innerGroup->SetIgnoreParentGroups(false);
  innerGroup->SetEnabled(false);
  EXPECT_NEAR(alphas()[0], 204.0f / 255 * 0.5f, 1e-6f);
  // A fully transparent group draws nothing below it.
  outerGroup->SetAlpha(0);
  EXPECT_TRUE(alphas().empty());
  EXPECT_FLOAT_EQ(CanvasGroup::StateOf(image->gameObject()).alpha, 0);
}

TEST_F(UiTest, MeshesAreRebuiltOnlyWhenSomethingChanged) {
  Canvas* canvas = MakeCanvas();
  UiImage* image = MakeImage("Image", &canvas->gameObject(), {0, 0}, {10, 10});
  DrawList list;
  canvas->DrawOverlay(list);
  uint64_t builds = image->MeshBuildCount();
  canvas->DrawOverlay(list);
  EXPECT_EQ(image->MeshBuildCount(), builds);
  // Moving keeps the mesh (it is relative to the pivot); the drawn position still moves.
  image->RectTransform()->SetAnchoredY(100);
  list.Clear();
  canvas->DrawOverlay(list);
  EXPECT_EQ(image->MeshBuildCount(), builds);
  EXPECT_FLOAT_EQ(list.Vertices()[0].position.y, 1136 - 110);
  // Colour, size, fill and the screen's scale each rebuild it once.
  image->SetColor(Color::Black());
  canvas->DrawOverlay(list);
  EXPECT_EQ(image->MeshBuildCount(), ++builds);
  image->SetColor(Color::Black());
  canvas->DrawOverlay(list);
  EXPECT_EQ(image->MeshBuildCount(), builds);
  image->RectTransform()->SetSizeDelta({20, 10});
  canvas->DrawOverlay(list);
  EXPECT_EQ(image->MeshBuildCount(), ++builds);
  image->SetType(ImageType::Filled);
  image->SetFillAmount(0.5f);
  canvas->DrawOverlay(list);
  EXPECT_EQ(image->MeshBuildCount(), ++builds);
  Screen::Set(1280, 2272, 326);
  canvas->DrawOverlay(list);
  EXPECT_EQ(image->MeshBuildCount(), ++builds);
}

// What cannot be seen is not drawn: a graphic faded out to alpha 0 (a darkening, a haze) adds
// nothing to the list, though its group is opaque; one with a shader of its own may draw
// outside its colour (an outline) and stays.
TEST_F(UiTest, GraphicsAtAlphaZeroAreNotDrawn) {
  Canvas* canvas = MakeCanvas();
  UiImage* darken = MakeImage("Darken", &canvas->gameObject(), {0, 0}, {10, 10});
  UiImage* glow = MakeImage("Glow", &canvas->gameObject(), {20, 0}, {10, 10});
  glow->SetShader("Outlined");
  auto drawn = [&] {
    DrawList list;
    canvas->DrawOverlay(list);
    return list.Vertices().size();
  };
  EXPECT_EQ(drawn(), 12u);
  darken->SetAlpha(0);
  EXPECT_EQ(drawn(), 6u);
  glow->SetAlpha(0);
  EXPECT_EQ(drawn(), 6u);
  darken->SetAlpha(0.01f);
  EXPECT_EQ(drawn(), 12u);
  darken->SetAlpha(0);
  darken->SetShader(Renderer::DefaultShaderName());
  EXPECT_EQ(drawn(), 6u);
}

TEST_F(UiTest, TweensDriveGroupAlphaGraphicAlphaAndAnchoredY) {
  Canvas* canvas = MakeCanvas();
  auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
  UiImage* image = MakeImage("Image", &canvas->gameObject(), {0, 0}, {10, 10});
  UiTransform* ui = image->RectTransform();
  ui->SetAnchoredY(800);
  TweenAlpha(group, 0, 0.5f);
  TweenAlpha(image, 0.25f, 0.5f);
  TweenAnchoredY(ui, 0, 0.5f).SetEase(Ease::OutBack);
  Frames(15);
  EXPECT_GT(group->Alpha(), 0);
  EXPECT_LT(group->Alpha(), 1);
  Frames(20);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_FLOAT_EQ(image->Alpha(), 0.25f);
  EXPECT_FLOAT_EQ(ui->AnchoredY(), 0);

  // A tween linked to a destroyed element stops with it.
  TweenAnchoredY(ui, 500, 1);
  GameObject::Destroy(&image->gameObject());
  Frames(5);
  EXPECT_EQ(Tweens::Count(), 0u);
}
