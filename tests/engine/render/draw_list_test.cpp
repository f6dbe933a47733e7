/*
 * Checks how shapes added to a draw list become vertices, indices and batches, with no renderer
 * involved. A shape extends the last batch when texture and shader match, and otherwise starts a
 * new one.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void Quad(DrawList& list, TextureId texture, const std::string& shader) {
  UiVertex v[4];
  list.AddQuad(texture, shader, v);
}

}  // namespace

TEST(DrawList, ConsecutiveShapesWithTheSameTextureAndShaderShareABatch) {
  DrawList list;
  Quad(list, 1, "");
  Quad(list, 1, "");
  Quad(list, 2, "");
  Quad(list, 2, "Outline");
  Quad(list, 1, "");
  // The runs are 1, 2, 2 with "Outline", and 1 again. The last quad does not rejoin the first
  // batch, which would draw it too early.
  ASSERT_EQ(list.Batches().size(), 4u);
  EXPECT_EQ(list.Batches()[0].indexCount, 12u);
  EXPECT_EQ(list.Batches()[1].firstIndex, 12u);
  EXPECT_EQ(list.Batches()[3].texture, 1);
  EXPECT_EQ(list.Vertices().size(), 20u);
  // Indices point at each quad's own vertices, corners in the order given.
  const auto& idx = list.Indices();
  EXPECT_EQ((std::vector<uint32_t>(idx.begin() + 6, idx.begin() + 12)),
            (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
  list.Clear();
  EXPECT_TRUE(list.Batches().empty() && list.Vertices().empty() && list.Indices().empty());
}

TEST(DrawList, TrianglesDropAnIncompleteTriangleAndKeepIndicesInRange) {
  DrawList list;
  UiVertex v[3];
  const uint16_t indices[] = {0, 1, 2, 9, 0};  // a stray index and a partial triangle
  // Five indices hold one whole triangle, so 9 and 0 are dropped.
  list.AddTriangles(kWhiteTexture, "", v, 3, indices, 5);
  ASSERT_EQ(list.Indices().size(), 3u);
  const uint16_t bad[] = {0, 1, 7};
  list.AddTriangles(kWhiteTexture, "", v, 3, bad, 3);
  // The list may drop or alter the bad triangle; the test only asks that no index points past the
  // vertices.
  for (uint32_t i : list.Indices()) EXPECT_LT(i, list.Vertices().size());
  list.AddTriangles(kWhiteTexture, "", v, 0, indices, 3);  // nothing to draw
  EXPECT_EQ(list.Batches().size(), 1u);
}
