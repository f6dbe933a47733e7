/*
 * Checks how pictures are packed into atlas pages and found again by name. Test pictures carry
 * their id and coordinates in their colours, so a pixel read from a page shows which entry and
 * which spot it came from. Most tests build entries, pass them to PackAtlas and compare the
 * sprites' rectangles, pages and pixels with what went in. One test lays pages out from sizes with
 * LayoutAtlas, fills them through PlaceOnPage and expects the bytes PackAtlas gives for the same
 * entries.
 */
#include "engine/render/atlas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/base/log.h"

namespace engine {
namespace {

// Appends rather than writing "a" + std::to_string(i): GCC 12 at -O3 reports a false -Wrestrict on
// the insert that operator+ inlines, and warnings are errors.
std::string Numbered(const char* prefix, int i) {
  std::string name(prefix);
  name += std::to_string(i);
  return name;
}

// A picture whose every pixel tells where it came from: entry id in red, x in green, y in blue.
Image Labelled(int id, int w, int h) {
  // Each channel is one byte, so ids and coordinates stay distinct only below 256. The tests that
  // read pixels back one by one keep sides to 30 and ids to 39.
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.Pixel(x, y);
      p[0] = static_cast<uint8_t>(id);
      p[1] = static_cast<uint8_t>(x);
      p[2] = static_cast<uint8_t>(y);
      p[3] = 255;
    }
  }
  return image;
}

// Sides run from 1 to maxSide, and the fixed seed gives the same entries on each run. The id in
// the pixels equals the number in the name: "e17" is filled with red 17.
std::vector<AtlasEntry> RandomEntries(int count, int maxSide, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> side(1, maxSide);
  std::vector<AtlasEntry> entries;
  for (int i = 0; i < count; ++i) {
    int w = side(rng), h = side(rng);
    // The logical size is the pixel size over 1.5, so a mix-up of the two shows: a picture 30
    // pixels wide has size 20.
    entries.push_back(
        {Numbered("e", i), Labelled(i, w, h), {w / 1.5f, h / 1.5f}, {0.5f, 0.5f}, {}});
  }
  return entries;
}

// Adds the margin on all four sides, so width and height grow by twice as much: x 2, width 10
// grown by 2 becomes x 0, width 14.
Rect Grown(const Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

TEST(AtlasPacking, PlacesEveryEntryInsideAPageWithoutOverlap) {
  struct Case {
    int count, maxSide, pageSize, padding;
  };
  // The largest side plus both gutters fits its page in each case, 200 + 4 in 512 for instance, so
  // nothing may be rejected. Zero padding and a single 1 x 1 picture are the extremes.
  const Case cases[] = {{200, 60, 512, 2}, {60, 200, 512, 2}, {300, 40, 256, 0}, {1, 1, 16, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " page " << c.pageSize);
    Atlas atlas = PackAtlas(RandomEntries(c.count, c.maxSide, 7), {c.pageSize, c.padding});
    ASSERT_EQ(atlas.sprites.size(), static_cast<size_t>(c.count));
    EXPECT_TRUE(atlas.rejected.empty());
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
      const Sprite& a = atlas.sprites[i];
      ASSERT_LT(a.page, static_cast<int>(atlas.pages.size()));
      // The gutter belongs to the sprite: it must lie on the page and keep clear of other gutters.
      // Padding 2 thus leaves at least 4 pixels between neighbouring pictures.
      Rect outer = Grown(a.pixelRect, static_cast<float>(c.padding));
      EXPECT_GE(outer.x, 0);
      EXPECT_GE(outer.y, 0);
      EXPECT_LE(outer.x + outer.width, c.pageSize);
      EXPECT_LE(outer.y + outer.height, c.pageSize);
      for (size_t j = i + 1; j < atlas.sprites.size(); ++j) {
        const Sprite& b = atlas.sprites[j];
        // Sprites on different pages may have the same coordinates, so only pairs on one page are
        // compared.
        if (a.page != b.page) continue;
        EXPECT_FALSE(outer.Overlaps(Grown(b.pixelRect, static_cast<float>(c.padding))))
            << a.name << " and " << b.name;
      }
    }
  }
}

