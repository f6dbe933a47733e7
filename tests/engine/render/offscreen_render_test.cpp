// Draws small scenes with real GL ES (SDL's offscreen driver on Mesa's llvmpipe, no X server)
// and reads the pixels back. Screen pixels map one to one onto world units: the 64 x 64 view is
// centred on the origin, so world (x, y) is pixel (32 + x, 32 - y).

#include <gmock/gmock.h>
#include <stb_image.h>

#include <array>

#include "engine/app/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// Side of the square window in pixels. The offsets of 32 in At are half of it and have to change
// with it.
constexpr int kSize = 64;

Image Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.Pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  return img;
}

// A test shader that multiplies by the "_Tint" colour and by "_Amount".
ShaderDesc TintShader() {
  ShaderDesc d;
  d.name = "TestTint";
  // The tint's rgb is scaled by the amount, then all four channels by the vertex alpha, which is
  // the premultiplied form. The rgb of a_color is not used, so a renderer's own colour counts here
  // only through its alpha.
  d.vertexSource = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_value0;
attribute vec4 a_value1;
uniform mat4 u_viewProj;
varying vec2 v_uv;
varying vec4 v_tint;
void main() {
  v_uv = a_uv;
  v_tint = vec4(a_value0.rgb * a_value1.x, 1.0) * a_color.a;
  gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
}
)";
  d.fragmentSource = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_tint;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_tint; }
)";
  // The index and component after each type line up with the shader's inputs: 0, 0 with a_value0
  // and 1, 0 with a_value1.x. The last braces are the defaults, white and 1, which leave the
  // texture's colour as it is.
  d.values.push_back({"_Tint", ShaderValueType::Vector4, 0, 0, {1, 1, 1, 1}});
  d.values.push_back({"_Amount", ShaderValueType::Float, 1, 0, {1, 0, 0, 0}});
  return d;
}

// Gives each test a fresh window, renderer, camera and two atlas pages. A test adds sprites with
// Add, runs a frame and captures it with Draw, then reads colours by world position with At.
class OffscreenRenderTest : public EngineTest {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = kSize;
    options.height = kSize;
    options.offscreen = true;
    options.vsync = false;
    // Skipping in SetUp also skips the test body, so a machine without a GL context reports a skip
    // and not a failure.
    if (!platform.Open(options))
      GTEST_SKIP() << "No GL ES 2.0 context through SDL's offscreen driver (needs Mesa's EGL, "
                      "libegl-mesa0 and libgl1-mesa-dri): "
                   << platform.Error();
    renderer = Renderer::Install(app.world());
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(Screen::Width(), kSize);
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    // The orthographic size is half the view's height: 32 units each way over 64 pixels makes one
    // unit one pixel, which At relies on.
    cam->SetOrthographicSize(kSize / 2.0f);
    cam->SetBackgroundColor(Color::Black());
    // Page 0 is plain white, so a sprite using it shows exactly its own colour.
    pages = Renderer::SetAtlasPages({Solid(4, 4, 255, 255, 255), StripedPage()});
  }
  // Also runs after a skipped SetUp; the renderer is then still null and resetting it does
  // nothing.
  void TearDown() override {
    renderer.reset();  // before the world, which it leaves on the way out
    EngineTest::TearDown();
  }

  // Page 1: left half red, right half blue.
  static Image StripedPage() {
    Image img = Solid(2, 1, 255, 0, 0);
    uint8_t* p = img.Pixel(1, 0);
    // Turns the second red pixel blue; green and alpha stay as Solid set them.
    p[0] = 0, p[2] = 255;
    return img;
  }
  // Covers the whole page with its UVs, so size alone decides how far the page is stretched, in
  // world units.
  static std::shared_ptr<Sprite> Region(int page, Vector2 size) {
    auto s = std::make_shared<Sprite>();
    s->page = page;
    s->size = size;
    s->uvMin = {0, 0};
    s->uvMax = {1, 1};
    return s;
  }
  // The sprite is centred on the given position, and a smaller z is nearer the viewer.
  SpriteRenderer* Add(std::shared_ptr<Sprite> sprite, Vector3 at, Color color = Color::White()) {
    auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    r->transform().SetPosition(at);
    r->SetSprite(std::move(sprite));
    r->SetColor(color);
    return r;
  }
  // Runs one frame before the capture, so changes made since the last call are in the picture.
  Image Draw() {
    Frames(1);
    return renderer->CaptureFrame();
  }
  // The pixel at world (x, y).
  static std::array<int, 3> At(const Image& img, float x, float y) {
    // World y points up and image rows go down, hence the minus: (-16, 8) is pixel (16, 24). To
    // stay inside the picture x must be in -32 to 31 and y in -31 to 32.
    const uint8_t* p = img.Pixel(static_cast<int>(32 + x), static_cast<int>(32 - y));
    return {p[0], p[1], p[2]};
  }

  // Members are destroyed in reverse order, so being declared before the renderer keeps the
  // platform alive longer than it.
  SdlPlatform platform;
  std::unique_ptr<Renderer> renderer;
  std::vector<TextureId> pages;
};

