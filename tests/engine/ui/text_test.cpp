#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/render_registry.h"
#include "engine/ui/detail/glyph_atlas.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

struct GlyphBox {
  float minX, maxX, minY, maxY;
};

std::vector<GlyphBox> Glyphs(const std::vector<UiMeshVertex>& mesh) {
  std::vector<GlyphBox> boxes;
  for (size_t i = 0; i + 5 < mesh.size(); i += 6) {
    GlyphBox b{1e9f, -1e9f, 1e9f, -1e9f};
    for (size_t k = i; k < i + 6; ++k) {
      b.minX = std::min(b.minX, mesh[k].position.x);
      b.maxX = std::max(b.maxX, mesh[k].position.x);
      b.minY = std::min(b.minY, mesh[k].position.y);
      b.maxY = std::max(b.maxY, mesh[k].position.y);
    }
    boxes.push_back(b);
  }
  return boxes;
}

}  // namespace

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // 400 x 200 units, pivot at the centre: local rectangle (-200, -100)..(200, 100).
    text = MakeUi("Label", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200})
               ->gameObject()
               .AddComponent<Text>();
    text->SetFontSize(40);
  }
  Canvas* canvas = nullptr;
  Text* text = nullptr;
};

TEST_F(TextTest, GlyphsAreDrawnIntoTheAtlasTexture) {
  text->SetText("Hi!");
  const auto& mesh = text->Mesh();
  ASSERT_EQ(mesh.size(), 3u * 6);
  TextureId id = text->MainTexture();
  ASSERT_NE(id, kNoTexture);
  ASSERT_NE(id, kWhiteTexture);
  const Image& atlas = detail::RenderRegistry::Get().textures.at(static_cast<size_t>(id)).image;
  // The middle of the "H" glyph's texture region holds ink.
  int inked = 0;
  int x0 = static_cast<int>(mesh[0].uv0.x * atlas.width),
      y0 = static_cast<int>(mesh[0].uv0.y * atlas.height);
  int x1 = static_cast<int>(mesh[2].uv0.x * atlas.width),
      y1 = static_cast<int>(mesh[2].uv0.y * atlas.height);
  for (int y = std::min(y0, y1); y < std::max(y0, y1); ++y)
    for (int x = std::min(x0, x1); x < std::max(x0, x1); ++x)
      if (atlas.Pixel(x, y)[3] > 128) ++inked;
  EXPECT_GT(inked, 50);
  // Glyphs are white in the atlas; the text colour comes from the vertices.
  text->SetColor(Color::Hex(0x00ff00));
  EXPECT_EQ(text->Mesh()[0].color, (Color32{0, 255, 0, 255}));
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRect) {
  text->SetText("Purr");
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 left/top, 1 centre/middle, 2 right/bottom
  } cases[] = {
      {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1},
      {TextAnchor::LowerRight, 2, 2}, {TextAnchor::UpperRight, 2, 0},
      {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::MiddleLeft, 0, 1},
  };
  for (const Case& c : cases) {
    text->SetAlignment(c.anchor);
    std::vector<GlyphBox> g = Glyphs(text->Mesh());
    ASSERT_EQ(g.size(), 4u);
    float left = g.front().minX, right = g.back().maxX;
    float bottom = 1e9f, top = -1e9f;
    for (const GlyphBox& b : g) {
      bottom = std::min(bottom, b.minY);
      top = std::max(top, b.maxY);
    }
    SCOPED_TRACE(static_cast<int>(c.anchor));
    // Each side is within a few units (glyph margins and bearings) of where it belongs.
    const float xs[] = {left, (left + right) / 2, right}, xWant[] = {-200, 0, 200};
    const float ys[] = {top, (top + bottom) / 2, bottom}, yWant[] = {100, 0, -100};
    EXPECT_NEAR(xs[c.column], xWant[c.column], 6);
    EXPECT_NEAR(ys[c.row], yWant[c.row], 14);
    EXPECT_GT(right - left, 60);
  }
}

TEST_F(TextTest, WrapBreaksBetweenWordsInsideTheWidth) {
  text->SetText("the purrkins are washed and dried");
  std::vector<GlyphBox> one = Glyphs(text->Mesh());
  float width = one.back().maxX - one.front().minX;
  ASSERT_GT(width, 400);  // unwrapped, it runs past the rectangle
  std::set<int> rows;
  for (const GlyphBox& b : one) rows.insert(static_cast<int>(std::lround(b.minY)));

  text->SetWrap(true);
  std::vector<GlyphBox> wrapped = Glyphs(text->Mesh());
  EXPECT_EQ(wrapped.size(), one.size());  // same glyphs, only moved
  std::set<int> tops;
  for (const GlyphBox& b : wrapped) {
    EXPECT_GE(b.minX, -200 - 4);
    EXPECT_LE(b.maxX, 200 + 4);
    tops.insert(static_cast<int>(std::lround(b.maxY / 10)));
  }
  EXPECT_GE(tops.size(), 2u);
  // An explicit newline always breaks.
  text->SetWrap(false);
  text->SetText("a\nb");
  std::vector<GlyphBox> lines = Glyphs(text->Mesh());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[0].minY, lines[1].maxY - 1);
}

TEST_F(TextTest, TextKeepsItsSizeInCanvasUnitsAcrossScales) {
  text->SetText("Bold");
  Vector2 atOne = text->PreferredSize(1);
  Vector2 atTwo = text->PreferredSize(2);
  EXPECT_NEAR(atOne.x, atTwo.x, atOne.x * 0.05f);
  EXPECT_NEAR(atOne.y, atTwo.y, atOne.y * 0.05f);
  text->SetFont("DejaVu Sans Bold");
  EXPECT_GT(text->PreferredSize(1).x, atOne.x);  // the bold face is wider
  uint64_t builds = text->MeshBuildCount();
  Screen::Set(1280, 2272, 326);
  text->Mesh();
  EXPECT_EQ(text->MeshBuildCount(), builds + 1);  // rasterised again at the new scale
}

