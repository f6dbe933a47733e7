/*
 * Checks how the world's sprites and particle emitters are gathered, sorted and turned into quads,
 * all without a renderer. CollectWorldDrawables picks what is visible and puts it in drawing
 * order, and AppendWorldDrawables writes that sequence into a DrawList, where neighbours with the
 * same texture and shader merge. The tests read names from the first step and vertices or batches
 * from the second. Pages, shaders and variant rules are set through static Renderer calls and must
 * be in place before the list is built.
 */
#include "engine/render/sprite_batcher.h"

#include <cmath>
#include <limits>

#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Appends rather than writing "a" + std::to_string(i): GCC 12 at -O3 reports a false -Wrestrict on
// the insert that operator+ inlines, and warnings are errors.
std::string Numbered(const char* prefix, int i) {
  std::string name(prefix);
  name += std::to_string(i);
  return name;
}

// The region is the middle half of the page across and from 0.5 to 1 in v, so coordinates taken
// from the whole page by mistake would not match.
std::shared_ptr<Sprite> MakeSprite(Vector2 size, int page = 0) {
  auto s = std::make_shared<Sprite>();
  s->page = page;
  s->size = size;
  s->uvMin = {0.25f, 0.5f};
  s->uvMax = {0.75f, 1.0f};
  return s;
}

class SpriteBatcherTest : public EngineTest {
 protected:
  // Each call makes its own default sprite. Passing nullptr gives a renderer with nothing to show.
  SpriteRenderer* Add(const std::string& name, int order, float z,
                      std::shared_ptr<Sprite> sprite = MakeSprite({10, 10})) {
    auto* o = GameObject::Create(name);
    o->transform().SetPosition(Vector3{0, 0, z});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingOrder(order);
    return r;
  }
  // Names in drawing order, the rearmost first. A drawable without a sprite is taken to be an
  // emitter.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const auto& d : detail::CollectWorldDrawables())
      names.push_back(d.sprite ? d.sprite->gameObject().Name() : d.emitter->gameObject().Name());
    return names;
  }
  DrawList Build() {
    DrawList list;
    detail::AppendWorldDrawables(detail::CollectWorldDrawables(), list);
    return list;
  }
};

}  // namespace

TEST_F(SpriteBatcherTest, DrawsBySortingOrderThenFarthestFirstThenCreation) {
  // Created in an order that matches none of the expected result. "back-order" has the nearest z
  // and is still drawn first, because the sorting order is compared before depth.
  Add("front-order", 2, 100);
  Add("near", 0, -10);
  Add("far", 0, 50);
  Add("tie-a", 0, 5);
  Add("tie-b", 0, 5);
  Add("back-order", -1, -500);
  auto* emitter = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  emitter->transform().SetPosition(Vector3{0, 0, 20});
  // The emitter needs a live particle to be collected. With the default order and z 20 it falls
  // between "far" at 50 and the ties at 5.
  emitter->EmitAt(1, {0, 0});
  EXPECT_EQ(Order(), (std::vector<std::string>{"back-order", "far", "sparks", "tie-a", "tie-b",
                                               "near", "front-order"}));
}

TEST_F(SpriteBatcherTest, LeavesOutDisabledInactiveAndSpritelessRenderers) {
  Add("shown", 0, 0);
  Add("disabled", 0, 0)->SetEnabled(false);
  Add("inactive", 0, 0)->gameObject().SetActive(false);
  Add("no-sprite", 0, 0, nullptr);
  GameObject::Create("idle")->AddComponent<ParticleSystem>();  // nothing alive yet
  EXPECT_EQ(Order(), std::vector<std::string>{"shown"});
}

TEST_F(SpriteBatcherTest, OneBatchPerRunOfTextureAndShader) {
  std::vector<TextureId> pages = Renderer::SetAtlasPages({Image(4, 4), Image(4, 4)});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Renderer::PageTexture(0), pages[0]);
  // A page number outside the list falls back to the white texture.
  EXPECT_EQ(Renderer::PageTexture(9), kWhiteTexture);
  // The sources may be empty here, as batching only needs the name to be registered.
  Renderer::RegisterShader({"BatcherTestShader", "", "", {}});
  for (int i = 0; i < 5; ++i) Add(Numbered("a", i), 0, 0, MakeSprite({1, 1}, 0));
  for (int i = 0; i < 3; ++i) Add(Numbered("b", i), 1, 0, MakeSprite({1, 1}, 1));
  Add("c", 2, 0, MakeSprite({1, 1}, 1))->SetShader("BatcherTestShader");
  Add("d", 3, 0, MakeSprite({1, 1}, 1))->SetShader("NoSuchShader");  // draws as the default
  DrawList list = Build();
  // "c" shares its page with the b sprites but not their shader, and "d" returns to the default
  // shader too late to join them. Each quad has six indices, so the five a sprites make 30 and the
  // three b sprites 18.
  ASSERT_EQ(list.Batches().size(), 4u);
  EXPECT_EQ(list.Batches()[0].texture, pages[0]);
  EXPECT_EQ(list.Batches()[0].indexCount, 30u);
  EXPECT_EQ(list.Batches()[1].indexCount, 18u);
  EXPECT_EQ(list.Batches()[2].shader, "BatcherTestShader");
  EXPECT_EQ(list.Batches()[3].shader, Renderer::DefaultShaderName());
}

