#include "content/art/art_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/art/art_paths.h"
#include "engine/base/log.h"

namespace content {
namespace {

// Drawing everything takes a moment, so the suite shares one book.
class ArtBookTest : public testing::Test {
 protected:
  // Runs once before the suite's first test; the book is freed and the pointer cleared after the
  // last.
  static void SetUpTestSuite() { _art = new ArtBook(BuildArt()); }
  static void TearDownTestSuite() {
    delete _art;
    _art = nullptr;
  }
  static const ArtBook& Art() { return *_art; }

  // Alpha of the sprite at a point given in world units from its centre (y up).
  static int AlphaAt(const engine::Sprite& s, float x, float y) {
    // Pixels per world unit, taken from the width and used for the height too, which holds as long
    // as both densities agree. At 1.5, a point 20 units right and 10 up lies 30 pixels right of
    // the centre and 15 rows above it, since rows count downwards.
    const float k = s.pixelRect.width / s.size.x;
    const int px = static_cast<int>(s.pixelRect.x + s.pixelRect.width / 2 + x * k);
    const int py = static_cast<int>(s.pixelRect.y + s.pixelRect.height / 2 - y * k);
    return Art().Pages()[s.page].Pixel(px, py)[3];
  }

 private:
  static ArtBook* _art;
};
ArtBook* ArtBookTest::_art = nullptr;

TEST_F(ArtBookTest, EveryListedPathHasAVisibleSprite) {
  for (const std::string& path : AllSpritePaths()) {
    const engine::Sprite* s = Art().GetAtlas().Find(path);
    ASSERT_NE(s, nullptr) << path;
    EXPECT_GT(s->size.x, 0) << path;
    EXPECT_GT(s->size.y, 0) << path;
    const engine::Image& page = Art().Pages()[s->page];
    int opaque = 0;
    for (int y = 0; y < s->pixelRect.height; ++y) {
      for (int x = 0; x < s->pixelRect.width; ++x) {
        opaque += page.Pixel(static_cast<int>(s->pixelRect.x) + x,
                             static_cast<int>(s->pixelRect.y) + y)[3] > 0;
      }
    }
    EXPECT_GT(opaque, 0) << path << " is empty";
  }
}

// A drawing that reaches its sprite's edge has been cut off there (a knob, an outline, a
// corner), except for the pictures made to fill or tile their box.
TEST_F(ArtBookTest, DrawingsStayInsideTheirSprites) {
  const std::set<std::string> filling = {SpritePath::kWhite, SpritePath::kPanel,
                                         SpritePath::kCircle, SpritePath::kDarken,
                                         SpritePath::kBackdrop};
  for (const std::string& path : AllSpritePaths()) {
    if (filling.count(path)) continue;
    const engine::Sprite* s = Art().GetAtlas().Find(path);
    ASSERT_NE(s, nullptr) << path;
    const engine::Image& page = Art().Pages()[s->page];
    const int x0 = static_cast<int>(s->pixelRect.x), y0 = static_cast<int>(s->pixelRect.y);
    const int w = static_cast<int>(s->pixelRect.width), h = static_cast<int>(s->pixelRect.height);
    int edge = 0;
    for (int x = 0; x < w; ++x) {
      // int{} widens the 8-bit alphas to the type of edge, since std::max over a list needs a
      // single type. edge ends as the strongest alpha on the four border lines.
      edge =
          std::max({edge, int{page.Pixel(x0 + x, y0)[3]}, int{page.Pixel(x0 + x, y0 + h - 1)[3]}});
    }
    for (int y = 0; y < h; ++y) {
      edge =
          std::max({edge, int{page.Pixel(x0, y0 + y)[3]}, int{page.Pixel(x0 + w - 1, y0 + y)[3]}});
    }
    // Faint smoothing up to alpha 15 of 255 passes.
    EXPECT_LT(edge, 16) << path << " is cut off at its edge";
  }
}

TEST_F(ArtBookTest, PathListAndDrawnSpritesAgree) {
  const std::vector<std::string> paths = AllSpritePaths();
  const std::set<std::string> listed(paths.begin(), paths.end());
  EXPECT_EQ(listed.size(), paths.size()) << "a path is listed twice";
  for (const engine::Sprite& s : Art().Sprites()) {
    EXPECT_TRUE(listed.count(s.name)) << s.name << " is drawn but has no constant";
    EXPECT_EQ(s.name.rfind("Sprites/", 0), 0u) << s.name;
  }
  EXPECT_TRUE(Art().GetAtlas().rejected.empty());
}

TEST_F(ArtBookTest, FitsInTwoPagesWithoutOverlaps) {
  ASSERT_LE(Art().Pages().size(), 2u);
  const std::vector<engine::Sprite>& sprites = Art().Sprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    for (size_t j = i + 1; j < sprites.size(); ++j) {
      const engine::Sprite& a = sprites[i];
      const engine::Sprite& b = sprites[j];
      // Aliases share a region on purpose.
      if (a.page != b.page || a.pixelRect == b.pixelRect) continue;
      // Only exactly equal rectangles count as an alias; a partial overlap is a failure.
      EXPECT_FALSE(a.pixelRect.Overlaps(b.pixelRect)) << a.name << " and " << b.name;
    }
  }
}

TEST_F(ArtBookTest, SizesAreWorldUnitsAtADensityThePixelsAgreeWith) {
  for (const engine::Sprite& s : Art().Sprites()) {
    const float kx = s.pixelRect.width / s.size.x, ky = s.pixelRect.height / s.size.y;
    // A difference would stretch the picture along one axis; AlphaAt also depends on the two being
    // equal.
    EXPECT_NEAR(kx, ky, 1e-3f) << s.name;
    EXPECT_GE(kx, 0.5f - 1e-3f) << s.name;
    EXPECT_LE(kx, 1.5f + 1e-3f) << s.name;
  }
  // The purrkin parts are drawn crisp, at 1.5 pixels a unit.
  const engine::Sprite* head = Art().Find(SpritePath::kPurrkin[0].head);
  ASSERT_NE(head, nullptr);
  EXPECT_FLOAT_EQ(head->pixelRect.width / head->size.x, 1.5f);
}

TEST_F(ArtBookTest, StoppingWaterIsStartingWaterBackwards) {
  for (int i = 0; i < SpritePath::kWaterFrames; ++i) {
    // The indexes run in opposite directions: stop frame 0 meets the last start frame. Rectangles
    // are compared, not pixels, so the stop frames must reuse the start frames' place on the page.
    const engine::Sprite* stop = Art().Find(SpritePath::kWaterStop[i]);
    const engine::Sprite* start =
        Art().Find(SpritePath::kWaterStart[SpritePath::kWaterFrames - 1 - i]);
    ASSERT_TRUE(stop && start);
    EXPECT_EQ(stop->pixelRect, start->pixelRect);
  }
}

TEST_F(ArtBookTest, BowlRimSurroundsTheWasherWithTheOpeningAtTheTop) {
  const engine::Sprite* bowl = Art().Find(SpritePath::kWasherBowl);
  ASSERT_NE(bowl, nullptr);
  const float mid = kBowlRadius + 25;  // inside the rim band
  EXPECT_EQ(AlphaAt(*bowl, 0, 0), 0) << "the middle is open";
  EXPECT_EQ(AlphaAt(*bowl, 0, mid), 0) << "the opening at the top";
  EXPECT_EQ(AlphaAt(*bowl, 0, -mid), 255) << "the rim at the bottom";
  // The band is an ellipse, so the same depth sideways is reached at 1.1 times the distance.
  EXPECT_EQ(AlphaAt(*bowl, mid * 1.1f, 0), 255) << "the rim is 1.1 times wider than high";
  EXPECT_EQ(AlphaAt(*bowl, -mid * 1.1f, 0), 255);
  EXPECT_EQ(AlphaAt(*bowl, kBowlRadius * 1.1f - 12, 0), 0) << "nothing inside the wall";
  // The lid covers the opening.
  const engine::Sprite* lid = Art().Find(SpritePath::kWasherLid);
  ASSERT_NE(lid, nullptr);
  // The lid's points count from its own centre, so its offset is subtracted to reach the same spot
  // above the bowl.
  EXPECT_GT(AlphaAt(*lid, 0, mid - kLidOffset.y), 0);
}

TEST_F(ArtBookTest, NineSliceBordersLeaveAMiddle) {
  for (const char* path : {SpritePath::kPanel, SpritePath::kPausePanel, SpritePath::kMenuButton,
                           SpritePath::kCreditsPanel, SpritePath::kHintPanel}) {
    const engine::Sprite* s = Art().Find(path);
    ASSERT_NE(s, nullptr) << path;
    EXPECT_GT(s->border.x, 0) << path;
    // x and z are the borders across the width, y and w those across the height; if a pair filled
    // the size, no middle would be left to stretch.
    EXPECT_LT(s->border.x + s->border.z, s->size.x) << path;
    EXPECT_LT(s->border.y + s->border.w, s->size.y) << path;
  }
}

TEST_F(ArtBookTest, DirtOverlaysArePaintedInTheirCoatsDirtColour) {
  for (int coat = 0; coat < kCoatCount; ++coat) {
    const engine::Sprite* s = Art().Find(SpritePath::kPurrkin[coat].dirtTorso);
    ASSERT_NE(s, nullptr);
    const engine::Image& page = Art().Pages()[s->page];
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = 0; y < s->pixelRect.height; ++y) {
      for (int x = 0; x < s->pixelRect.width; ++x) {
        const uint8_t* p =
            page.Pixel(static_cast<int>(s->pixelRect.x) + x, static_cast<int>(s->pixelRect.y) + y);
        // Skips thin edge pixels, and the cut also keeps the division below away from zero.
        if (p[3] < 200) continue;
        // Colour is stored multiplied by alpha, so dividing gives it back: 100 at alpha 200
        // becomes 0.5, on the 0 to 1 scale of Color.
        for (int c = 0; c < 3; ++c) sum[c] += static_cast<double>(p[c]) / p[3];  // straight
        ++n;
      }
    }
    ASSERT_GT(n, 0);
    // The rim and shine shift the average, so ask only that it is nearest its own coat's colour.
    auto distance = [&](const engine::Color& c) {
      const double dr = sum[0] / n - c.r, dg = sum[1] / n - c.g, db = sum[2] / n - c.b;
      return dr * dr + dg * dg + db * db;
    };
    for (int other = 0; other < kCoatCount; ++other) {
      if (other == coat) continue;
      EXPECT_LT(distance(kDirtColors[coat]), distance(kDirtColors[other]))
          << kCoatNames[coat] << " overlay looks like " << kCoatNames[other] << " dirt";
    }
  }
}

