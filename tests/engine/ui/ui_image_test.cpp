/*
 * Checks the geometry that UI images generate: simple, filled, sliced and aspect-preserving quads,
 * and raw images with their own uv rectangle. A test sets properties on the fixture's centred 200
 * x 100 image, asks for its mesh and reduces the vertices to position and uv bounds, or to a
 * summed triangle area where bounds alone would not reveal the shape. Local y runs up while
 * texture v runs down, so expected v ranges are flipped against y. The raw image test also follows
 * the result into the draw list.
 */
#include "engine/ui/ui_image.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui_fixture.h"

using namespace engine;

namespace {

// The bounds start inverted, so the first vertex replaces them all and an empty mesh leaves min
// above max, which fails the range checks. The order of the fields matters: the fill cases
// initialise them by position.
struct Extent {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  float minU = 1e9f, maxU = -1e9f, minV = 1e9f, maxV = -1e9f;
};

Extent ExtentOf(const std::vector<UiMeshVertex>& mesh) {
  Extent e;
  for (const UiMeshVertex& v : mesh) {
    e.minX = std::min(e.minX, v.position.x);
    e.maxX = std::max(e.maxX, v.position.x);
    e.minY = std::min(e.minY, v.position.y);
    e.maxY = std::max(e.maxY, v.position.y);
    e.minU = std::min(e.minU, v.uv0.x);
    e.maxU = std::max(e.maxU, v.uv0.x);
    e.minV = std::min(e.minV, v.uv0.y);
    e.maxV = std::max(e.maxV, v.uv0.y);
  }
  return e;
}

std::shared_ptr<Sprite> TestSprite() {
  auto s = std::make_shared<Sprite>();
  s->uvMin = {0.25f, 0.5f};
  s->uvMax = {0.75f, 1.0f};
  s->size = {40, 20};
  s->border = {10, 5, 10, 5};
  return s;
}

}  // namespace

class UiImageTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // 200 x 100 units with its pivot at the centre: the local rectangle is (-100, -50)..(100, 50).
    UiTransform* ui =
        MakeUi("Image", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    image = ui->gameObject().AddComponent<UiImage>();
  }
  Canvas* canvas = nullptr;
  UiImage* image = nullptr;
};

TEST_F(UiImageTest, SimpleImageIsOneQuadOverTheSpriteRegion) {
  image->SetSprite(TestSprite());
  const auto& mesh = image->Mesh();
  ASSERT_EQ(mesh.size(), 6u);
  Extent e = ExtentOf(mesh);
  EXPECT_FLOAT_EQ(e.minX, -100);
  EXPECT_FLOAT_EQ(e.maxY, 50);
  EXPECT_FLOAT_EQ(e.minU, 0.25f);
  EXPECT_FLOAT_EQ(e.maxV, 1.0f);
  // The top-left corner samples the region's top-left (texture v runs down).
  for (const UiMeshVertex& v : mesh)
    if (v.position.x < 0 && v.position.y > 0) {
      EXPECT_EQ(v.uv0, (Vector2{0.25f, 0.5f}));
    }
}

TEST_F(UiImageTest, HorizontalAndVerticalFillsCutTheQuadAndItsTexture) {
  image->SetType(ImageType::Filled);
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    Extent expected;  // positions and uvs (no sprite: uv 0..1, v down)
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {-100, -50, -50, 50, 0, 0.25f, 0, 1}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {50, 100, -50, 50, 0.75f, 1, 0, 1}},
      {FillMethod::Horizontal, FillOrigin::Left, 1, {-100, 100, -50, 50, 0, 1, 0, 1}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {-100, 100, -50, 0, 0, 1, 0.5f, 1}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, {-100, 100, 0, 50, 0, 1, 0, 0.5f}},
  };
  // A fill keeps the part next to its origin and cuts the uvs by the same share. Right at 0.25
  // keeps 200 * 0.25 = 50 units, x from 50 to 100, with u from 0.75 to 1.
  for (const Case& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    Extent e = ExtentOf(image->Mesh());
    SCOPED_TRACE(static_cast<int>(c.method) * 100 + static_cast<int>(c.origin) * 10 + c.amount);
    EXPECT_NEAR(e.minX, c.expected.minX, 1e-4f);
    EXPECT_NEAR(e.maxX, c.expected.maxX, 1e-4f);
    EXPECT_NEAR(e.minY, c.expected.minY, 1e-4f);
    EXPECT_NEAR(e.maxY, c.expected.maxY, 1e-4f);
    EXPECT_NEAR(e.minU, c.expected.minU, 1e-4f);
    EXPECT_NEAR(e.maxU, c.expected.maxU, 1e-4f);
    EXPECT_NEAR(e.minV, c.expected.minV, 1e-4f);
    EXPECT_NEAR(e.maxV, c.expected.maxV, 1e-4f);
  }
  // A fill of zero must give no vertices at all, not a quad of zero width.
  image->SetFillAmount(0);
  EXPECT_TRUE(image->Mesh().empty());
}

TEST_F(UiImageTest, RadialFillCoversItsShareOfTheRectangle) {
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Radial360);
  const float full = 200 * 100;
  for (FillOrigin origin :
       {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left})
    for (bool clockwise : {true, false})
      // Multiples of an eighth end on a corner or an edge midpoint, where the area is exact.
      for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 0.875f, 1.0f}) {
        image->SetFillOrigin(origin);
        image->SetFillClockwise(clockwise);
        image->SetFillAmount(amount);
        // The sweep is stretched with the rectangle: an eighth from the top must reach the corner,
        // giving a triangle of 100 * 50 / 2 = 2500, an eighth of 20000. A true 45 degree ray would
        // meet the top edge at x = 50 and cover only 1250.
        EXPECT_NEAR(Area(image->Mesh()), full * amount, 1e-2f)
            << "origin " << static_cast<int>(origin) << " cw " << clockwise << " " << amount;
      }
}