TEST_F(SpriteBatcherTest, QuadFollowsPivotTransformFlipAndRegion) {
  auto sprite = MakeSprite({20, 10});
  // With this pivot the object's position is the sprite's lower left corner, so at (100, 50) it
  // covers x 100 to 120 and y 50 to 60.
  sprite->pivot = {0, 0};  // bottom-left
  SpriteRenderer* r = Add("s", 0, 0, sprite);
  r->transform().SetPosition(Vector3{100, 50, 0});
  r->SetColor({1, 0.5f, 0.25f, 0.5f});
  DrawList list = Build();
  ASSERT_EQ(list.Vertices().size(), 4u);
  const auto& v = list.Vertices();
  // Corners: top-left, top-right, bottom-right, bottom-left; uvMin is the region's top-left.
  EXPECT_EQ(v[0].position, (Vector2{100, 60}));
  EXPECT_EQ(v[2].position, (Vector2{120, 50}));
  EXPECT_EQ(v[0].uv, (Vector2{0.25f, 0.5f}));
  EXPECT_EQ(v[2].uv, (Vector2{0.75f, 1.0f}));
  EXPECT_EQ(v[1].color, (Color{1, 0.5f, 0.25f, 0.5f}));

  // Flipping mirrors about the object's origin and keeps the texture coordinates per corner.
  r->SetFlipX(true);
  // The right edge moves from 100 + 20 to 100 - 20. Vertex 1 is still the corner with the region's
  // right-hand u, though it now lies on the left.
  list = Build();
  EXPECT_EQ(list.Vertices()[0].position, (Vector2{100, 60}));
  EXPECT_EQ(list.Vertices()[1].position, (Vector2{80, 60}));
  EXPECT_EQ(list.Vertices()[1].uv, (Vector2{0.75f, 0.5f}));
  // The bounds keep min below max even though the flipped corners run from right to left.
  Bounds b = r->GetBounds();
  EXPECT_EQ(b.min, (Vector2{80, 50}));
  EXPECT_EQ(b.max, (Vector2{100, 60}));

  r->SetFlipX(false);
  r->transform().SetLocalRotation(90);
  r->transform().SetLocalScale({2, 2, 1});
  // Doubled to 40 x 20 and turned a quarter counterclockwise about (100, 50), the sprite reaches
  // 20 to the left and 40 up: x from 80, y to 90.
  b = r->GetBounds();
  EXPECT_NEAR(b.min.x, 80, 1e-3f);
  EXPECT_NEAR(b.max.y, 90, 1e-3f);
}

TEST_F(SpriteBatcherTest, TiledModeRepeatsTheSpriteAndCutsTheLastTiles) {
  auto sprite = MakeSprite({10, 10});
  sprite->pivot = {0, 0};
  SpriteRenderer* r = Add("t", 0, 0, sprite);
  r->SetMode(DrawMode::Tiled);
  r->SetSize({25, 10});
  DrawList list = Build();
  // A width of 25 over tiles of 10 takes two whole tiles and one of 5, with four vertices each.
  ASSERT_EQ(list.Vertices().size(), 12u);  // 3 x 1 tiles
  const auto& v = list.Vertices();
  // The third tile starts at vertex 8, and 1 is its top-right corner. Its u is 0.25 + half of the
  // region's 0.5, so the picture is cut and not squeezed.
  EXPECT_EQ(v[8 + 1].position, (Vector2{25, 10}));  // the half tile's top-right
  EXPECT_FLOAT_EQ(v[8 + 1].uv.x, 0.5f);             // half of the region's width
  r->SetMode(DrawMode::Simple);
  list = Build();
  EXPECT_EQ(list.Vertices().size(), 4u);
  EXPECT_EQ(list.Vertices()[1].position, (Vector2{25, 10}));  // stretched to the draw size
}