TEST_F(ArtBookTest, DrawingOnOneThreadGivesTheSamePictures) {
  // Built with one thread and set against the shared book's default: the result must not depend on
  // which thread finishes first.
  ArtBook single = BuildArt({1});
  ASSERT_EQ(single.Pages().size(), Art().Pages().size());
  for (size_t i = 0; i < single.Pages().size(); ++i) {
    EXPECT_TRUE(single.Pages()[i].rgba == Art().Pages()[i].rgba) << "page " << i;
  }
}

// A region of a page, row by row, to compare one book's picture with another's.
std::vector<uint8_t> RegionOf(const engine::Image& page, const engine::Sprite& s) {
  std::vector<uint8_t> bytes;
  const int x = static_cast<int>(s.pixelRect.x), w = static_cast<int>(s.pixelRect.width);
  for (int y = static_cast<int>(s.pixelRect.y); y < static_cast<int>(s.pixelRect.Max().y); ++y)
    bytes.insert(bytes.end(), page.Pixel(x, y), page.Pixel(x, y) + 4 * w);
  return bytes;
}

// Drawing the first pictures at once and the rest one at a time ends in the very pages of drawing
// them all together. Before the rest, every sprite is laid out already, the first pictures (an
// alias among them names its target) are in their places and the others' places are empty.
TEST_F(ArtBookTest, DrawingTheRestLaterEndsInTheSamePages) {
  const std::string head = "Sprites/HangingPurrkin/Tuxedo/Head";  // an alias
  engine::LogCapture log;
  ArtBook later = BuildArtFirst({SpritePath::kLogo, head, "Sprites/Nope"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No picture Sprites/Nope to draw first"));
  ASSERT_EQ(later.Sprites().size(), Art().Sprites().size());
  ASSERT_EQ(later.Pages().size(), Art().Pages().size());
  auto same = [&](const std::string& path) {
    const engine::Sprite* s = later.Find(path);
    const engine::Sprite* t = Art().Find(path);
    EXPECT_EQ(s->pixelRect, t->pixelRect) << path;
    return RegionOf(later.Pages()[s->page], *s) == RegionOf(Art().Pages()[t->page], *t);
  };
  EXPECT_TRUE(same(SpritePath::kLogo));
  EXPECT_TRUE(same(head));
  const std::string target = SpritePath::kPurrkin[static_cast<int>(Coat::Tuxedo)].head;
  EXPECT_TRUE(same(target));
  EXPECT_TRUE(same(target + kGlowSuffix));  // a part comes with its twin
  EXPECT_FALSE(same(SpritePath::kBackdrop));
  EXPECT_FALSE(same(SpritePath::kPurrkin[static_cast<int>(Coat::Ginger)].head));

  ASSERT_TRUE(later.Pending());
  size_t drawn = 0;
  while (later.DrawNext()) ++drawn;
  EXPECT_FALSE(later.Pending());
  EXPECT_GT(drawn, 100u);
  for (size_t i = 0; i < later.Pages().size(); ++i)
    EXPECT_TRUE(later.Pages()[i].rgba == Art().Pages()[i].rgba) << "page " << i;
  // A book drawn whole has nothing left to draw.
  EXPECT_FALSE(Art().Pending());
}

TEST_F(ArtBookTest, UnknownPathIsNullAndLogged) {
  // Must exist before Find is called to catch the error it logs.
  engine::LogCapture log;
  EXPECT_EQ(Art().Find("Sprites/Nope"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sprites/Nope"));
}

// Each joint's anchor must be the same point whether reached from the part or from its parent,
// or the ragdoll snaps together on its first physics step.
TEST(PurrkinLayout, JointAnchorsMeetFromBothSides) {
  const RagdollLayout& r = kRagdoll;
  struct Case {
    const char* name;
    engine::Vector2 part, parent;
    JointAnchor joint;
  };
  const HangingLayout& h = kHanging;
  // The ragdoll rows have their parent at the origin, hence {}; the hanging rows form a chain from
  // peg to head to body to tail.
  const Case cases[] = {
      {"neck", r.head, {}, r.neck},
      {"front near", r.legFrontNear, {}, r.frontNear},
      {"front far", r.legFrontFar, {}, r.frontFar},
      {"back near", r.legBackNear, {}, r.backNear},
      {"back far", r.legBackFar, {}, r.backFar},
      {"tail", r.tail, {}, r.tailBase},
      {"hanging head", h.head, h.peg, h.headToPeg},
      {"hanging body", h.body, h.head, h.bodyToHead},
      {"hanging tail", h.tail, h.body, h.tailToBody},
  };
  for (const Case& c : cases) {
    // An anchor's position is that of its piece plus the local offset. A part at (0, 50) with
    // offset (0, -20) meets a parent at the origin whose offset is (0, 30).
    engine::Vector2 fromPart = c.part + c.joint.onPart;
    engine::Vector2 fromParent = c.parent + c.joint.onParent;
    EXPECT_FLOAT_EQ(fromPart.x, fromParent.x) << c.name;
    EXPECT_FLOAT_EQ(fromPart.y, fromParent.y) << c.name;
    EXPECT_LT(c.joint.lowerAngle, c.joint.upperAngle) << c.name;
  }
}

}  // namespace
}  // namespace content
