/*
 * Builds a small Json tree with Set and Push, then checks that Find resolves dotted and indexed
 * paths into it and that Dump writes compact text in the order members were set.
 */
#include "app/json.h"

#include <gtest/gtest.h>

using app::Json;

TEST(Json, PathsReachMembersIndexesAndCounts) {
  Json state = Json::MakeObject();
  state.Set("scene", "MainScene");
  Json purrkins = Json::MakeArray();
  Json first = Json::MakeObject();
  first.Set("dirt", 0.5);
  purrkins.Push(first);
  state.Set("purrkins", purrkins);
  Json line = Json::MakeObject();
  line.Set("purrkins", Json::MakeArray());
  state.Set("line", line);

  Json v;
  ASSERT_TRUE(state.Find("scene", v));
  EXPECT_EQ(v.AsString(), "MainScene");
  ASSERT_TRUE(state.Find("purrkins[0].dirt", v));
  EXPECT_DOUBLE_EQ(v.AsNumber(), 0.5);
  ASSERT_TRUE(state.Find("purrkins.count", v));
  EXPECT_DOUBLE_EQ(v.AsNumber(), 1);
  ASSERT_TRUE(state.Find("line.purrkins.count", v));
  EXPECT_DOUBLE_EQ(v.AsNumber(), 0);
  // One path per way to fail: unknown member, index past the single element, non-numeric index,
  // count of a string, missing bracket, and an index beyond 64 bits.
  for (const char* missing : {"nope", "purrkins[1].dirt", "purrkins[x]", "scene.count",
                              "purrkins[0", "purrkins[99999999999999999999].dirt"})
    EXPECT_FALSE(state.Find(missing, v)) << missing;
}

TEST(Json, DumpEscapesTextAndWritesWholeNumbersPlainly) {
  Json o = Json::MakeObject();
  o.Set("text", "say \"hi\"\n");
  o.Set("n", 3);
  o.Set("x", 0.25);
  o.Set("flag", true);
  EXPECT_EQ(o.Dump(), R"({"text":"say \"hi\"\n","n":3,"x":0.25,"flag":true})");
}
