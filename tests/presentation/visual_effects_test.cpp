/*
 * Drives the visual effect components for a set number of 1/60 s frames, or hands them a mesh
 * directly, and compares what they leave on their object with values worked out by hand. The
 * outline tests run first on a made-up glyph quad, then on the mesh of a laid-out text, so the
 * same per-vertex packing is tested with known and with real numbers. The other tests sample a
 * time-based effect at chosen frames, so each expected value depends on every frame run before it
 * in that test. Tests that pause do so through the time scale, which separates effects on real
 * time from those on game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "presentation/blinking_graphic.h"
#include "presentation/outlined_text.h"
#include "presentation/sine_mover.h"
#include "presentation/transform_shaker.h"
#include "presentation/tween_fader.h"
#include "support/engine_fixture.h"

namespace Vantrel {
namespace {

using engine::GameObject;
using engine::UiMeshVertex;
using engine::Vector2;
using engine::Vector3;

using VisualEffectsTest = EngineTest;

// The corners of one glyph quad: (0,0)-(10,20) on the texture rectangle (0.1,0.2)-(0.3,0.6),
// so 10 units span 0.2 in u and 20 units 0.4 in v, downwards: 0.02 a unit both ways.
enum Corner { kTL, kTR, kBR, kBL };

// The corner value indexes all four arrays, so their entries must stay in the enum's order: kBR
// gives position (10, 0) with texture coordinate (0.3, 0.6). The colour and uv2 are there to show
// that the effect passes them through unchanged.
UiMeshVertex GlyphCorner(Corner c) {
  const float x[] = {0, 10, 10, 0}, y[] = {20, 20, 0, 0};
  const float u[] = {0.1f, 0.3f, 0.3f, 0.1f}, w[] = {0.2f, 0.2f, 0.6f, 0.6f};
  UiMeshVertex vertex;
  vertex.position = {x[c], y[c], 0};
  vertex.uv0 = {u[c], w[c]};
  vertex.color = {10, 20, 30, 255};
  vertex.uv2 = {7, 8};
  return vertex;
}

// Six corners make two triangles, so two of the four corners appear twice. The effect must tell
// which way is outwards from the vertices themselves, not from their place in the list.
struct QuadOrder {
  const char* name;
  Corner corners[6];
};

// The engine's own order (the second triangle starts on the diagonal), and others a mesh may
// hold.
const QuadOrder kQuadOrders[] = {
    {"engine", {kTL, kTR, kBR, kTL, kBR, kBL}},
    {"from bottom-left", {kBL, kTL, kTR, kTR, kBR, kBL}},
    {"diagonal last", {kBL, kBR, kTR, kTR, kTL, kBL}},
};

// With size 2 the top-right corner goes from (10, 20) to (12, 22), and its texture coordinate from
// (0.3, 0.2) to (0.34, 0.16). Size 0 must leave both where they were and still fill the extra
// channels.
TEST_F(VisualEffectsTest, OutlinedTextGrowsEachGlyphAndFillsTheOutlineChannels) {
  for (float size : {0.0f, 2.0f}) {
    for (const QuadOrder& order : kQuadOrders) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", " << order.name);
      auto* effect = GameObject::Create("Label")->AddComponent<OutlinedText>();
      effect->m_size = size;
      effect->m_glowColor = {0.25f, 0.5f, 0.75f, 0.8f};
      std::vector<UiMeshVertex> mesh;
      for (Corner c : order.corners) mesh.push_back(GlyphCorner(c));
      // Called directly, without a text or a frame, so the only geometry the effect has to work
      // from is these six vertices.
      effect->ModifyMesh(mesh);
      ASSERT_EQ(mesh.size(), 6u);
      for (size_t i = 0; i < mesh.size(); ++i) {
        SCOPED_TRACE(i);
        const UiMeshVertex& v = mesh[i];
        UiMeshVertex plain = GlyphCorner(order.corners[i]);
        // Outwards by `size` both ways; the texture grows with it at 0.02 a unit, v downwards.
        float dx = plain.position.x > 5 ? size : -size, dy = plain.position.y > 10 ? size : -size;
        EXPECT_NEAR(v.position.x, plain.position.x + dx, 1e-5f);
        EXPECT_NEAR(v.position.y, plain.position.y + dy, 1e-5f);
        EXPECT_NEAR(v.uv0.x, plain.uv0.x + 0.02f * dx, 1e-5f);
        EXPECT_NEAR(v.uv0.y, plain.uv0.y - 0.02f * dy, 1e-5f);
        // The glow colour travels in the mesh: its alpha replaces the position's z, and its red,
        // green and blue take the normal.
        EXPECT_FLOAT_EQ(v.position.z, 0.8f);
        EXPECT_EQ(v.normal, (Vector3{0.25f, 0.5f, 0.75f}));
        // uv1 holds the outline's width in texture units on each axis, 0.04 for size 2.
        EXPECT_NEAR(v.uv1.x, 0.02f * size, 1e-5f);
        EXPECT_NEAR(v.uv1.y, 0.02f * size, 1e-5f);
        // The tangent keeps the glyph's rectangle as left, top, right, bottom from before it grew,
        // the same on all six vertices whatever the size.
        EXPECT_NEAR(v.tangent.x, 0.1f, 1e-6f);
        EXPECT_NEAR(v.tangent.y, 0.2f, 1e-6f);
        EXPECT_NEAR(v.tangent.z, 0.3f, 1e-6f);
        EXPECT_NEAR(v.tangent.w, 0.6f, 1e-6f);
        EXPECT_EQ(v.color, (engine::Color32{10, 20, 30, 255}));
        EXPECT_EQ(v.uv2, (Vector2{7, 8}));
      }
    }
  }
}

// On the mesh a text really makes, both triangles of a glyph agree: a corner they share has
// one texture coordinate, and each glyph's texture rectangle grows by the same texels per unit
// along both of its sides, so no half of a letter is skewed against the other.
TEST_F(VisualEffectsTest, OutlinedTextWorksOnARealTextMesh) {
  engine::Screen::Set(640, 1136, 326);
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  GameObject* label = GameObject::Create("Label", canvasObject);
  label->AddComponent<engine::UiTransform>()->SetSizeDelta({400, 100});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(40);
  text->SetText("Level 7");
  // A copy taken before the effect is added, so that rebuilding the text's mesh later cannot alter
  // the vertices compared against.
  const std::vector<UiMeshVertex> plain = text->Mesh();
  auto* effect = label->AddComponent<OutlinedText>();
  effect->m_size = 3;
  effect->SetGraphicDirty();
  const std::vector<UiMeshVertex>& outlined = text->Mesh();
  // These three stop the test rather than let it go on: the loops below index both meshes alike
  // and step six vertices at a time, and an empty mesh would pass them without checking anything.
  ASSERT_EQ(outlined.size(), plain.size());
  ASSERT_FALSE(plain.empty());
  ASSERT_EQ(plain.size() % 6, 0u);
  for (size_t i = 0; i < plain.size(); ++i) {
    // Absolute, because a corner moves left or right, up or down, depending on its side of the
    // glyph.
    EXPECT_NEAR(std::fabs(outlined[i].position.x - plain[i].position.x), 3, 1e-4f);
    EXPECT_NEAR(std::fabs(outlined[i].position.y - plain[i].position.y), 3, 1e-4f);
    // The glyph's own texture rectangle holds its original coordinates.
    EXPECT_GE(plain[i].uv0.x, outlined[i].tangent.x - 1e-6f);
    EXPECT_LE(plain[i].uv0.x, outlined[i].tangent.z + 1e-6f);
    EXPECT_GT(outlined[i].uv1.x, 0);
  }
  for (size_t glyph = 0; glyph < plain.size(); glyph += 6) {
    SCOPED_TRACE(testing::Message() << "glyph " << glyph / 6);
    for (size_t a = glyph; a < glyph + 6; ++a) {
      for (size_t b = a + 1; b < glyph + 6; ++b) {
        // Corners are matched by their position before the effect, so the check does not depend on
        // the order in which the text emits them.
        if (plain[a].position != plain[b].position) continue;
        EXPECT_NEAR(outlined[a].uv0.x, outlined[b].uv0.x, 1e-6f);
        EXPECT_NEAR(outlined[a].uv0.y, outlined[b].uv0.y, 1e-6f);
      }
      // Pushed past the glyph's own rectangle at its texels per unit along each side.
      const engine::Vector4& rect = outlined[a].tangent;
      Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
      for (size_t k = glyph; k < glyph + 6; ++k) {
        lo = {std::min(lo.x, plain[k].position.x), std::min(lo.y, plain[k].position.y)};
        hi = {std::max(hi.x, plain[k].position.x), std::max(hi.y, plain[k].position.y)};
      }
      // Texture span over glyph span gives texture units per unit of length, times the outline
      // size of 3. A glyph 10 wide spanning 0.2 in u would give 0.06.
      EXPECT_NEAR(outlined[a].uv1.x, (rect.z - rect.x) / (hi.x - lo.x) * 3, 1e-5f);
      EXPECT_NEAR(outlined[a].uv1.y, (rect.w - rect.y) / (hi.y - lo.y) * 3, 1e-5f);
    }
  }
}

struct BlinkCase {
  int frame;  // 1/60 s frames of real time
  bool shown;
};

// The time scale is zero throughout, so only real time can drive the blinking. The samples keep
// clear of the switches at multiples of 30 frames: 95 is 35 frames into its second and hidden, 130
// is 10 into its second and shown.
TEST_F(VisualEffectsTest, BlinkingGraphicShowsTheFirstHalfOfEverySecondAlsoWhilePaused) {
  auto* image = GameObject::Create("Prompt")->AddComponent<engine::UiImage>();
  image->gameObject().AddComponent<BlinkingGraphic>();
  engine::Time::SetTimeScale(0);
  const BlinkCase cases[] = {{15, true},  {29, true}, {31, false}, {45, false},
                             {59, false}, {61, true}, {95, false}, {130, true}};
  int at = 0;
  for (const BlinkCase& c : cases) {
    SCOPED_TRACE(c.frame);
    // The cases count frames from the start of the test, so only the difference from the last one
    // is run; they must stay in ascending order.
    Frames(c.frame - at);
    at = c.frame;
    EXPECT_EQ(image->Enabled(), c.shown);
  }
  engine::Time::SetTimeScale(1);
}

// Forty frames are 0.67 s, in the hidden half. The 30 run after the pause bring game time to 70
// frames, or 1.17 s, in the shown half of the next second.
TEST_F(VisualEffectsTest, BlinkingGraphicOnGameTimeHoldsWhilePaused) {
  auto* image = GameObject::Create("Prompt")->AddComponent<engine::UiImage>();
  image->gameObject().AddComponent<BlinkingGraphic>()->_useUnscaledTime = false;
  Frames(40);
  EXPECT_FALSE(image->Enabled());
  engine::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_FALSE(image->Enabled());
  engine::Time::SetTimeScale(1);
  Frames(30);
  EXPECT_TRUE(image->Enabled());
}

TEST_F(VisualEffectsTest, TweenFaderGoesFromOpaqueToClearAndBackEveryTwoSeconds) {
  auto* sprite = GameObject::Create("Glow")->AddComponent<engine::SpriteRenderer>();
  // A start that is neither end of the fade: the sprite must read 1 after the first frame, so the
  // fader sets the alpha outright instead of fading from what it finds.
  sprite->SetAlpha(0.3f);
  sprite->gameObject().AddComponent<TweenFader>();
  GameObject* ui = GameObject::Create("UiGlow");
  ui->AddComponent<engine::UiTransform>();
  auto* group = ui->AddComponent<engine::CanvasGroup>();
  auto* fader = ui->AddComponent<TweenFader>();
  fader->_minAlpha = 0.2f;
  fader->_maxAlpha = 0.8f;
  Frames(1);
  EXPECT_NEAR(sprite->Alpha(), 1, 0.01f);
  EXPECT_NEAR(group->Alpha(), 0.8f, 0.01f);
  struct Sample {
    int frames;
    float sprite, group;
  };
  // In-out-sine legs of 1 s: half way at 0.5 s, clear at 1 s, opaque again at 2 s.
  const Sample samples[] = {
      {30, 0.5f, 0.5f}, {30, 0, 0.2f}, {30, 0.5f, 0.5f}, {30, 1, 0.8f}, {60, 0, 0.2f}};
  // Frame counts add up, giving samples at 0.5, 1, 1.5, 2 and 3 s after the first frame. Half way
  // through a leg the alpha changes by about 0.026 a frame, so the tolerance of 0.03 allows for
  // being one frame out.
  for (const Sample& s : samples) {
    Frames(s.frames);
    SCOPED_TRACE(engine::Time::GameTime());
    EXPECT_NEAR(sprite->Alpha(), s.sprite, 0.03f);
    EXPECT_NEAR(group->Alpha(), s.group, 0.03f);
  }
}

// With a period of 2 s, 30 frames are a quarter and 90 are three quarters. From a rest of 20 and
// an amount of 8, the two-way sway gives 28 then 12; the one-way sway gives 28 and is back at 20.
TEST_F(VisualEffectsTest, SineMoverSwaysAboutItsRestOrBetweenRestAndAmount) {
  struct Case {
    bool bidirectional;
    float quarter, threeQuarters;  // y at a quarter and three quarters of the period
  };
  for (Case c : {Case{true, 28, 12}, Case{false, 28, 20}}) {
    SCOPED_TRACE(c.bidirectional);
    // Each case counts its phase from here; the first one leaves 91 frames behind it.
    engine::Time::MarkLevelLoaded();
    GameObject* o = GameObject::Create("Title");
    o->transform().SetLocalPosition({5, 20, 1});
    auto* mover = o->AddComponent<SineMover>();
    mover->_amount = {0, 8, 0};
    mover->_period = 2;
    mover->_bidirectional = c.bidirectional;
    Frames(30);
    EXPECT_NEAR(o->transform().LocalPosition().y, c.quarter, 0.05f);
    Frames(60);
    EXPECT_NEAR(o->transform().LocalPosition().y, c.threeQuarters, 0.05f);
    EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(o->transform().LocalPosition().z, 1);
    GameObject::Destroy(o);
    Frames(1);
  }
}

// Sixty frames are a quarter of the 4 s period, so x stands at its full 6 while y, with no amount,
// keeps its 260.
TEST_F(VisualEffectsTest, SineMoverSwaysAUiElementByItsAnchoredPosition) {
  engine::Time::MarkLevelLoaded();
  GameObject* o = GameObject::Create("Logo");
  auto* ui = o->AddComponent<engine::UiTransform>();
  ui->SetAnchoredPosition({0, 260});
  auto* mover = o->AddComponent<SineMover>();
  mover->_amount = {6, 0, 0};
  mover->_period = 4;
  Frames(60);
  EXPECT_NEAR(ui->AnchoredPosition().x, 6, 0.05f);
  EXPECT_FLOAT_EQ(ui->AnchoredPosition().y, 260);
}

// The shake is about local (0, 0, 0), not about where the object stood: the starting (50, 60, 3)
// is dropped, z included, and is not restored at the end.
TEST_F(VisualEffectsTest, ShakeJittersAboutTheOriginThenEndsThereAndRemovesItself) {
  GameObject* o = GameObject::Create("Washer");
  o->transform().SetLocalPosition({50, 60, 3});
  TransformShaker* shaker = TransformShaker::Shake(5, 0.5f, o->transform());
  EXPECT_FLOAT_EQ(shaker->_amount, 5);
  EXPECT_NEAR(shaker->_endTime, engine::Time::GameTime() + 0.5f, 1e-5f);
  bool moved = false;
  // Twenty-five frames are 0.42 s, inside the 0.5 s shake; the ten run afterwards take it to 0.58
  // s, past the end.
  for (int i = 0; i < 25; ++i) {
    Frames(1);
    Vector3 p = o->transform().LocalPosition();
    EXPECT_LE(p.xy().Length(), 5.0001f);
    EXPECT_EQ(p.z, 0);
    // Gathered over all the frames, since a single offset may be small but an object that never
    // moves must fail.
    moved |= p.xy().Length() > 0;
  }
  EXPECT_TRUE(moved);
  Frames(10);
  EXPECT_EQ(o->transform().LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(o->Get<TransformShaker>(), nullptr);
}

// Ten frames use up 0.17 s of the shake. The pause lasts a full second, longer than the whole
// shake, yet the component must still be there; the last 30 frames cover the 20 that remain.
TEST_F(VisualEffectsTest, ShakeHoldsItsOffsetWhilePausedAndLastsThatMuchLonger) {
  GameObject* o = GameObject::Create("Washer");
  TransformShaker::Shake(5, 0.5f, o->transform());
  Frames(10);
  Vector3 held = o->transform().LocalPosition();
  engine::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(o->transform().LocalPosition(), held);
  EXPECT_NE(o->Get<TransformShaker>(), nullptr);
  engine::Time::SetTimeScale(1);
  Frames(30);
  EXPECT_EQ(o->transform().LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(o->Get<TransformShaker>(), nullptr);
}

}  // namespace
}  // namespace Vantrel