// Allows 3 steps per channel for rounding: half of 255 may come back as 127 or 128.
MATCHER_P3(Rgb, r, g, b, "") {
  return std::abs(arg[0] - r) <= 3 && std::abs(arg[1] - g) <= 3 && std::abs(arg[2] - b) <= 3;
}

}  // namespace

TEST_F(OffscreenRenderTest, ASpriteShowsItsColourAtItsPlaceOnTheBackground) {
  Add(Region(0, {16, 16}), {-16, 8, 0}, Color::Hex(0x20c040));
  Image img = Draw();
  ASSERT_EQ(img.width, kSize);
  EXPECT_THAT(At(img, -16, 8), Rgb(0x20, 0xc0, 0x40));
  EXPECT_THAT(At(img, -23, 15), Rgb(0x20, 0xc0, 0x40));  // just inside the top-left corner
  EXPECT_THAT(At(img, -16, -4), Rgb(0, 0, 0));           // below it
  EXPECT_THAT(At(img, 16, 8), Rgb(0, 0, 0));             // the other side
  EXPECT_EQ(renderer->WorldDrawCalls(), 1);
}

TEST_F(OffscreenRenderTest, HalfAlphaBlendsOverWhatIsBehind) {
  Add(Region(0, {20, 20}), {0, 0, 10}, Color::Hex(0xff0000));
  // Half of 255 blue over red leaves about 128 of each.
  Add(Region(0, {20, 20}), {0, 0, 0}, Color::Hex(0x0000ff, 0.5f));
  EXPECT_THAT(At(Draw(), 0, 0), Rgb(128, 0, 128));
}

TEST_F(OffscreenRenderTest, NamedShaderValuesTintEachRendererInOneDrawCall) {
  Renderer::RegisterShader(TintShader());
  SpriteRenderer* green = Add(Region(0, {10, 10}), {-15, 0, 0});
  green->SetShader("TestTint");
  green->Values().SetColor("_Tint", {0, 1, 0, 1});
  SpriteRenderer* dim = Add(Region(0, {10, 10}), {0, 0, 0});
  dim->SetShader("TestTint");
  dim->Values().SetColor("_Tint", {1, 0, 1, 1});
  dim->Values().SetFloat("_Amount", 0.5f);
  SpriteRenderer* plain = Add(Region(0, {10, 10}), {15, 0, 0});
  plain->SetShader("TestTint");  // the declared defaults: white, full
  Image img = Draw();
  EXPECT_THAT(At(img, -15, 0), Rgb(0, 255, 0));
  EXPECT_THAT(At(img, 0, 0), Rgb(128, 0, 128));
  EXPECT_THAT(At(img, 15, 0), Rgb(255, 255, 255));
  // The three renderers differ only in values that travel with the vertices as attributes, so one
  // draw call can hold them all.
  EXPECT_EQ(renderer->WorldDrawCalls(), 1);
}

TEST_F(OffscreenRenderTest, FlipXMirrorsTheSprite) {
  SpriteRenderer* r = Add(Region(1, {32, 8}), {0, 0, 0});
  Image img = Draw();
  EXPECT_THAT(At(img, -12, 0), Rgb(255, 0, 0));
  EXPECT_THAT(At(img, 12, 0), Rgb(0, 0, 255));
  // Flipped between two frames of the same renderer, which shows that the change takes effect on a
  // sprite already drawn.
  r->SetFlipX(true);
  img = Draw();
  EXPECT_THAT(At(img, -12, 0), Rgb(0, 0, 255));
  EXPECT_THAT(At(img, 12, 0), Rgb(255, 0, 0));
}