TEST_F(SpriteBatcherTest, NamedValuesGoToTheSlotsTheShaderDeclares) {
  ShaderDesc desc{"BatcherValues", "", "", {}};
  // The two numbers are the slot and the first component, so "_Dirt" at 0, 2 lands in value0.z and
  // "_TimeSince" at 2, 3 in value2.w.
  desc.values.push_back({"_Dirt", ShaderValueType::Float, 0, 2, {0.75f, 0, 0, 0}});
  desc.values.push_back({"_DirtColor", ShaderValueType::Vector4, 1, 0, {1, 1, 1, 1}});
  desc.values.push_back({"_TimeSince", ShaderValueType::Float, 2, 3, {0, 0, 0, 0}});
  Renderer::RegisterShader(desc);
  SpriteRenderer* set = Add("set", 0, 0);
  set->SetShader("BatcherValues");
  set->Values().SetFloat("_Dirt", 0.25f);
  set->Values().SetColor("_DirtColor", {0.1f, 0.2f, 0.3f, 0.4f});
  set->Values().SetFloat("_TimeSince", 9);
  // Sorted after the other, so its vertices start at 4. It sets nothing and must carry the
  // declared defaults.
  SpriteRenderer* unset = Add("unset", 1, 0);
  unset->SetShader("BatcherValues");
  DrawList list = Build();
  ASSERT_EQ(list.Batches().size(), 1u);  // different values, one draw call
  const UiVertex& a = list.Vertices()[0];
  EXPECT_FLOAT_EQ(a.value0.z, 0.25f);
  EXPECT_EQ(a.value1, (Vector4{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(a.value2.w, 9);
  const UiVertex& b = list.Vertices()[4];
  EXPECT_FLOAT_EQ(b.value0.z, 0.75f);
  EXPECT_EQ(b.value1, (Vector4{1, 1, 1, 1}));
}

// A shader's variants are tried in the order they were set, each on one value, and an unset
// value is read as the shader's own default for it (here "_Age" defaults to long ago, so a sprite
// that never sets it is not drawn as a young one).
TEST_F(SpriteBatcherTest, VariantsPickTheShaderByTheFirstRuleThatHolds) {
  ShaderDesc base{"VariantBase", "", "", {}};
  base.values.push_back({"_Shine", ShaderValueType::Float, 0, 0, {0, 0, 0, 0}});
  base.values.push_back({"_Age", ShaderValueType::Float, 0, 1, {100, 0, 0, 0}});
  Renderer::RegisterShader(base);
  for (const char* name : {"VariantShine", "VariantYoung", "VariantOld"})
    Renderer::RegisterShader({name, "", "", base.values});
  Renderer::SetShaderVariant("VariantBase", "_Shine", "VariantShine");
  // Were this rule still in force, an age of 0.5 would pick "VariantOld", and so would the age of
  // exactly 1 in the table.
  Renderer::SetShaderVariantBelow("VariantBase", "_Age", 2, "VariantOld");
  // Set again on the same value and side: replaces the rule, keeps its place.
  Renderer::SetShaderVariantBelow("VariantBase", "_Age", 1, "VariantYoung");

  // Stands for a value the case leaves unset. It is tested with isnan, since NaN does not compare
  // equal even to itself.
  constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float shine, age;
    const char* shader;
  };
  // The age rule holds strictly below 1, so 1 itself stays with the base. A shine of 0.5 does not
  // meet its rule while 1 does, and when both rules hold the shine rule wins because it was set
  // first.
  const Case cases[] = {
      {"unset", kUnset, kUnset, "VariantBase"},
      {"steady", 0, 5, "VariantBase"},
      {"young", 0, 0.5f, "VariantYoung"},
      {"at the edge", 0, 1, "VariantBase"},
      {"just born", 0, -0.25f, "VariantYoung"},
      {"shining", 1, 5, "VariantShine"},
      {"young and shining", 1, 0.5f, "VariantShine"},
      {"half a shine", 0.5f, 5, "VariantBase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* r = Add(c.name, 0, 0);
    r->SetShader("VariantBase");
    if (!std::isnan(c.shine)) r->Values().SetFloat("_Shine", c.shine);
    if (!std::isnan(c.age)) r->Values().SetFloat("_Age", c.age);
    DrawList list = Build();
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].shader, c.shader);
    // Earlier renderers stay in the world, so each is disabled to leave only the next case's
    // sprite in the list.
    r->SetEnabled(false);
  }
}

TEST_F(SpriteBatcherTest, TexturesAndShadersWorkWithoutARenderer) {
  ASSERT_EQ(Renderer::Active(), nullptr);
  TextureId a = Renderer::CreateTexture(Image(2, 2));
  TextureId b = Renderer::CreateTexture(Image(2, 2));
  EXPECT_GT(a, kWhiteTexture);
  EXPECT_NE(a, b);
  // An update may change the size, here from 2 x 2 to 8 x 8. The built-in white texture and
  // unknown ids are refused.
  EXPECT_TRUE(Renderer::UpdateTexture(a, Image(8, 8)));
  EXPECT_FALSE(Renderer::UpdateTexture(kWhiteTexture, Image(8, 8)));
  EXPECT_FALSE(Renderer::UpdateTexture(12345, Image(8, 8)));
  Renderer::RegisterShader({"Headless", "x", "y", {}});
  EXPECT_TRUE(Renderer::HasShader("Headless"));
  struct Nothing : OverlayDrawer {
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(DrawList&) override {}
  } overlay;
  Renderer::AddOverlay(&overlay);
  Renderer::RemoveOverlay(&overlay);
  // Setting pages again keeps their ids.
  auto first = Renderer::SetAtlasPages({Image(1, 1)});
  auto second = Renderer::SetAtlasPages({Image(2, 2)});
  // Ids handed out earlier stay usable after the pages are replaced.
  EXPECT_EQ(first, second);
}
