#include "engine/render/shader_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// A value set by its remembered place is the one its name reads, for names already there, new
// ones, and ones past the few kept in place; later names do not move the earlier ones' places.
TEST(ShaderValuesTest, ValuesSetByPlaceAreTheOnesTheirNamesRead) {
  ShaderValues values;
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("_Value" + std::to_string(i));
  values.SetFloat(names[3], -1);  // there before its place is asked for
  std::vector<int> places(names.size(), -1);
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (i % 2 == 0)
        values.SetFloat(places[i], names[i], float(round * 100 + int(i)));
      else
        values.SetFloat(names[i], float(round * 100 + int(i)));
    }
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_FLOAT_EQ(values.GetFloat(names[i]), float(round * 100 + int(i))) << names[i];
  }
  int before = places[0];
  values.SetFloat(places[0], names[0], 7);
  EXPECT_EQ(places[0], before);
  EXPECT_FLOAT_EQ(values.GetFloat(names[0]), 7);
  EXPECT_FLOAT_EQ(values.GetFloat(names[1]), 201);
  EXPECT_FALSE(values.Has("_Other"));
}