TEST_F(OffscreenRenderTest, NearerDepthCoversFartherAndSortingOrderCoversBoth) {
  Add(Region(0, {20, 20}), {0, 0, 1}, Color::Hex(0x0000ff));  // nearer, made first
  Add(Region(0, {20, 20}), {4, 0, 5}, Color::Hex(0xff0000));  // farther, made last
  // At x 2 both sprites are present, one covering -10 to 10 and the other -6 to 14, so depth must
  // decide and not the order they were made in.
  EXPECT_THAT(At(Draw(), 2, 0), Rgb(0, 0, 255));
  // At z 50 this is the farthest of the three, so only its sorting order can bring it to the
  // front.
  SpriteRenderer* top = Add(Region(0, {6, 6}), {2, 0, 50}, Color::Hex(0x00ff00));
  top->SetSortingOrder(1);
  Image img = Draw();
  EXPECT_THAT(At(img, 2, 0), Rgb(0, 255, 0));
  EXPECT_THAT(At(img, 12, 0), Rgb(255, 0, 0));  // only the far one reaches there
}

TEST_F(OffscreenRenderTest, ParticlesAndOverlaysDrawOverTheWorld) {
  Add(Region(0, {64, 64}), {0, 0, 0}, Color::Hex(0x404040));
  auto* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  // With the system stopped, no speed and an end alpha of 1, the single particle emitted below
  // stays at (10, -10) in full colour for the capture.
  ps->Stop();
  ps->Main().startSpeed = 0;
  ps->Main().startSize = 8;
  ps->Main().endAlpha = 1;
  ps->Main().startColor = Color::Hex(0xffff00);
  ps->EmitAt(1, {10, -10});

  // Fills a 12 x 12 square in the top-left corner. Two of these cover the same pixels, so the
  // colour seen there tells which was drawn last.
  struct Corner : OverlayDrawer {
    int order;
    Color color;
    Corner(int o, Color c) : order(o), color(c) {}
    int OverlayOrder() const override { return order; }
    void DrawOverlay(DrawList& list) override {
      UiVertex v[4];
      v[0].position = {0, 0}, v[1].position = {12, 0}, v[2].position = {12, 12},
      v[3].position = {0, 12};
      for (UiVertex& c : v) c.color = color;
      list.AddQuad(kWhiteTexture, "", v);
    }
  };
  Corner under(0, Color::Hex(0xff0000)), over(5, Color::Hex(0x00ffff));
  Renderer::AddOverlay(&over);  // added first, drawn last
  Renderer::AddOverlay(&under);
  Image img = Draw();
  // The overlays are locals registered by address, so they must be taken off before the test
  // returns.
  Renderer::RemoveOverlay(&over);
  Renderer::RemoveOverlay(&under);
  EXPECT_THAT(At(img, 10, -10), Rgb(255, 255, 0));
  EXPECT_THAT(At(img, -20, -20), Rgb(0x40, 0x40, 0x40));
  // Overlay pixels are y down from the top-left.
  const uint8_t* p = img.Pixel(4, 4);
  EXPECT_THAT((std::array<int, 3>{p[0], p[1], p[2]}), Rgb(0, 255, 255));
  // Overlays count towards DrawCalls but not WorldDrawCalls, one call each here.
  EXPECT_EQ(renderer->DrawCalls(), renderer->WorldDrawCalls() + 2);
}

// Text makes and refreshes its glyph texture while its canvas draws; that frame shows it.
TEST_F(OffscreenRenderTest, ATextureMadeOrChangedWhileAnOverlayDrawsShowsInThatFrame) {
  struct Lazy : OverlayDrawer {
    TextureId texture = kNoTexture;
    Image picture = Solid(2, 2, 255, 0, 0);
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(DrawList& list) override {
      // The first frame has no texture and creates one. The second updates that texture in place,
      // and a new one is made only if the update is refused.
      if (texture == kNoTexture || !Renderer::UpdateTexture(texture, picture))
        texture = Renderer::CreateTexture(picture);
      UiVertex v[4];
      v[0].position = {0, 0}, v[1].position = {16, 0}, v[2].position = {16, 16},
      v[3].position = {0, 16};
      v[1].uv = {1, 0}, v[2].uv = {1, 1}, v[3].uv = {0, 1};
      list.AddQuad(texture, "", v);
    }
  } lazy;
  Renderer::AddOverlay(&lazy);
  Image first = Draw();
  // Only the picture changes here; the upload happens inside DrawOverlay during the next frame,
  // which must already show green.
  lazy.picture = Solid(2, 2, 0, 255, 0);
  Image second = Draw();
  Renderer::RemoveOverlay(&lazy);
  const uint8_t* p = first.Pixel(8, 8);
  EXPECT_THAT((std::array<int, 3>{p[0], p[1], p[2]}), Rgb(255, 0, 0));
  p = second.Pixel(8, 8);
  EXPECT_THAT((std::array<int, 3>{p[0], p[1], p[2]}), Rgb(0, 255, 0));
}

