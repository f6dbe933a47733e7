/*
 * Exercises effects that change a graphic over time or rewrite its mesh: outlined text, blinking,
 * fading, swaying and shaking. Each test builds a small object, sets the effect's public fields
 * before the next frame, then advances the engine by counted frames of 1/60 s and compares the
 * result with values worked out by hand. Several tests set the time scale to 0 to tell effects
 * that run on real time from those on game time.
 */
#include <gtest/gtest.h>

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

// One glyph quad as a text lays it out: (0,0)-(10,20) on the texture rectangle
// (0.1,0.2)-(0.3,0.6), two triangles, corners in the order the text emits them.
std::vector<UiMeshVertex> GlyphQuad() {
  // The colour and uv2 hold recognisable values so that the test can tell they pass through the
  // effect unchanged.
  auto v = [](float x, float y, float u, float w) {
    UiMeshVertex vertex;
    vertex.position = {x, y, 0};
    vertex.uv0 = {u, w};
    vertex.color = {10, 20, 30, 255};
    vertex.uv2 = {7, 8};
    return vertex;
  };
  UiMeshVertex bl = v(0, 0, 0.1f, 0.6f), tl = v(0, 20, 0.1f, 0.2f), tr = v(10, 20, 0.3f, 0.2f),
               br = v(10, 0, 0.3f, 0.6f);
  return {bl, tl, tr, tr, br, bl};
}

// One outline size with the expected corners. The spread is how far the texture coordinates grew
// on each axis, which the effect stores in uv1.
struct OutlineCase {
  float size;
  // Corner 0 (bottom-left) and corner 2 (top-right) after the effect.
  Vector2 p0, uv0, p2, uv2;
  Vector2 spread;
};

// Each corner moves outwards by the size, and its texture coordinates move in proportion. For size
// 2 that is 2 x 0.02 = 0.04, so u goes from 0.1 to 0.06 on the left; v runs downwards, so it rises
// from 0.6 to 0.64 at the bottom and falls from 0.2 to 0.16 at the top.
TEST_F(VisualEffectsTest, OutlinedTextGrowsEachGlyphAndFillsTheOutlineChannels) {
  // 10 units span 0.2 in u (0.02 a unit) and 20 units 0.4 in v, downwards (0.02 a unit).
  const OutlineCase cases[] = {
      {0, {0, 0}, {0.1f, 0.6f}, {10, 20}, {0.3f, 0.2f}, {0, 0}},
      {2, {-2, -2}, {0.06f, 0.64f}, {12, 22}, {0.34f, 0.16f}, {0.04f, 0.04f}},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.size);
    auto* effect = GameObject::Create("Label")->AddComponent<OutlinedText>();
    effect->m_size = c.size;
    effect->m_glowColor = {0.25f, 0.5f, 0.75f, 0.8f};
    std::vector<UiMeshVertex> mesh = GlyphQuad();
    effect->ModifyMesh(mesh);
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_NEAR(mesh[0].position.x, c.p0.x, 1e-5f);
    EXPECT_NEAR(mesh[0].position.y, c.p0.y, 1e-5f);
    EXPECT_NEAR(mesh[0].uv0.x, c.uv0.x, 1e-5f);
    EXPECT_NEAR(mesh[0].uv0.y, c.uv0.y, 1e-5f);
    EXPECT_NEAR(mesh[2].position.x, c.p2.x, 1e-5f);
    EXPECT_NEAR(mesh[2].position.y, c.p2.y, 1e-5f);
    EXPECT_NEAR(mesh[2].uv0.x, c.uv2.x, 1e-5f);
    EXPECT_NEAR(mesh[2].uv0.y, c.uv2.y, 1e-5f);
    for (const UiMeshVertex& v : mesh) {
      // The glow colour travels in spare vertex channels, alpha in the position's z and red, green
      // and blue in the normal. The tangent holds the glyph's original texture rectangle as least
      // u, least v, greatest u, greatest v. All are filled even at size 0.
      EXPECT_FLOAT_EQ(v.position.z, 0.8f);
      EXPECT_EQ(v.normal, (Vector3{0.25f, 0.5f, 0.75f}));
      EXPECT_NEAR(v.uv1.x, c.spread.x, 1e-5f);
      EXPECT_NEAR(v.uv1.y, c.spread.y, 1e-5f);
      EXPECT_NEAR(v.tangent.x, 0.1f, 1e-6f);
      EXPECT_NEAR(v.tangent.y, 0.2f, 1e-6f);
      EXPECT_NEAR(v.tangent.z, 0.3f, 1e-6f);
      EXPECT_NEAR(v.tangent.w, 0.6f, 1e-6f);
      EXPECT_EQ(v.color, (engine::Color32{10, 20, 30, 255}));
      EXPECT_EQ(v.uv2, (Vector2{7, 8}));
    }
  }
}

