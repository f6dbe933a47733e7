// The washer and the play-field props: drum, porthole rim, lid, water frames, scrubber, drying
// line and peg, detergent dispensers and blobs, soap dispenser and suds, towel.

#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"

namespace content::detail {
namespace {

// Inner edge of the rim. The wall and water pictures reach a few units past it, so their edges lie
// behind the seal that DrawBowl strokes from here outwards.
constexpr double kR = kBowlRadius;
constexpr double kRimOuter = 350;
// Half the gap at the top of the bowl, in radians. The rim's arc ends, the skipped bolts and the
// lid's span are worked out from it, so they move together when the opening changes.
constexpr double kHalfOpening = kBowlOpeningDegrees / 2 * M_PI / 180;
// Cairo angles grow clockwise with y down, so the top of the bowl is at -90 degrees.
constexpr double kOpenStart = -M_PI / 2 + kHalfOpening;
// The added full turn puts the end past the start, so an arc from kOpenStart to kOpenEnd runs
// clockwise through the bottom and leaves the gap at the top.
constexpr double kOpenEnd = -M_PI / 2 - kHalfOpening + 2 * M_PI;

// Runs `f` in the bowl's squashed space: circles there are the washer's 1.1 : 1 ellipse.
template <typename F>
void InBowlSpace(cairo_t* cr, F f) {
  // Cairo keeps the current path outside the saved state, so a path built by `f` survives the
  // restore while the stretch does not. Callers then stroke with an unstretched pen, and lines
  // keep one width all round the ellipse.
  cairo_save(cr);
  cairo_scale(cr, 1.1, 1.0);
  f();
  cairo_restore(cr);
}

void ArcStroke(cairo_t* cr, double r, double a0, double a1, double width, uint32_t color,
               double alpha = 1) {
  // cairo_arc joins itself to any current point with a straight line, so a leftover path has to go
  // first.
  cairo_new_path(cr);
  InBowlSpace(cr, [&] { cairo_arc(cr, 0, 0, r, a0, a1); });
  SetHex(cr, color, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void DrawWall(cairo_t* cr) {
  // The ellipse is 6 units larger than kR so that no gap shows between the wall and the rim drawn
  // over it.
  auto inside = [cr] { InBowlSpace(cr, [cr] { cairo_arc(cr, 0, 0, kR + 6, 0, 2 * M_PI); }); };
  inside();
  cairo_pattern_t* g = cairo_pattern_create_radial(0, -60, 40, 0, 0, kR * 1.15);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.62, 0.82);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.17, 0.29, 0.50);
  cairo_set_source(cr, g);
  // The path is kept because the clip below uses the same ellipse. The source holds its own
  // reference to the gradient, so the local one can be dropped straight away.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_clip(cr);
  // The drum's perforations, in offset rows: every hole in one fill, then every glint in
  // another (they never touch a neighbour's), since a fill under a clip costs the same however
  // small it is.
  auto holes = [cr](double dx, double dy, double rx, double ry) {
    // Holes are added outside the bowl space, so they stay round. The offsets are applied after
    // the bounds test, which makes both passes pick the same holes and puts each glint inside its
    // hole.
    cairo_new_path(cr);
    for (int row = -11; row <= 11; ++row) {
      for (int col = -13; col <= 13; ++col) {
        // Odd rows shift by half a column. In C++ -1 % 2 is -1, which still counts as true, so the
        // rows above the centre alternate like those below.
        double x = col * 26 + (row % 2 ? 13 : 0), y = row * 26;
        // Dividing x by 1.1 undoes the ellipse's stretch, so this is a plain circle test against a
        // radius 10 short of kR.
        if ((x / 1.1) * (x / 1.1) + y * y > (kR - 10) * (kR - 10)) continue;
        Ellipse(cr, x + dx, y + dy, rx, ry);
      }
    }
  };
  holes(0, 0, 5, 5);
  SetHex(cr, 0x1d3358, 0.55);
  cairo_fill(cr);
  holes(0.8, 1.3, 4, 3.2);
  SetHex(cr, 0x9cc3e8, 0.25);
  cairo_fill(cr);
  // Baffles: three soft ribs the drum turns with.
  for (int i = 0; i < 3; ++i) {
    // The ribs sit a third of a turn apart, at 90, 210 and 330 degrees, the first at the bottom
    // because y points down.
    double a = M_PI / 2 + i * 2 * M_PI / 3;
    InBowlSpace(cr, [&] {
      cairo_save(cr);
      cairo_rotate(cr, a);
      // The rib runs from kR - 42 to kR + 8, but the clip ends at kR + 6. Its outer end is cut
      // off, so it seems to grow out of the wall.
      RoundedRect(cr, kR - 42, -14, 50, 28, 14);
      cairo_restore(cr);
    });
    SetHex(cr, 0x6e93bd);
    cairo_fill_preserve(cr);
    SetHex(cr, kNavy, 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void DrawBowl(cairo_t* cr) {
  // A stroke of this width centred on `mid` fills the band from kR to kRimOuter. The layers below
  // share the arc and go from widest to narrowest detail, so the order matters: a later one covers
  // an earlier one.
  const double mid = (kR + kRimOuter) / 2, width = kRimOuter - kR;
  // Outline, steel body, light and shade bands, then the rubber seal on the inner edge.
  ArcStroke(cr, mid, kOpenStart, kOpenEnd, width + 2 * kOutlineWidth, kNavy);
  ArcStroke(cr, mid, kOpenStart, kOpenEnd, width, 0xc9d6e6);
  ArcStroke(cr, mid + 9, kOpenStart, kOpenEnd, 10, 0xf4f8fc, 0.9);
  // With y down, 0.1 to 0.9 of pi is the lower part of the ring, so the shade falls along the
  // bottom.
  ArcStroke(cr, mid - 4, M_PI * 0.1, M_PI * 0.9, 14, 0x8fa3bf, 0.55);
  ArcStroke(cr, kR + 5, kOpenStart, kOpenEnd, 10, 0x3d4a73);
  ArcStroke(cr, kR + 7, kOpenStart, kOpenEnd, 2.5, 0x6b7aa6, 0.9);
  // Bolts round the rim, like a porthole.
  for (int i = 0; i < 24; ++i) {
    // Bolts are 15 degrees apart, and the half step puts the first pair 7.5 degrees either side of
    // the top, which keeps the ring symmetrical.
    double a = -M_PI / 2 + (i + 0.5) * 2 * M_PI / 24;
    // The signed angle from the top, wrapped to -pi..pi. The last bolt is 352.5 degrees round,
    // which becomes -7.5; unwrapped, bolts left of the opening would not be skipped.
    double rel = std::remainder(a + M_PI / 2, 2 * M_PI);
    if (std::fabs(rel) < kHalfOpening + 0.1) continue;
    double x = std::cos(a) * (mid + 3) * 1.1, y = std::sin(a) * (mid + 3);
    Ellipse(cr, x, y, 4.5, 4.5);
    SetHex(cr, 0xe8eef6);
    cairo_fill_preserve(cr);
    SetHex(cr, kNavy, 0.8);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
}

// The lid: a glass flap across the opening, drawn with the bowl centre at (0, 0).
void DrawLid(cairo_t* cr) {
  // The lid spans the opening plus 0.03 radians, about 1.7 degrees, at both ends.
  const double a0 = -M_PI / 2 - kHalfOpening - 0.03, a1 = -M_PI / 2 + kHalfOpening + 0.03;
  auto band = [&](double r0, double r1) {
    InBowlSpace(cr, [&] {
      // Starts a fresh subpath so that the outer arc isn't tied to an earlier point. The inner arc
      // then runs back the other way, and closing the path gives a curved band instead of a pie
      // slice.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, r1, a0, a1);
      cairo_arc_negative(cr, 0, 0, r0, a1, a0);
      cairo_close_path(cr);
    });
  };
  band(kR - 6, kRimOuter + 4);
  SetHex(cr, 0xbfeaf5, 0.55);
  cairo_fill_preserve(cr);
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, kOutlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  band(kRimOuter - 14, kRimOuter - 4);
  SetHex(cr, 0xffffff, 0.7);
  cairo_fill(cr);
  // Slats, so the flap reads as something purrkins drop through.
  for (int i = 1; i < 5; ++i) {
    // Four slats at the inner fifths of the span. Their points are stretched by 1.1 by hand
    // because they are placed outside the bowl space.
    double a = a0 + (a1 - a0) * i / 5;
    cairo_move_to(cr, std::cos(a) * (kR + 2) * 1.1, std::sin(a) * (kR + 2));
    cairo_line_to(cr, std::cos(a) * (kRimOuter - 18) * 1.1, std::sin(a) * (kRimOuter - 18));
  }
  SetHex(cr, kNavy, 0.45);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Hinge knobs at both ends.
  for (double a : {a0, a1}) {
    Ellipse(cr, std::cos(a) * (kRimOuter - 8) * 1.1, std::sin(a) * (kRimOuter - 8), 7, 7);
    SetHex(cr, 0xffd66b);
    cairo_fill_preserve(cr);
    SetHex(cr, kNavy);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// The settings of one water picture. AddWasherArt fills them in for the idle, start and swirl
// states, and DrawWater turns them into a drawing.
struct WaterFrame {
  double tilt;   // surface rise per unit of x to the left (the current piles water up there)
  double wave;   // ripple height
  double phase;  // ripple phase
  double swirl;  // 0..1 strength of the swirl streaks
  double spin;   // streak angle
};

double SurfaceY(const WaterFrame& f, double x) {
  // y points down, so a positive tilt lifts the left side: a tilt of 0.3 at x = -300 moves the
  // surface 90 units up, from -40 to -130 before ripples. The two ripples travel in opposite
  // directions as the phase grows.
  return -40 + f.tilt * x + f.wave * std::sin(x * 0.035 + f.phase) +
         f.wave * 0.5 * std::sin(x * 0.09 - f.phase * 2);
}

void DrawWater(cairo_t* cr, const WaterFrame& f) {
  // The clip made from this ellipse holds for the whole picture, foam included.
  InBowlSpace(cr, [cr] { cairo_arc(cr, 0, 0, kR + 4, 0, 2 * M_PI); });
  cairo_clip(cr);
  // These lie beyond the clip ellipse, so the straight sides of the water's outline stay out of
  // sight.
  const double left = -kR * 1.1 - 10, right = kR * 1.1 + 10;
  auto body = [&] {
    cairo_move_to(cr, left, SurfaceY(f, left));
    for (double x = left; x <= right; x += 8) cairo_line_to(cr, x, SurfaceY(f, x));
    cairo_line_to(cr, right, kR + 20);
    cairo_line_to(cr, left, kR + 20);
    cairo_close_path(cr);
  };
  body();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -120, 0, kR);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.45, 0.86, 0.93, 0.92);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.13, 0.47, 0.78, 0.95);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);

  cairo_save(cr);
  // The fill used up the path, so it is built again, this time as a clip that keeps streaks and
  // bubbles below the surface.
  body();
  cairo_clip(cr);
  // Swirl streaks: four arcs turning clockwise, stronger as the current builds.
  if (f.swirl > 0) {
    for (int i = 0; i < 4; ++i) {
      for (double r : {110.0, 190.0, 255.0}) {
        // Four arcs a quarter turn apart at three radii. The radius term turns the outer arcs
        // further, by 0.44 radians at 110 and 1.02 at 255, which bends the set into a spiral.
        double a = f.spin + i * M_PI / 2 + r * 0.004;
        cairo_new_path(cr);
        InBowlSpace(cr, [&] { cairo_arc(cr, 0, 0, r, a, a + 0.7); });
        SetHex(cr, 0xffffff, 0.32 * f.swirl);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
    }
  }
  // Bubbles rising through the water.
  for (int i = 0; i < 14; ++i) {
    double x = -260 + i * 40 + 12 * std::sin(i * 1.7);
    // Bubbles climb as the phase grows and wrap back to the bottom after 280 units. At phase 0,
    // bubble 5 has 365 mod 280 = 85, so it sits at y = 175.
    double y = 260 - std::fmod(i * 73.0 + f.phase * 30, 280);
    double r = 3 + (i % 4) * 1.6;
    Ellipse(cr, x, y, r, r);
    SetHex(cr, 0xffffff, 0.5);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // Drops the water-shaped clip but keeps the bowl's, because the surface line and foam stick out
  // above the water.
  cairo_restore(cr);

  // The surface: a bright line with white foam riding on it.
  cairo_new_path(cr);
  cairo_move_to(cr, left, SurfaceY(f, left));
  for (double x = left; x <= right; x += 8) cairo_line_to(cr, x, SurfaceY(f, x));
  SetHex(cr, 0xc9f6fb);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  for (int i = 0; i < 17; ++i) {
    double x = left + 20 + i * 42 + 10 * std::sin(f.phase + i);
    // The squared sine keeps the radius between 9 and 14.
    double r = 9 + 5 * std::sin(i * 2.3 + f.phase) * std::sin(i * 2.3 + f.phase);
    Ellipse(cr, x, SurfaceY(f, x) - 2, r, r * 0.8);
    SetHex(cr, 0xffffff, 0.95);
    cairo_fill_preserve(cr);
    SetHex(cr, 0x9fdcec, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void DrawScrubber(cairo_t* cr) {
  auto sponge = [cr] { Ellipse(cr, 0, 0, 40, 40); };
  DropShadow(cr, sponge, 4, 0.25);
  Shape(cr, sponge, 0xffd65c, [&] {
    for (int i = 0; i < 26; ++i) {
      // Turning by about 137.5 degrees per pore, with a square-root radius, spreads the pores
      // evenly without visible rows. Their centres run from about 10 to 38 units out, inside the
      // sponge's 40.
      double a = i * 2.399, r = 6 + 32 * std::sqrt((i + 0.5) / 26.0);
      Ellipse(cr, std::cos(a) * r, std::sin(a) * r, 2.6, 2.0);
    }
    SetHex(cr, 0xd9a93a, 0.8);
    cairo_fill(cr);
  });
  auto grip = [cr] { RoundedRect(cr, -22, -10, 44, 20, 10); };
  Shape(cr, grip, 0x5bc0eb);
}

void DrawRope(cairo_t* cr, double halfLength) {
  cairo_move_to(cr, -halfLength, 0);
  cairo_line_to(cr, halfLength, 0);
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The stroke above cleared the path, so the line is laid again. A width of 5 over 9 leaves 2
  // units of navy on both sides.
  cairo_move_to(cr, -halfLength, 0);
  cairo_line_to(cr, halfLength, 0);
  SetHex(cr, 0xf0dcb4);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (double x = -halfLength + 4; x < halfLength - 2; x += 7) {
    cairo_move_to(cr, x - 2, -2.2);
    cairo_line_to(cr, x + 2, 2.2);
  }
  SetHex(cr, 0xc9a878);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (int side : {-1, 1}) {
    Ellipse(cr, side * (halfLength + 2), 0, 8, 8);
    SetHex(cr, 0xd6dee9);
    cairo_fill_preserve(cr);
    SetHex(cr, kNavy);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// A wooden clothes peg, standing; the rope runs through its spring, 8 units above the centre.
void DrawPeg(cairo_t* cr) {
  for (int side : {-1, 1}) {
    auto half = [cr, side] {
      cairo_move_to(cr, side * 1, -21);
      cairo_curve_to(cr, side * 7, -21, side * 6.5, -8, side * 6, 0);
      cairo_curve_to(cr, side * 5.5, 10, side * 4, 19, side * 1.5, 21);
      cairo_line_to(cr, side * 0.5, 21);
      cairo_close_path(cr);
    };
    Shape(cr, half, side < 0 ? 0xe9b87a : 0xf4cb8e, {}, {0.2, 0.2, 2.5});
  }
  RoundedRect(cr, -8, -11, 16, 6, 3);
  SetHex(cr, 0xcfd8e4);
  cairo_fill_preserve(cr);
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// An upside-down detergent bottle whose nozzle points at the lid.
void DrawDispenser(cairo_t* cr, uint32_t color) {
  auto bottle = [cr] { RoundedRect(cr, -30, -50, 60, 74, 18); };
  Shape(cr, bottle, color, [&] {
    RoundedRect(cr, -20, -30, 40, 34, 8);
    SetHex(cr, 0xffffff, 0.9);
    cairo_fill(cr);
    for (auto [x, y, r] : {std::tuple{-6.0, -16.0, 7.0}, {7.0, -10.0, 5.0}, {3.0, -22.0, 4.0}}) {
      Ellipse(cr, x, y, r, r);
      SetHex(cr, color);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
  });
  // The neck starts 1 unit inside the bottle and the tip 2 units inside the neck, so the parts
  // overlap with no gap.
  auto neck = [cr] {
    cairo_move_to(cr, -14, 23);
    cairo_line_to(cr, 14, 23);
    cairo_line_to(cr, 7, 40);
    cairo_line_to(cr, -7, 40);
    cairo_close_path(cr);
  };
  Shape(cr, neck, 0xf2f5fa);
  auto tip = [cr] { RoundedRect(cr, -5, 38, 10, 10, 3); };
  Shape(cr, tip, Darker(color, 0.2));
}

void DrawBlob(cairo_t* cr, uint32_t color, unsigned seed) {
  auto path = [cr, seed] { SmoothClosed(cr, BlobPoints(0, 0, 12, 10.5, 6, 0.16, seed)); };
  Shape(cr, path, color,
        [&] {
          Ellipse(cr, -4, -4, 4.5, 2.6);
          SetHex(cr, 0xffffff, 0.85);
          cairo_fill(cr);
        },
        {0.3, 0.1, 2.2});
}

void DrawSoapDispenser(cairo_t* cr) {
  // The stem goes first because the head and then the body cover its two ends.
  auto pumpStem = [cr] { RoundedRect(cr, -6, -52, 12, 22, 3); };
  Shape(cr, pumpStem, 0xe8eef6);
  auto head = [cr] {
    RoundedRect(cr, -16, -62, 32, 12, 5);
    RoundedRect(cr, 10, -60, 26, 8, 4);
  };
  Shape(cr, head, 0xf27fae);
  auto body = [cr] { RoundedRect(cr, -32, -32, 64, 88, 20); };
  DropShadow(cr, body, 4);
  Shape(cr, body, 0x7fe0bd, [&] {
    RoundedRect(cr, -22, -8, 44, 40, 10);
    SetHex(cr, 0xffffff, 0.92);
    cairo_fill(cr);
    for (auto [x, y, r] : {std::tuple{-6.0, 10.0, 9.0}, {9.0, 16.0, 6.0}, {6.0, 0.0, 4.0}}) {
      Ellipse(cr, x, y, r, r);
      SetHex(cr, 0x56c2e8);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
  });
}

void DrawSud(cairo_t* cr) {
  for (auto [x, y, r] : {std::tuple{-6.0, 3.0, 9.0}, {7.0, 4.0, 7.5}, {1.0, -6.0, 8.0}}) {
    // The init-captures copy the values under the same names, since C++17 doesn't let a lambda
    // capture structured bindings directly.
    auto bubble = [cr, x = x, y = y, r = r] { Ellipse(cr, x, y, r, r); };
    Shape(cr, bubble, 0xffffff,
          [cr, x = x, y = y, r = r] {
            Ellipse(cr, x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.2);
            SetHex(cr, 0xd4f3ff);
            cairo_fill(cr);
          },
          {0.25, 0, 2.0, 0x7fb6d9});
  }
}

// A striped bath towel hanging from a hook.
void DrawTowel(cairo_t* cr) {
  auto hook = [cr] { cairo_arc(cr, 0, -54, 7, M_PI, 2 * M_PI); };
  cairo_new_path(cr);
  hook();
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  auto towel = [cr] {
    cairo_move_to(cr, -38, -48);
    cairo_curve_to(cr, -10, -54, 10, -54, 38, -48);
    cairo_line_to(cr, 40, 50);
    cairo_curve_to(cr, 14, 56, -14, 56, -40, 50);
    cairo_close_path(cr);
  };
  DropShadow(cr, towel, 4, 0.2);
  Shape(cr, towel, 0xff9ab4, [&] {
    for (double y : {22.0, 34.0}) {
      cairo_rectangle(cr, -50, y, 100, 6);
    }
    SetHex(cr, 0xffffff);
    cairo_fill(cr);
    // A folded-over top edge.
    cairo_rectangle(cr, -50, -50, 100, 16);
    SetHex(cr, 0xffc2d1);
    cairo_fill(cr);
    cairo_move_to(cr, -45, -34);
    cairo_line_to(cr, 45, -34);
    SetHex(cr, kNavy, 0.4);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });
  // Nine fringe threads. The step of 8.5 is exact in floating point, so the last one lands on 34
  // and is drawn.
  for (double x = -34; x <= 34; x += 8.5) {
    cairo_move_to(cr, x, 53);
    cairo_line_to(cr, x, 60);
  }
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void AddWasherArt(ArtJobs& jobs) {
  using namespace SpritePath;
  // The big round pieces are drawn at lower densities to keep the atlas small: their detail is
  // coarse and their edges are covered by the rim.
  const double wallW = 2 * (kR * 1.1 + 10), wallH = 2 * (kR + 10);
  jobs.AddCentred(kWasherWall, wallW, wallH, DrawWall, 0.75);
  const double bowlW = 2 * (kRimOuter * 1.1 + 12), bowlH = 2 * (kRimOuter + 12);
  jobs.AddCentred(kWasherBowl, bowlW, bowlH, DrawBowl, 1.0);
  const double lidW = 336, lidH = 96;  // room for the hinge knobs and the outline
  jobs.Add(kWasherLid, lidW, lidH, [lidW, lidH](cairo_t* cr) {
    // Moves the bowl's centre so that the point kLidOffset.y above it falls in the middle of this
    // small picture. Change the lid's radii and this offset together, or the lid slides out of the
    // frame.
    cairo_translate(cr, lidW / 2, lidH / 2 + kLidOffset.y);
    DrawLid(cr);
  });
  jobs.AddCentred(kScrubber, 96, 96, DrawScrubber);

  const double waterW = 2 * (kR * 1.1 + 6), waterH = 2 * (kR + 6);
  for (int i = 0; i < kWaterFrames; ++i) {
    // A quarter turn of phase per frame, so four frames complete the ripple and the loop closes
    // without a jump.
    const double step = i * M_PI / 2;
    const double t = (i + 1) / static_cast<double>(kWaterFrames);
    WaterFrame idle{0, 6, step, 0, 0};
    // Builds up over t = 0.25, 0.5, 0.75 and 1. The last frame has tilt 0.3, wave 10 and swirl 1,
    // the same as the last swirl frame, so the first swirl frame follows on smoothly.
    WaterFrame start{0.3 * t, 6 + 4 * t, step, t, step / 4};
    // The spin grows by 22.5 degrees a frame, 90 over the loop. The streaks repeat every quarter
    // turn, so the fifth frame would match the first.
    WaterFrame swirl{0.3, 10, step, 1, step / 4};
    // The frame is captured by value because it is local to this pass of the loop.
    jobs.AddCentred(
        kWaterIdle[i], waterW, waterH, [idle](cairo_t* cr) { DrawWater(cr, idle); }, 0.6);
    jobs.AddCentred(
        kWaterStart[i], waterW, waterH, [start](cairo_t* cr) { DrawWater(cr, start); }, 0.6);
    jobs.AddCentred(
        kWaterSwirl[i], waterW, waterH, [swirl](cairo_t* cr) { DrawWater(cr, swirl); }, 0.6);
    // Stopping is starting played backwards.
    jobs.Alias(kWaterStop[i], kWaterStart[kWaterFrames - 1 - i]);
  }

  const double ropeHalf = kLineWidth / 2 + 40;
  // The 28 extra units leave 14 at both ends for the eyelets, which reach 11.5 past the rope with
  // their outline.
  jobs.AddCentred(kLineRope, 2 * ropeHalf + 28, 24,
                  [ropeHalf](cairo_t* cr) { DrawRope(cr, ropeHalf); });
  jobs.AddCentred(kLinePeg, 26, 56, DrawPeg);

  jobs.AddCentred(kDispenserBlue, 76, 112, [](cairo_t* cr) {
    cairo_translate(cr, 0, 2);
    DrawDispenser(cr, 0x4aa3ff);
  });
  jobs.AddCentred(kDispenserPink, 76, 112, [](cairo_t* cr) {
    cairo_translate(cr, 0, 2);
    DrawDispenser(cr, 0xff74b0);
  });
  for (int b = 0; b < kBlobVariants; ++b) {
    // The variants differ by seed alone, and the two colours use separate seeds so their blobs
    // don't share outlines.
    jobs.AddCentred(kBlobBlue[b], 34, 32, [b](cairo_t* cr) { DrawBlob(cr, 0x5cb2ff, 70 + b); });
    jobs.AddCentred(kBlobPink[b], 34, 32, [b](cairo_t* cr) { DrawBlob(cr, 0xff86bd, 80 + b); });
  }
  jobs.AddCentred(kSoapDispenser, 84, 136, [](cairo_t* cr) {
    // The spout makes the drawing lopsided, from x = -32 to 36, so it moves 2 left to sit centred.
    cairo_translate(cr, -2, 2);
    DrawSoapDispenser(cr);
  });
  jobs.AddCentred(kSoapSud, 36, 34, DrawSud);
  jobs.AddCentred(kTowel, 96, 136, DrawTowel);
}

}  // namespace content::detail