TEST_F(OffscreenRenderTest, UpdatedTexturesAndCapturedFramesRoundTripThroughPng) {
  TextureId t = Renderer::CreateTexture(Solid(2, 2, 255, 0, 0));
  // The new picture is 2 x 2 where the page was 4 x 4, so an update may change the size.
  Renderer::UpdateTexture(pages[0], Solid(2, 2, 0, 0, 255));
  // Covers only the upper half of the view, leaving the lower half black, so that a picture
  // written upside down would be noticed.
  Add(Region(0, {64, 32}), {0, 16, 0});
  Image img = Draw();
  EXPECT_THAT(At(img, 0, 8), Rgb(0, 0, 255));  // the page's new picture
  // The texture is never drawn; it only shows that a new id comes after those of the pages.
  EXPECT_GT(t, pages.back());

  TempDir dir;
  std::string path = (dir.Path() / "frame.png").string();
  ASSERT_TRUE(WritePng(path, img));
  int w = 0, h = 0, n = 0;
  // The final 4 asks for four channels whatever the file holds, which the index sums below depend
  // on: row 4, column 32, blue is byte (4 * 64 + 32) * 4 + 2 = 1154.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, kSize);
  EXPECT_EQ(h, kSize);
  // Row 0 of the file is the top of the picture.
  EXPECT_EQ(data[(4 * kSize + 32) * 4 + 2], img.Pixel(32, 4)[2]);
  EXPECT_EQ(data[(60 * kSize + 32) * 4 + 2], img.Pixel(32, 60)[2]);
  // Without this difference the two row checks would also pass for a flipped file.
  EXPECT_NE(img.Pixel(32, 4)[2], img.Pixel(32, 60)[2]);
  stbi_image_free(data);
  EXPECT_FALSE(WritePng((dir.Path() / "no-such-dir" / "x.png").string(), img));
}

// Rows of a page changed in place show at the next frame, and only they change; rows outside
// the page or a page never given are refused.
TEST_F(OffscreenRenderTest, RowsOfAPageChangedInPlaceShowAtTheNextFrame) {
  Add(Region(0, {32, 32}), {0, 0, 0});
  EXPECT_THAT(At(Draw(), 0, 8), Rgb(255, 255, 255));
  // The arguments are page, first row and number of rows. The returned picture is edited directly,
  // with no further call before the frame.
  Image* page = Renderer::EditAtlasPage(0, 2, 2);  // the bottom half of the 4 x 4 page
  ASSERT_NE(page, nullptr);
  for (int y = 2; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = page->Pixel(x, y);
      p[0] = 0, p[1] = 255, p[2] = 0;
    }
  Image img = Draw();
  // The 32 unit sprite stretches each page row over 8 units, with the changed half below y 0.
  // Points 8 above and 8 below are well clear of that seam.
  EXPECT_THAT(At(img, 0, 8), Rgb(255, 255, 255));
  EXPECT_THAT(At(img, 0, -8), Rgb(0, 255, 0));

  LogCapture log;
  // Rows 3 and 4 are asked for, but a page of 4 rows ends at row 3.
  EXPECT_EQ(Renderer::EditAtlasPage(0, 3, 2), nullptr);
  EXPECT_EQ(Renderer::EditAtlasPage(0, -1, 2), nullptr);
  EXPECT_EQ(Renderer::EditAtlasPage(7, 0, 1), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "EditAtlasPage: page 7"));
  // A page given again is uploaded whole, whatever rows were changed before.
  Renderer::EditAtlasPage(0, 0, 1);
  Renderer::SetAtlasPages({Solid(4, 4, 0, 0, 255), StripedPage()});
  // World y 8 is pixel row 24, which falls in page row 1, outside the single row edited just
  // before. Blue there shows that more than that row was uploaded.
  EXPECT_THAT(At(Draw(), 0, 8), Rgb(0, 0, 255));
}

TEST_F(OffscreenRenderTest, ABrokenShaderLogsAndDrawsAsTheDefault) {
  // Has to exist before the shader is registered and drawn, so that the error is caught whichever
  // step logs it.
  LogCapture capture;
  ShaderDesc broken = TintShader();
  broken.name = "TestBroken";
  // The name nope is not declared, so the fragment shader cannot compile, while the vertex shader
  // stays valid.
  broken.fragmentSource = "#version 100\nvoid main() { gl_FragColor = nope; }\n";
  Renderer::RegisterShader(broken);
  Add(Region(0, {10, 10}), {0, 0, 0}, Color::Hex(0xffffff))->SetShader("TestBroken");
  // The sprite must still appear, white on the black background, and not vanish with its shader.
  EXPECT_THAT(At(Draw(), 0, 0), Rgb(255, 255, 255));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "TestBroken"));
}
