#include <gtest/gtest.h>

#include <set>

#include "content/art/shaders.h"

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
      {PurrkinShader(), {"_Dirt", "_TimeSince", "_DoHighlight", "_DirtColor"}},
      {PurrkinDirtShader(), {"_Dirt", "_TimeSince"}},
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

}  // namespace
}  // namespace content
