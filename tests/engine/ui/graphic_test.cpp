#include "engine/ui/graphic.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Counts its calls, shifts every vertex and writes the extra channels, like an outline effect.
class ShiftEffect : public MeshEffect {
 public:
  int calls = 0;
  size_t seen = 0;
  float shift = 5;
  bool duplicate = false;

  void ModifyMesh(std::vector<UiMeshVertex>& vertices) override {
    ++calls;
    seen = vertices.size();
    std::vector<UiMeshVertex> out;
    for (UiMeshVertex v : vertices) {
      v.position.x += shift;
      v.position.z = 0.75f;
      v.normal = {0.1f, 0.2f, 0.3f};
      v.uv1 = {1, 2};
      v.uv2 = {3, 4};
      v.uv3 = {5, 6};
      v.tangent = {7, 8, 9, 10};
      out.push_back(v);
    }
    if (duplicate) out.insert(out.end(), vertices.begin(), vertices.end());
    vertices = std::move(out);
  }
};

}  // namespace

class MeshEffectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    image = MakeImage("Image", &canvas->gameObject(), {100, 100}, {10, 10});
    effect = image->gameObject().AddComponent<ShiftEffect>();
  }
  Canvas* canvas = nullptr;
  UiImage* image = nullptr;
  ShiftEffect* effect = nullptr;
};

TEST_F(MeshEffectTest, EffectSeesTheStreamOnEachRebuildAndReplacesIt) {
  const auto& mesh = image->Mesh();
  EXPECT_EQ(effect->calls, 1);
  EXPECT_EQ(effect->seen, 6u);
  ASSERT_EQ(mesh.size(), 6u);
  // The pivot of the 10 x 10 box is its bottom-left, so the quad starts at x 0 and moves to 5.
  EXPECT_FLOAT_EQ(mesh[0].position.x, 5);
  image->Mesh();
  EXPECT_EQ(effect->calls, 1);  // nothing changed, no rebuild

  effect->duplicate = true;
  effect->SetGraphicDirty();
  EXPECT_EQ(image->Mesh().size(), 12u);
  EXPECT_EQ(effect->calls, 2);

  // Switching the effect off rebuilds without it.
  effect->SetEnabled(false);
  EXPECT_EQ(image->Mesh().size(), 6u);
  EXPECT_EQ(effect->calls, 2);
  EXPECT_FLOAT_EQ(image->Mesh()[0].position.x, 0);
}

TEST_F(MeshEffectTest, ExtraChannelsReachTheDrawListValueSlots) {
  DrawList list;
  canvas->DrawOverlay(list);
  ASSERT_EQ(list.Vertices().size(), 6u);
  const UiVertex& v = list.Vertices()[0];
  // The top-left corner of a 10 x 10 box whose bottom-left is (100, 100), shifted 5 right.
  EXPECT_FLOAT_EQ(v.position.x, 105);
  EXPECT_FLOAT_EQ(v.position.y, 1136 - 110);
  EXPECT_EQ(v.value0, (Vector4{7, 8, 9, 10}));              // tangent
  EXPECT_EQ(v.value1, (Vector4{1, 2, 3, 4}));               // uv1, uv2
  EXPECT_EQ(v.value2, (Vector4{0.1f, 0.2f, 0.3f, 0.75f}));  // normal, position z
}

TEST_F(MeshEffectTest, TextGlyphsArriveAsTwoTrianglesPerQuad) {
  auto* text = MakeUi("Label", &canvas->gameObject(), {0, 0}, {0, 0}, {0, 0}, {300, 60}, {0, 0})
                   ->gameObject()
                   .AddComponent<Text>();
  auto* textEffect = text->gameObject().AddComponent<ShiftEffect>();
  text->SetFontSize(30);
  text->SetText("Wave 3");
  text->Mesh();
  EXPECT_EQ(textEffect->seen, 5u * 6);  // five glyphs with ink, the space has none
  text->SetText("Wave 4");
  text->Mesh();
  EXPECT_EQ(textEffect->calls, 2);
}
