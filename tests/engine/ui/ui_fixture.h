/*
 * Gives UI tests a screen of known size, builds canvases, elements and images on it, and measures
 * the resulting meshes and rectangles. A derived fixture calls SetUp from its own, then makes a
 * canvas whose game object becomes the parent of its elements. The screen equals the canvas
 * reference resolution, so one canvas unit is one pixel until a test resizes the screen.
 */
#pragma once
// A headless engine with a portrait screen and helpers to build a canvas and UI elements.

#include <cmath>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "support/engine_fixture.h"

class UiTest : public EngineTest {
 protected:
  void SetUp() override { engine::Screen::Set(640, 1136, 326); }

  // A canvas scaling with the screen from the game's 640 x 1136 reference.
  engine::Canvas* MakeCanvas(const char* name = "Canvas", int order = 0, float match = 0) {
    engine::GameObject* o = engine::GameObject::Create(name);
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
    auto* scaler = o->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({640, 1136});
    // On the SetUp screen both ratios are 1 (640/640 and 1136/1136), so the match value matters
    // only once a test changes the screen size.
    scaler->SetMatchWidthOrHeight(match);
    return canvas;
  }

  // A UI element under `parent` with its anchors, pivot, position and size.
  static engine::UiTransform* MakeUi(const char* name, engine::GameObject* parent,
                                     engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                     engine::Vector2 position, engine::Vector2 size,
                                     engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* ui = o->AddComponent<engine::UiTransform>();
    ui->SetAnchors(anchorMin, anchorMax);
    ui->SetPivot(pivot);
    ui->SetAnchoredPosition(position);
    // The size is added to the span between the anchors: equal anchors make it the whole size,
    // while anchors (0, 0) and (1, 1) with size zero fill the parent.
    ui->SetSizeDelta(size);
    return ui;
  }

  static engine::UiImage* MakeImage(const char* name, engine::GameObject* parent,
                                    engine::Vector2 position, engine::Vector2 size) {
    // With anchors and pivot all at (0, 0), the position is the offset of the image's bottom-left
    // corner from its parent's.
    auto* ui = MakeUi(name, parent, {0, 0}, {0, 0}, position, size, {0, 0});
    return ui->gameObject().AddComponent<engine::UiImage>();
  }

  // Sum of the triangles' areas of a triangle list.
  static float Area(const std::vector<engine::UiMeshVertex>& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
      engine::Vector2 a = mesh[i].position.xy(), b = mesh[i + 1].position.xy(),
                      c = mesh[i + 2].position.xy();
      // Taking the absolute value ignores winding, so overlapping or folded triangles add to the
      // sum instead of cancelling out.
      area += std::fabs(engine::Vector2::Cross(b - a, c - a)) / 2;
    }
    return area;
  }

  static void ExpectRect(const engine::Rect& r, engine::Rect expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
  }
};
