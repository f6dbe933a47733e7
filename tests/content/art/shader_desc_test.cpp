#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/art/shaders.h"
#include "engine/ui/graphic.h"

namespace content {
namespace {

using engine::ShaderValueType;

// The renderer packs values by slot: two values must never share a component, and a Vector4
// takes its slot alone.
TEST(ShaderDescs, ValueSlotsDoNotCollide) {
  for (const engine::ShaderDesc& desc : ArtShaders()) {
    std::set<std::pair<int, int>> used;
    std::set<std::string> names;
    for (const engine::ShaderValueSlot& v : desc.values) {
      EXPECT_TRUE(names.insert(v.name).second) << desc.name << " " << v.name;
      ASSERT_GE(v.slot, 0);
      ASSERT_LE(v.slot, 2);
      if (v.type == ShaderValueType::Vector4) {
        for (int c = 0; c < 4; ++c) {
          EXPECT_TRUE(used.insert({v.slot, c}).second) << desc.name << " " << v.name;
        }
      } else {
        ASSERT_GE(v.component, 0);
        ASSERT_LE(v.component, 3);
        EXPECT_TRUE(used.insert({v.slot, v.component}).second) << desc.name << " " << v.name;
      }
    }
  }
}

TEST(ShaderDescs, CarryTheGamesValueNames) {
  struct Case {
    engine::ShaderDesc desc;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {PurrkinShader(), {"_Dirt", "_TimeSince", "_DoHighlight", "_DirtOverlay", "_DirtColor"}},
      {HangingPurrkinShader(), {"_Dirt", "_TimeSince", "_AtlasPosition"}},
  };
  for (const Case& c : cases) {
    std::set<std::string> have;
    for (const auto& v : c.desc.values) have.insert(v.name);
    for (const std::string& name : c.names)
      EXPECT_TRUE(have.count(name)) << c.desc.name << " " << name;
    EXPECT_EQ(c.desc.vertexSource.rfind("#version 100", 0), 0u);
    EXPECT_EQ(c.desc.fragmentSource.rfind("#version 100", 0), 0u);
  }
}

// The outline shader must read each channel where the UI's vertex conversion puts it: the
// glyph's uv rectangle from the tangent, the spread from uv1, the colour from normal and z.
TEST(ShaderDescs, OutlineTextReadsTheChannelsTheUiStreamCarries) {
  engine::UiMeshVertex v;
  v.tangent = {0.1f, 0.2f, 0.3f, 0.4f};
  v.uv1 = {0.01f, 0.02f};
  v.normal = {0.9f, 0.8f, 0.7f};
  v.position.z = 0.6f;
  const engine::UiVertex out = engine::ToUiVertex(v, {}, 1);
  const engine::Vector4 slots[] = {out.value0, out.value1, out.value2};
  auto component = [](engine::Vector4 s, int i) {
    return i == 0 ? s.x : i == 1 ? s.y : i == 2 ? s.z : s.w;
  };

  std::map<std::string, engine::Vector4> read;
  for (const auto& value : OutlineTextShader().values) {
    const engine::Vector4 slot = slots[value.slot];
    read[value.name] = value.type == ShaderValueType::Float
                           ? engine::Vector4{component(slot, value.component), 0, 0, 0}
                           : slot;
  }
  EXPECT_EQ(read["_GlyphRect"], v.tangent);
  EXPECT_EQ(read["_OutlineSpreadX"].x, v.uv1.x);
  EXPECT_EQ(read["_OutlineSpreadY"].x, v.uv1.y);
  EXPECT_EQ(read["_OutlineColor"], (engine::Vector4{0.9f, 0.8f, 0.7f, 0.6f}));
}

}  // namespace
}  // namespace content