// Glyphs of a text whose atlas region holds too little ink for the glyph's size: a glyph drawn
// with the wrong font, or not at all. Letters cover well over a tenth of their box.
static int GlyphsWithoutInk(Text* text) {
  const auto& mesh = text->Mesh();
  const Image& atlas =
      detail::RenderRegistry::Get().textures.at(static_cast<size_t>(text->MainTexture())).image;
  int blank = 0;
  for (size_t i = 0; i + 5 < mesh.size(); i += 6) {
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (size_t k = i; k < i + 6; ++k) {
      u0 = std::min(u0, mesh[k].uv0.x), u1 = std::max(u1, mesh[k].uv0.x);
      v0 = std::min(v0, mesh[k].uv0.y), v1 = std::max(v1, mesh[k].uv0.y);
    }
    int inked = 0, area = 0;
    for (int y = static_cast<int>(v0 * atlas.height); y < static_cast<int>(v1 * atlas.height); ++y)
      for (int x = static_cast<int>(u0 * atlas.width); x < static_cast<int>(u1 * atlas.width);
           ++x, ++area)
        if (atlas.Pixel(x, y)[3] > 128) ++inked;
    if (inked * 20 < area) ++blank;
  }
  return blank;
}

// The shared atlas grows, and when it can grow no more starts again, while texts are laid out:
// the glyph that set that off, and every glyph placed before it, must show on the next draw.
TEST_F(TextTest, NoGlyphIsLostWhenTheAtlasGrowsOrStartsAgain) {
  detail::GlyphAtlas& atlas = detail::GlyphAtlas::Get();
  text->SetText("Every picture is drawn");
  int grew = 0, restarted = 0;
  for (int size = 20; size < 260; ++size) {
    text->SetFontSize(static_cast<float>(size));
    int height = atlas.Height();
    uint64_t before = atlas.Generation();
    text->Mesh();
    if (atlas.Generation() != before) (atlas.Height() > height ? grew : restarted)++;
    ASSERT_EQ(GlyphsWithoutInk(text), 0) << "at " << size << " pixels";
  }
  EXPECT_GT(grew, 0);
  EXPECT_GT(restarted, 0);
}

namespace {

// The width the glyphs take, left edge of the first to right edge of the last.
float InkWidth(const std::vector<UiMeshVertex>& mesh) {
  float minX = 1e9f, maxX = -1e9f;
  for (const GlyphBox& b : Glyphs(mesh)) {
    minX = std::min(minX, b.minX);
    maxX = std::max(maxX, b.maxX);
  }
  return maxX - minX;
}

// Leaves every other test at the normal size.
struct SizeScale {
  explicit SizeScale(float scale) { Text::SetSizeScale(scale); }
  ~SizeScale() { Text::SetSizeScale(1); }
};

}  // namespace

// Larger text: a text that has room grows by the whole factor, at once, without being touched.
TEST_F(TextTest, TheSizeScaleGrowsATextThatHasRoom) {
  text->SetText("Wash");
  const float normal = InkWidth(text->Mesh());
  SizeScale larger(1.25f);
  const float grown = InkWidth(text->Mesh());
  EXPECT_NEAR(grown / normal, 1.25f, 0.04f);
  EXPECT_FLOAT_EQ(text->AppliedSizeScale(), 1.25f);
  EXPECT_NEAR(text->PreferredSize().x / (normal * 1.0f), 1.25f, 0.06f);
}

// A text that fills its rectangle grows only as far as it still fits, and never below its own
// size; a wrapped block counts its lines against the height.
TEST_F(TextTest, TheSizeScaleStopsWhereTheTextWouldLeaveItsRectangle) {
  struct Case {
    const char* text;
    bool wrap;
  } cases[] = {{"Purrkin Wash!!", false}, {"Drag round and round the bowl to wash the cats", true}};
  for (const Case& c : cases) {
    text->SetWrap(c.wrap);
    text->SetText(c.text);
    // Just wide enough, or for a wrapped block just tall enough, at the normal size.
    auto* rect = text->gameObject().Get<UiTransform>();
    float minY = 1e9f, maxY = -1e9f;
    for (const GlyphBox& b : Glyphs(text->Mesh())) {
      minY = std::min(minY, b.minY);
      maxY = std::max(maxY, b.maxY);
    }
    rect->SetSizeDelta(c.wrap ? Vector2{400, (maxY - minY) * 1.2f}
                              : Vector2{text->PreferredSize().x * 1.08f, 200});
    SizeScale larger(1.25f);
    const auto& mesh = text->Mesh();
    EXPECT_GE(text->AppliedSizeScale(), 1.0f) << c.text;
    EXPECT_LT(text->AppliedSizeScale(), 1.25f) << c.text;
    Vector2 size = rect->SizeDelta();
    for (const GlyphBox& b : Glyphs(mesh)) {
      EXPECT_GE(b.minX, -size.x / 2 - 1) << c.text;
      EXPECT_LE(b.maxX, size.x / 2 + 1) << c.text;
      EXPECT_GE(b.minY, -size.y / 2 - 1) << c.text;
      EXPECT_LE(b.maxY, size.y / 2 + 1) << c.text;
    }
  }
}

TEST(TextSizeScale, AFactorThatIsNotAPositiveNumberIsIgnored) {
  Text::SetSizeScale(1.25f);
  for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
    Text::SetSizeScale(bad);
    EXPECT_FLOAT_EQ(Text::SizeScale(), 1.25f) << bad;
  }
  Text::SetSizeScale(1);
}