TEST(AtlasPacking, UvsMapOntoThePixelRectAndSizesCarryOver) {
  Atlas atlas = PackAtlas(RandomEntries(50, 90, 3), {512, 2});
  for (const Sprite& s : atlas.sprites) {
    // UVs are fractions of the page side, 512 here, and cover the picture without its gutter.
    EXPECT_FLOAT_EQ(s.uvMin.x * 512, s.pixelRect.x);
    EXPECT_FLOAT_EQ(s.uvMin.y * 512, s.pixelRect.y);
    EXPECT_FLOAT_EQ(s.uvMax.x * 512, s.pixelRect.x + s.pixelRect.width);
    EXPECT_FLOAT_EQ(s.uvMax.y * 512, s.pixelRect.y + s.pixelRect.height);
    EXPECT_FLOAT_EQ(s.size.x, s.pixelRect.width / 1.5f);
    EXPECT_FLOAT_EQ(s.size.y, s.pixelRect.height / 1.5f);
  }
}

TEST(AtlasPacking, CopiesPixelsAndExtrudesEdgesIntoTheGutter) {
  const int pad = 2;
  Atlas atlas = PackAtlas(RandomEntries(40, 30, 11), {256, pad});
  for (size_t i = 0; i < atlas.sprites.size(); ++i) {
    const Sprite& s = atlas.sprites[i];
    const Image& page = atlas.pages[s.page];
    // The id is read from the name, "e17" giving 17, so the check does not depend on the order of
    // the sprites.
    const int id = std::stoi(s.name.substr(1));
    const int x0 = static_cast<int>(s.pixelRect.x), y0 = static_cast<int>(s.pixelRect.y);
    const int w = static_cast<int>(s.pixelRect.width), h = static_cast<int>(s.pixelRect.height);
    for (int y = -pad; y < h + pad; ++y) {
      for (int x = -pad; x < w + pad; ++x) {
        const uint8_t* p = page.Pixel(x0 + x, y0 + y);
        ASSERT_EQ(p[0], id) << s.name;
        // Outside the picture the nearest edge pixel is expected. With w 10, x -2 must show column
        // 0 and x 11 column 9; corners clamp both ways.
        ASSERT_EQ(p[1], std::clamp(x, 0, w - 1)) << s.name << " at " << x << "," << y;
        ASSERT_EQ(p[2], std::clamp(y, 0, h - 1)) << s.name << " at " << x << "," << y;
        ASSERT_EQ(p[3], 255);
      }
    }
  }
}

TEST(AtlasPacking, SpillsOntoAnotherPageWhenOneIsFull) {
  std::vector<AtlasEntry> entries;
  // Each takes a quarter of a 128 page (with padding), so nine need three pages.
  for (int i = 0; i < 9; ++i)
    entries.push_back({Numbered("q", i), Labelled(i, 60, 60), {}, {0.5f, 0.5f}, {}});
  Atlas atlas = PackAtlas(std::move(entries), {128, 2});
  EXPECT_EQ(atlas.pages.size(), 3u);
  EXPECT_EQ(atlas.sprites.size(), 9u);
  // Pages keep their full size even when little is on them, as with the last one, which holds a
  // single picture.
  for (const Image& page : atlas.pages) {
    EXPECT_EQ(page.width, 128);
    EXPECT_EQ(page.height, 128);
  }
}

// Pictures kept off the groups' pages never share a page with a group, though the group's page
// has room; the groups come first and the rest fills whatever room is left, from the first page.
TEST(AtlasPacking, OwnPagesKeepOffTheGroupsPages) {
  std::vector<AtlasEntry> entries;
  for (int i = 0; i < 3; ++i)
    entries.push_back({Numbered("water", i), Labelled(i, 20, 20), {}, {0.5f, 0.5f}, {}});
  for (int i = 0; i < 3; ++i)
    entries.push_back({Numbered("cat", i), Labelled(10 + i, 30, 30), {}, {0.5f, 0.5f}, {}});
  entries.push_back({"tiles", Labelled(20, 10, 10), {}, {0.5f, 0.5f}, {}});
  entries.push_back({"menu", Labelled(21, 100, 60), {}, {0.5f, 0.5f}, {}});
  // One list entry covers several names here: "cat" stands for cat0 to cat2. With gutters the cats
  // are 34 pixels square, so page 0 could still hold the 24 pixel waters; only the rule sends them
  // to page 1.
  Atlas atlas = PackAtlas(std::move(entries), {128, 2}, {"cat"}, {"water", "tiles"});
  ASSERT_EQ(atlas.pages.size(), 2u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(atlas.Find(Numbered("cat", i))->page, 0) << i;
    EXPECT_EQ(atlas.Find(Numbered("water", i))->page, 1) << i;
  }
  EXPECT_EQ(atlas.Find("tiles")->page, 1);
  // The first group starts the first page; the rest goes where there is room.
  EXPECT_EQ(atlas.Find("cat0")->pixelRect.y, 2);
  // "menu" is in neither list. With its gutter it is 104 x 64, which fits under a 34 pixel row of
  // cats.
  EXPECT_EQ(atlas.Find("menu")->page, 0);
}

