// Particle sprites and the backdrop tile.

#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"

namespace content::detail {
namespace {

// Paints the small effect sprites and the repeating wall tile, and registers them in
// AddParticleArt. The effects are drawn around the origin and go through AddCentred, while the
// tile is drawn from its top-left corner and goes through Add. Sparkle and Shine lay stars over a
// glow from RadialGlow, and Splash reuses Drop for its crown. Layers are painted back to front,
// and each path is filled or stroked before the next layer starts.
void RadialGlow(cairo_t* cr, double r, double red, double green, double blue, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(g, 0, red, green, blue, alpha);
  // Both stops share one colour and only the alpha drops, reaching 0 exactly at r, so the ellipse
  // filled below shows no edge.
  cairo_pattern_add_color_stop_rgba(g, 1, red, green, blue, 0);
  cairo_set_source(cr, g);
  Ellipse(cr, 0, 0, r, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Sparkle(cairo_t* cr) {
  RadialGlow(cr, 15, 1.0, 0.95, 0.7, 0.55);
  Star(cr, 0, 0, 15, 3.5);
  SetHex(cr, 0xffffff);
  cairo_fill(cr);
  Star(cr, 0, 0, 7, 2);
  SetHex(cr, 0xffe89a);
  cairo_fill(cr);
}

// Half of the 2-unit rim lies outside r, so r = 11 needs 12 units from the centre, which fits the
// 26-unit picture.
void Bubble(cairo_t* cr, double r) {
  Ellipse(cr, 0, 0, r, r);
  SetHex(cr, 0xe6f9ff, 0.55);
  cairo_fill_preserve(cr);
  SetHex(cr, 0xffffff);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Ellipse(cr, -r * 0.35, -r * 0.4, r * 0.28, r * 0.2);
  SetHex(cr, 0xffffff);
  cairo_fill(cr);
}

// A wobbly green puff with wavy fumes.
void Stink(cairo_t* cr) {
  auto puff = [cr] { SmoothClosed(cr, BlobPoints(0, 2, 18, 15, 7, 0.2, 91)); };
  Shape(cr, puff, 0x9ccf4e,
        [&] {
          SmoothClosed(cr, BlobPoints(-3, -1, 9, 7, 6, 0.2, 92));
          SetHex(cr, 0xc8ec7a);
          cairo_fill(cr);
        },
        {0.3, 0.1, 2.5, 0x4f7a2a});
  for (double x : {-7.0, 6.0}) {
    cairo_move_to(cr, x, -14);
    // The control points lean to opposite sides, which gives each fume its S shape. Both fumes
    // collect in one path and are stroked once after the loop.
    cairo_curve_to(cr, x - 5, -18, x + 5, -20, x, -24);
  }
  SetHex(cr, 0x6fa83a);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Grey puffs form the rim for white ones that are 2 units smaller in radius and 1 unit higher, so
// the rim is 1 unit thick at the top and 3 at the bottom. Both lists must stay the same.
void Poof(cairo_t* cr) {
  for (auto [x, y, r] :
       {std::tuple{-12.0, 4.0, 13.0}, {12.0, 5.0, 12.0}, {0.0, -6.0, 15.0}, {-2.0, 10.0, 11.0}}) {
    Ellipse(cr, x, y, r + 2, r + 2);
  }
  SetHex(cr, 0xb9c3d8);
  cairo_fill(cr);
  for (auto [x, y, r] :
       {std::tuple{-12.0, 4.0, 13.0}, {12.0, 5.0, 12.0}, {0.0, -6.0, 15.0}, {-2.0, 10.0, 11.0}}) {
    Ellipse(cr, x, y - 1, r, r);
  }
  SetHex(cr, 0xffffff);
  cairo_fill(cr);
}

void Shine(cairo_t* cr) {
  RadialGlow(cr, 24, 1.0, 0.93, 0.6, 0.6);
  Star(cr, 0, 0, 22, 2.5);
  SetHex(cr, 0xffffff, 0.95);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_rotate(cr, M_PI / 4);
  Star(cr, 0, 0, 12, 2);
  SetHex(cr, 0xfff1b8, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Also called by Splash under a rotated and scaled context, so it draws purely around its own
// origin with the tip at the top.
void Drop(cairo_t* cr) {
  cairo_move_to(cr, 0, -9);
  cairo_curve_to(cr, 2, -4, 6, 0, 6, 3.5);
  cairo_curve_to(cr, 6, 7, 3, 9, 0, 9);
  cairo_curve_to(cr, -3, 9, -6, 7, -6, 3.5);
  cairo_curve_to(cr, -6, 0, -2, -4, 0, -9);
  cairo_close_path(cr);
  SetHex(cr, 0x6fd0f2);
  cairo_fill_preserve(cr);
  SetHex(cr, 0x2f7fc0);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);  // a mitred tip would poke out of the sprite
  cairo_stroke(cr);
  Ellipse(cr, -2, 3, 1.6, 2.4);
  SetHex(cr, 0xffffff, 0.9);
  cairo_fill(cr);
}

void Splash(cairo_t* cr) {
  // A crown of droplets over a splash of water.
  Ellipse(cr, 0, 8, 22, 6);
  SetHex(cr, 0x6fd0f2);
  cairo_fill_preserve(cr);
  SetHex(cr, 0x2f7fc0);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // The five angles run from 198 to 342 degrees in steps of 36. With y down, 270 is straight up,
    // so the drops form an upper arc.
    double a = M_PI + (i + 0.5) * M_PI / 5;
    cairo_save(cr);
    cairo_translate(cr, std::cos(a) * 18, 4 + std::sin(a) * 16);
    // The quarter turn points each tip outwards: the middle drop, at 270 degrees, ends up at 360
    // and stays upright. Translating first keeps the position unaffected by the turn and the
    // scale.
    cairo_rotate(cr, a + M_PI / 2);
    cairo_scale(cr, 0.75, 0.75);
    Drop(cr);
    cairo_restore(cr);
  }
}

// A 128-unit tile of the bathroom wall; grout lines straddle the edges so it tiles seamlessly.
void Tiles(cairo_t* cr) {
  // The whole picture starts as grout. Each tile leaves 1.5 units free on every side, so
  // neighbours are 3 apart, also across the seam between two repeats.
  SetHex(cr, 0xb9d9ea);
  cairo_paint(cr);
  const double t = 32;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      double px = x * t, py = y * t;
      RoundedRect(cr, px + 1.5, py + 1.5, t - 3, t - 3, 4);
      // Four tiles per side is an even number, so the checkerboard also continues correctly where
      // the picture repeats.
      SetHex(cr, (x + y) % 2 ? 0xd8eef7 : 0xcfe8f3);
      cairo_fill(cr);
      cairo_move_to(cr, px + 6, py + 8);
      cairo_line_to(cr, px + 12, py + 6);
      SetHex(cr, 0xffffff, 0.6);
      cairo_set_line_width(cr, 2);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
  // One tile with a little bubble pattern, so the repeat reads as a wall rather than a grid.
  for (auto [x, y, r] : {std::tuple{80.0, 80.0, 5.0}, {88.0, 73.0, 3.0}, {86.0, 86.0, 2.0}}) {
    Ellipse(cr, x, y, r, r);
    SetHex(cr, 0x9cc9e0);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
}

}  // namespace

void AddParticleArt(ArtJobs& jobs) {
  using namespace SpritePath;
  jobs.AddCentred(kSparkle, 34, 34, Sparkle);
  jobs.AddCentred(kFoamBubble, 26, 26, [](cairo_t* cr) { Bubble(cr, 11); });
  jobs.AddCentred(kStink, 48, 56, [](cairo_t* cr) {
    // The fumes reach y = -24 while the puff ends near 17, so moving down by 4 roughly centres the
    // drawing in its box.
    cairo_translate(cr, 0, 4);
    Stink(cr);
  });
  jobs.AddCentred(kPoof, 62, 52, Poof);
  jobs.AddCentred(kShine, 52, 52, Shine);
  jobs.AddCentred(kDrop, 16, 22, Drop);
  jobs.AddCentred(kSplash, 52, 40, [](cairo_t* cr) {
    cairo_translate(cr, 0, 4);
    Splash(cr);
  });
  jobs.Add(kBackdrop, 128, 128, Tiles);
}

}  // namespace content::detail