TEST_F(UiImageTest, RadialFillSweepsFromItsOriginInItsDirection) {
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillOrigin(FillOrigin::Top);
  image->SetFillAmount(0.25f);
  image->SetFillClockwise(true);
  Extent e = ExtentOf(image->Mesh());
  // A quarter clockwise from the top is the top-right quadrant.
  EXPECT_NEAR(e.minX, 0, 1e-4f);
  EXPECT_NEAR(e.maxX, 100, 1e-4f);
  EXPECT_NEAR(e.minY, 0, 1e-4f);
  EXPECT_NEAR(e.maxY, 50, 1e-4f);
  // Its texture follows: u from the middle to the right, v from the top to the middle.
  EXPECT_NEAR(e.minU, 0.5f, 1e-4f);
  EXPECT_NEAR(e.maxV, 0.5f, 1e-4f);
  // Only the direction changes, so the same quarter from the top now covers the top-left quadrant.
  image->SetFillClockwise(false);
  e = ExtentOf(image->Mesh());
  EXPECT_NEAR(e.minX, -100, 1e-4f);
  EXPECT_NEAR(e.maxX, 0, 1e-4f);
  // A small fill is a thin wedge next to the origin.
  image->SetFillOrigin(FillOrigin::Bottom);
  image->SetFillClockwise(true);
  image->SetFillAmount(0.05f);
  e = ExtentOf(image->Mesh());
  EXPECT_NEAR(e.minY, -50, 1e-4f);
  // The wedge has its tip at the rectangle's centre, so y = 0 is the highest it may reach.
  EXPECT_LE(e.maxY, 0 + 1e-4f);
  EXPECT_LE(e.maxX, 1e-4f);  // clockwise from the bottom goes left
}

TEST_F(UiImageTest, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
  image->SetSprite(TestSprite());
  image->SetType(ImageType::Sliced);
  const auto& mesh = image->Mesh();
  // Two borders per axis cut the rectangle into three columns and three rows, each cell a quad of
  // six vertices.
  ASSERT_EQ(mesh.size(), 9u * 6);
  EXPECT_NEAR(Area(mesh), 200 * 100, 1e-2f);
  // The bottom-left corner quad: 10 x 5 units, a quarter of the sprite's uv width, v from the
  // region's bottom up by a quarter.
  std::vector<UiMeshVertex> corner(mesh.begin(), mesh.begin() + 6);
  Extent e = ExtentOf(corner);
  EXPECT_FLOAT_EQ(e.minX, -100);
  EXPECT_FLOAT_EQ(e.maxX, -90);
  EXPECT_FLOAT_EQ(e.minY, -50);
  EXPECT_FLOAT_EQ(e.maxY, -45);
  EXPECT_FLOAT_EQ(e.minU, 0.25f);
  EXPECT_FLOAT_EQ(e.maxU, 0.375f);
  EXPECT_FLOAT_EQ(e.minV, 0.875f);
  EXPECT_FLOAT_EQ(e.maxV, 1.0f);

  // Without the centre cell the other eight quads remain as a frame.
  image->SetFillCenter(false);
  EXPECT_EQ(image->Mesh().size(), 8u * 6);
  // A rectangle narrower than its borders shrinks them instead of folding over.
  image->RectTransform()->SetSizeDelta({10, 100});
  image->SetFillCenter(true);
  Extent all = ExtentOf(image->Mesh());
  EXPECT_FLOAT_EQ(all.minX, -5);
  EXPECT_FLOAT_EQ(all.maxX, 5);
  // Borders of 10 + 10 do not fit into 10 units. Unshrunk, the three columns would each span -5 to
  // 5, the middle one reversed: the extent would still look right, but the summed area would be
  // 3000 instead of 1000.
  EXPECT_NEAR(Area(image->Mesh()), 10 * 100, 1e-3f);
}

TEST_F(UiImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
  auto sprite = TestSprite();
  sprite->size = {50, 100};  // tall
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  Extent e = ExtentOf(image->Mesh());
  // The height limits the scale: min(200 / 50, 100 / 100) = 1, so the sprite stays 50 units wide
  // and is centred in the 200.
  EXPECT_FLOAT_EQ(e.minX, -25);
  EXPECT_FLOAT_EQ(e.maxX, 25);
  EXPECT_FLOAT_EQ(e.minY, -50);
  EXPECT_FLOAT_EQ(e.maxY, 50);
}

TEST_F(UiImageTest, RawImageDrawsItsTextureWithItsUvRect) {
  auto* raw = MakeUi("Raw", &canvas->gameObject(), {0, 0}, {1, 1}, {}, {})
                  ->gameObject()
                  .AddComponent<RawImage>();
  raw->SetTexture(7);
  // The rectangle is given as x, y, width and height, so u runs from 0.5 to 0.5 + 0.5 = 1 and v
  // from 0 to 0.25.
  raw->SetUvRect({0.5f, 0, 0.5f, 0.25f});
  Extent e = ExtentOf(raw->Mesh());
  EXPECT_FLOAT_EQ(e.maxX - e.minX, 640);
  EXPECT_FLOAT_EQ(e.minU, 0.5f);
  EXPECT_FLOAT_EQ(e.maxU, 1.0f);
  EXPECT_FLOAT_EQ(e.maxV, 0.25f);
  DrawList list;
  canvas->DrawOverlay(list);
  // The fixture's own image is drawn too, even without a sprite. It comes first and uses another
  // texture, so the raw image lands in a second batch.
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.Batches()[1].texture, 7);
}