TEST(AtlasPacking, RejectsPicturesLargerThanAPageAndKeepsTheRest) {
  LogCapture log;
  std::vector<AtlasEntry> entries;
  entries.push_back({"huge", Labelled(1, 130, 10), {}, {0.5f, 0.5f}, {}});
  entries.push_back({"empty", Image{}, {}, {0.5f, 0.5f}, {}});
  entries.push_back({"fits", Labelled(2, 10, 10), {}, {0.5f, 0.5f}, {}});
  Atlas atlas = PackAtlas(std::move(entries), {128, 2});
  // Rejected names keep the order of the entries: "huge" is 130 wide on a 128 page, and "empty"
  // has no pixels.
  EXPECT_EQ(atlas.rejected, (std::vector<std::string>{"huge", "empty"}));
  EXPECT_NE(atlas.Find("fits"), nullptr);
  EXPECT_EQ(atlas.Find("huge"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "huge"));
}

// Laid out from sizes alone, then the pictures put in one at a time: the same atlas as packing
// the pictures. A slot too big gets no sprite, and a picture of the wrong size is refused.
TEST(AtlasPacking, LayingOutFromSizesAndPlacingLaterMatchesPacking) {
  std::vector<AtlasEntry> entries = RandomEntries(60, 40, 5);
  // Put in the middle, the rejected entry shifts the ones after it, so an entry's index is no
  // longer its sprite's index and the test has to go through placed.
  entries.insert(entries.begin() + 3, {"huge", Labelled(99, 300, 10), {}, {0.5f, 0.5f}, {}});
  std::vector<AtlasSlot> slots;
  for (const AtlasEntry& e : entries)
    slots.push_back({e.name, e.image.width, e.image.height, e.size, e.pivot, e.border});
  LogCapture log;
  std::vector<int> placed;
  // Options and both name lists must match the PackAtlas call below, or the layouts could differ.
  // placed receives, for each slot, the index of its sprite, or -1 when it got none.
  Atlas later = LayoutAtlas(slots, {256, 2}, {"e1"}, {"e2"}, &placed);
  Atlas packed = PackAtlas(entries, {256, 2}, {"e1"}, {"e2"});
  ASSERT_EQ(placed.size(), entries.size());
  EXPECT_EQ(placed[3], -1);
  ASSERT_EQ(later.pages.size(), packed.pages.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (placed[i] < 0) continue;
    const Sprite& s = later.sprites[static_cast<size_t>(placed[i])];
    ASSERT_EQ(s.name, entries[i].name);
    // The rows include the gutter above and below: a sprite at y 2 with height 10 gives first 0
    // and count 14.
    const PageRows rows = RowsOf(s, 2);
    EXPECT_EQ(rows.first, s.pixelRect.y - 2);
    EXPECT_EQ(rows.count, s.pixelRect.height + 4);
    PlaceOnPage(later.pages[static_cast<size_t>(s.page)], s, entries[i].image, 2);
  }
  for (size_t p = 0; p < later.pages.size(); ++p)
    EXPECT_TRUE(later.pages[p].rgba == packed.pages[p].rgba) << "page " << p;

  const Sprite& first = later.sprites[0];
  // A copy, so that any byte written by the refused call below would show.
  const std::vector<uint8_t> before = later.pages[0].rgba;
  PlaceOnPage(later.pages[0], first, Labelled(1, 3, 3), 2);
  EXPECT_TRUE(later.pages[0].rgba == before);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas place of " + first.name));
}

TEST(AtlasLookup, FindsByNameAndAliasesShareTheRegion) {
  std::vector<AtlasEntry> entries;
  entries.push_back({"a", Labelled(1, 8, 8), {4, 4}, {0.5f, 0}, {1, 1, 1, 1}});
  Atlas atlas = PackAtlas(std::move(entries));
  ASSERT_NE(atlas.Find("a"), nullptr);
  EXPECT_EQ(atlas.Find("b"), nullptr);
  // The new name comes first, then the existing one. An unknown target makes the call return
  // false.
  EXPECT_TRUE(atlas.AddAlias("b", "a"));
  EXPECT_FALSE(atlas.AddAlias("c", "missing"));
  const Sprite* a = atlas.Find("a");
  const Sprite* b = atlas.Find("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->pixelRect, a->pixelRect);
  EXPECT_EQ(b->pivot, (Vector2{0.5f, 0}));
  EXPECT_EQ(b->border, (Vector4{1, 1, 1, 1}));
}

}  // namespace
}  // namespace engine