TEST_F(VisualEffectsTest, OutlinedTextWorksOnARealTextMesh) {
  engine::Screen::Set(640, 1136, 326);
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  GameObject* label = GameObject::Create("Label", canvasObject);
  label->AddComponent<engine::UiTransform>()->SetSizeDelta({400, 100});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(40);
  text->SetText("Wave 1");
  // Copied rather than bound by reference, so it keeps the mesh as it was before the effect was
  // added.
  const std::vector<UiMeshVertex> plain = text->Mesh();
  auto* effect = label->AddComponent<OutlinedText>();
  effect->m_size = 3;
  // The size is a plain field and writing it notifies nothing, so the graphic is marked dirty to
  // have its mesh rebuilt.
  effect->SetGraphicDirty();
  const std::vector<UiMeshVertex>& outlined = text->Mesh();
  ASSERT_EQ(outlined.size(), plain.size());
  ASSERT_FALSE(plain.empty());
  for (size_t i = 0; i < plain.size(); ++i) {
    // Corners move in different directions, so only the distance is compared: 3 on each axis.
    EXPECT_NEAR(std::fabs(outlined[i].position.x - plain[i].position.x), 3, 1e-4f);
    EXPECT_NEAR(std::fabs(outlined[i].position.y - plain[i].position.y), 3, 1e-4f);
    // The glyph's own texture rectangle holds its original coordinates.
    EXPECT_GE(plain[i].uv0.x, outlined[i].tangent.x - 1e-6f);
    EXPECT_LE(plain[i].uv0.x, outlined[i].tangent.z + 1e-6f);
    EXPECT_GT(outlined[i].uv1.x, 0);
  }
}

struct BlinkCase {
  int frame;  // 1/60 s frames of real time
  bool shown;
};

// One cycle is 60 frames, shown for the first 30. Frame 95 is 35 into its cycle and hidden, frame
// 130 is 10 into its cycle and shown. The samples stay off frames 30 and 60, where rounding of the
// summed time could tip the result.
TEST_F(VisualEffectsTest, BlinkingGraphicShowsTheFirstHalfOfEverySecondAlsoWhilePaused) {
  auto* image = GameObject::Create("Prompt")->AddComponent<engine::UiImage>();
  image->gameObject().AddComponent<BlinkingGraphic>();
  engine::Time::SetTimeScale(0);
  const BlinkCase cases[] = {{15, true},  {29, true}, {31, false}, {45, false},
                             {59, false}, {61, true}, {95, false}, {130, true}};
  int at = 0;
  for (const BlinkCase& c : cases) {
    SCOPED_TRACE(c.frame);
    // Case frames count from the start of the test, so only the difference from the previous case
    // is run.
    Frames(c.frame - at);
    at = c.frame;
    EXPECT_EQ(image->Enabled(), c.shown);
  }
  engine::Time::SetTimeScale(1);
}

// After 40 frames the game clock is at about 0.67 s, in the hidden half. It stands still for the
// 60 paused frames, and 30 more bring it to about 1.17 s, in the shown half of the next second.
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
  // The fade starts from its own maximum, so this starting alpha must not show in the result.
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
  // The frame counts add up on top of the one already run. Near half way the alpha changes by
  // about 0.026 a frame, so the 0.03 tolerance leaves room for that extra frame.
  for (const Sample& s : samples) {
    Frames(s.frames);
    SCOPED_TRACE(engine::Time::GameTime());
    EXPECT_NEAR(sprite->Alpha(), s.sprite, 0.03f);
    EXPECT_NEAR(group->Alpha(), s.group, 0.03f);
  }
}

// The period of 2 s is 120 frames, so the readings fall at frames 30 and 90. Swaying both ways
// gives 20 + 8 and 20 - 8; one way, the low point is the rest position, 20. The axes with no
// amount must keep their values.
TEST_F(VisualEffectsTest, SineMoverSwaysAboutItsRestOrBetweenRestAndAmount) {
  struct Case {
    bool bidirectional;
    float quarter, threeQuarters;  // y at a quarter and three quarters of the period
  };
  for (Case c : {Case{true, 28, 12}, Case{false, 28, 20}}) {
    SCOPED_TRACE(c.bidirectional);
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

// An element with a UI transform is moved through its anchored position. A quarter of the 4 s
// period is 60 frames, where the sway is at its full 6.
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

// The jitter replaces the local position with a point within 5 units of zero and does not add to
// the old one: the object starts at (50, 60, 3) and is left at (0, 0, 0). The shake lasts 30
// frames, so 25 are sampled while it runs and 10 more take it past the end.
TEST_F(VisualEffectsTest, ShakeJittersAboutTheOriginThenEndsThereAndRemovesItself) {
  GameObject* o = GameObject::Create("Washer");
  o->transform().SetLocalPosition({50, 60, 3});
  TransformShaker* shaker = TransformShaker::Shake(5, 0.5f, o->transform());
  EXPECT_FLOAT_EQ(shaker->_amount, 5);
  EXPECT_NEAR(shaker->_endTime, engine::Time::GameTime() + 0.5f, 1e-5f);
  bool moved = false;
  for (int i = 0; i < 25; ++i) {
    Frames(1);
    Vector3 p = o->transform().LocalPosition();
    EXPECT_LE(p.xy().Length(), 5.0001f);
    EXPECT_EQ(p.z, 0);
    // A single random offset could be close to zero, so movement in one of the frames is enough.
    moved |= p.xy().Length() > 0;
  }
  EXPECT_TRUE(moved);
  Frames(10);
  EXPECT_EQ(o->transform().LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(o->Get<TransformShaker>(), nullptr);
}

// The pause lasts 60 frames, twice the whole shake, yet the component is still there because its
// end is set in game time. About 20 frames of shaking remain on resuming, and 30 are run.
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
