// Play-scene UI: detergent buttons and their overlays, banner, darkening, pause button and
// panel, radial drying timer, the swipe hand, and the generic white square, panel and circle.

#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"

namespace content::detail {
namespace {

// Draws the play-scene interface sprites and registers them in AddPlayUiArt. This radius links the
// detergent button with its wipe and shadow overlays: all three derive from it and use the same
// box and the same upward shift, so they coincide when stacked. The load gauge and the radial
// timer are likewise pairs of a frame and a fill whose measures depend on each other. Pictures
// meant for stretching get borders that must hold their rounded corners.
constexpr double kButtonRadius = 46;

// A small bottle: the detergent buttons' icon.
void Bottle(cairo_t* cr, uint32_t color) {
  // The cap ends at y = -20 and the bottle, painted afterwards, starts at -21, so they overlap by
  // a unit and no gap shows.
  auto cap = [cr] { RoundedRect(cr, -7, -30, 14, 10, 3); };
  Shape(cr, cap, 0xffffff, {}, {0.2, 0, 2.5});
  // Traced clockwise from the neck; the left side mirrors the right, so a change to one half has
  // to be repeated in the other.
  auto bottle = [cr] {
    cairo_move_to(cr, -6, -21);
    cairo_line_to(cr, 6, -21);
    cairo_curve_to(cr, 6, -14, 18, -12, 18, 0);
    cairo_line_to(cr, 18, 18);
    cairo_curve_to(cr, 18, 26, 14, 28, 8, 28);
    cairo_line_to(cr, -8, 28);
    cairo_curve_to(cr, -14, 28, -18, 26, -18, 18);
    cairo_line_to(cr, -18, 0);
    cairo_curve_to(cr, -18, -12, -6, -14, -6, -21);
    cairo_close_path(cr);
  };
  Shape(cr, bottle, 0xffffff,
        [&] {
          RoundedRect(cr, -13, 2, 26, 16, 5);
          SetHex(cr, color);
          cairo_fill(cr);
          Ellipse(cr, -4, 10, 3.5, 3.5);
          Ellipse(cr, 5, 8, 2.5, 2.5);
          SetHex(cr, 0xffffff);
          cairo_fill(cr);
        },
        {0.15, 0, 2.5});
}

void DetergentButton(cairo_t* cr, uint32_t color) {
  auto disc = [cr] { Ellipse(cr, 0, 0, kButtonRadius, kButtonRadius); };
  DropShadow(cr, disc, 5, 0.35);
  Shape(cr, disc, color,
        [&] {
          // The sheen covers the upper half of the disc: at radius 46 it is centred on y = -20.7
          // with that same vertical radius, so it ends exactly at the middle.
          Ellipse(cr, 0, -kButtonRadius * 0.45, kButtonRadius * 0.75, kButtonRadius * 0.45);
          SetHex(cr, 0xffffff, 0.22);
          cairo_fill(cr);
        },
        {0.3, 0.2, 3.5});
  // Drawn last to sit on top of the disc. The label takes a darker shade of the button's colour so
  // that it stands apart from it.
  Bottle(cr, Darker(color, 0.15));
}

void Glow(cairo_t* cr, double r, double alpha) {
  // Inside the inner circle the gradient keeps its full alpha, and from there it fades to nothing
  // at r. With r = 74 the even part reaches 40.7.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, r * 0.55, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.96, 0.72, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.96, 0.72, 0);
  cairo_set_source(cr, g);
  Ellipse(cr, 0, 0, r, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The level banner: a towel with stripes and a fringe; the UI writes the wave on it.
void Banner(cairo_t* cr, double w, double h) {
  auto towel = [&] { RoundedRect(cr, -w / 2, -h / 2, w, h, 22); };
  DropShadow(cr, towel, 8, 0.3);
  Shape(cr, towel, 0x5ec8e6,
        [&] {
          // Mirrored bands 12 units high. For h = 140 they cover -54 to -42 and 42 to 54.
          for (double y : {-h / 2 + 16, h / 2 - 28}) {
            cairo_rectangle(cr, -w / 2, y, w, 12);
          }
          SetHex(cr, 0xffffff);
          // The white bands are filled before the yellow ones are added, because one fill paints
          // the whole path in a single colour.
          cairo_fill(cr);
          for (double y : {-h / 2 + 32, h / 2 - 38}) {
            cairo_rectangle(cr, -w / 2, y, w, 5);
          }
          SetHex(cr, 0xffd66b);
          cairo_fill(cr);
          // Terry-cloth texture.
          for (double y = -h / 2 + 44; y < h / 2 - 44; y += 9) {
            for (double x = -w / 2 + 10; x < w / 2; x += 14) {
              // The remainder shifts each row by a different amount, so the dots do not line up in
              // columns. It takes the sign of y: row -26 shifts by -12 and row 10 by 10.
              Ellipse(cr, x + std::fmod(y, 14), y, 2.2, 1.6);
            }
          }
          SetHex(cr, 0xffffff, 0.18);
          cairo_fill(cr);
        },
        {0.25, 0.2, 4});
  for (int side : {-1, 1}) {
    for (double y = -h / 2 + 14; y <= h / 2 - 14; y += 10) {
      // Each thread starts 1 unit inside the towel's edge, so it stays attached, and ends 9 units
      // outside.
      cairo_move_to(cr, side * (w / 2 - 1), y);
      cairo_line_to(cr, side * (w / 2 + 9), y + 1);
    }
  }
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void PauseButton(cairo_t* cr) {
  auto disc = [cr] { Ellipse(cr, 0, 0, 32, 32); };
  DropShadow(cr, disc, 4, 0.35);
  Shape(cr, disc, 0xffd66b, {}, {0.3, 0.25, 3.5});
  for (double x : {-8.0, 8.0}) {
    auto bar = [cr, x] { RoundedRect(cr, x - 5, -13, 10, 26, 4); };
    Shape(cr, bar, 0xffffff, {}, {0.1, 0, 3});
  }
}

// A chunky panel for nine-slicing: `r` is the corner radius, kept inside the borders.
void Panel(cairo_t* cr, double w, double h, double r, uint32_t fill, uint32_t band) {
  // Leaves 4 units at the sides, 3 at the top and 10 at the bottom, where the shadow goes.
  auto panel = [&] { RoundedRect(cr, 4, 3, w - 8, h - 13, r); };
  DropShadow(cr, panel, 6, 0.3);
  Shape(cr, panel, fill,
        [&] {
          // A band of 0 means no inner frame, so pure black cannot be used as a band colour.
          if (band) {
            // The frame's radius is 8 less than the panel's, so r has to be larger than 8.
            RoundedRect(cr, 12, 10, w - 24, h - 30, r - 8);
            SetHex(cr, band);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
          }
        },
        {0.12, 0.15, 4});
}

// The swipe hint: a round hand pointing up with its index finger, a sleeve cuff, and two
// curved motion strokes either side of the fingertip that say "sweep sideways".
void SwipeHand(cairo_t* cr) {
  for (double side : {-1.0, 1.0}) {
    auto swoosh = [cr, side] {
      cairo_new_path(cr);
      // The two arcs mirror each other about the vertical axis: 189 to 243 degrees on the left,
      // -63 to -9 on the right. They are drawn before the hand, which therefore stays on top.
      cairo_arc(cr, 0, -30, 34, side < 0 ? M_PI * 1.05 : -M_PI * 0.35,
                side < 0 ? M_PI * 1.35 : -M_PI * 0.05);
    };
    OutlinedStroke(cr, swoosh, 5, 0xffffff, 2.5);
  }
  PointingHand(cr, 0xff9ab4, 3.5);
}

}  // namespace

void AddPlayUiArt(ArtJobs& jobs) {
  using namespace SpritePath;
  // Gives a box of 104 x 110. With the centre raised by 3, the disc has 6 units free above and 12
  // below for the shadow.
  const double b = 2 * (kButtonRadius + 6);
  jobs.AddCentred(kDetergentButtonBlue, b, b + 6, [](cairo_t* cr) {
    cairo_translate(cr, 0, -3);
    DetergentButton(cr, 0x3f9cff);
  });
  jobs.AddCentred(kDetergentButtonPink, b, b + 6, [](cairo_t* cr) {
    cairo_translate(cr, 0, -3);
    DetergentButton(cr, 0xff6fae);
  });
  // The overlays share the button's box so they line up when laid over it.
  jobs.AddCentred(kDetergentWipe, b, b + 6, [](cairo_t* cr) {
    cairo_translate(cr, 0, -3);
    // The radius is 1.5 larger than the disc's, so the overlay reaches slightly past its edge.
    Ellipse(cr, 0, 0, kButtonRadius + 1.5, kButtonRadius + 1.5);
    SetHex(cr, 0x8d96a8, 0.82);
    cairo_fill(cr);
  });
  jobs.AddCentred(kDetergentShadow, b, b + 6, [](cairo_t* cr) {
    cairo_translate(cr, 0, -3);
    Ellipse(cr, 0, 0, kButtonRadius + 1.5, kButtonRadius + 1.5);
    SetHex(cr, kNavy, 0.45);
    cairo_fill(cr);
  });
  jobs.AddCentred(kDetergentGlow, 150, 150, [](cairo_t* cr) { Glow(cr, 74, 1.0); });

  // The picture is larger than the 520 x 140 towel because the fringe extends to 269 units from
  // the centre, plus the round line ends. The picture reaches 280.
  jobs.AddCentred(
      kBanner, 560, 170, [](cairo_t* cr) { Banner(cr, 520, 140); }, 1.0);
  // A soft vignette, stretched over the whole screen behind the banner.
  jobs.Add(
      kDarken, 128, 128,
      [](cairo_t* cr) {
        // The outer radius of 92 lies just beyond the corners, which are 90.5 from the centre, so
        // the darkening keeps increasing all the way out.
        cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 10, 64, 64, 92);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.06, 0.07, 0.18, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.06, 0.07, 0.18, 0.8);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
      },
      0.5);
  jobs.Add(kSwipeHand, 96, 120, [](cairo_t* cr) {
    cairo_translate(cr, 48, 66);
    SwipeHand(cr);
  });
  jobs.AddCentred(kPauseButton, 76, 80, [](cairo_t* cr) {
    cairo_translate(cr, 0, -2);
    PauseButton(cr);
  });
  ArtJob& pause = jobs.Add(kPausePanel, 120, 120,
                           [](cairo_t* cr) { Panel(cr, 120, 120, 30, 0xfff6e5, 0xffc76b); });
  // The lower corners take up the most room, 10 + 30 = 40 units from the bottom edge, which 44
  // covers.
  pause.border = {44, 44, 44, 44};

  jobs.AddCentred(kRadialTimer, 44, 44, [](cairo_t* cr) {
    Ellipse(cr, 0, 0, 19, 19);
    SetHex(cr, 0xffffff, 0.9);
    cairo_fill_preserve(cr);
    SetHex(cr, kNavy);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  jobs.AddCentred(kRadialTimerFill, 44, 44, [](cairo_t* cr) {
    // The ring's stroke ends 17.5 from the centre, so a radius of 15 leaves a 2.5-unit white gap
    // around the fill. Both pictures use the same 44-unit box.
    Ellipse(cr, 0, 0, 15, 15);
    SetHex(cr, 0x5ec8e6);
    cairo_fill(cr);
  });

  // The gauge's tube: 36 x 220, a rounded glass with a notch where the warning starts (21 of the
  // 30 the washer holds, measured from the inner bottom).
  jobs.AddCentred(kLoadGauge, 44, 228, [](cairo_t* cr) {
    auto tube = [cr] { RoundedRect(cr, -18, -110, 36, 220, 18); };
    DropShadow(cr, tube, 3, 0.3);
    Shape(cr, tube, 0xeaf6fb, {}, {0.15, 0.2, 3.5});
    // Gives 100 - 200 * 21 / 30 = -40. The inner height of 200 with its bottom at 100 must match
    // the rectangle in the fill sprite, otherwise the notch and the level would disagree.
    const double inner = 200, bottom = 100, warnAt = bottom - inner * 21.0 / 30.0;
    // Two marks, each 10 units long, run in from the walls and leave the middle 16 units open.
    cairo_move_to(cr, -18, warnAt);
    cairo_line_to(cr, -8, warnAt);
    cairo_move_to(cr, 8, warnAt);
    cairo_line_to(cr, 18, warnAt);
    SetHex(cr, 0xe4483c);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  });
  jobs.AddCentred(kLoadGaugeFill, 28, 204, [](cairo_t* cr) {
    RoundedRect(cr, -11, -100, 22, 200, 11);
    SetHex(cr, 0xffffff);
    cairo_fill(cr);
  });

  jobs.Add(
      kWhite, 8, 8,
      [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
      },
      1.0);
  ArtJob& panel = jobs.Add(kPanel, 64, 64, [](cairo_t* cr) {
    RoundedRect(cr, 0, 0, 64, 64, 20);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  });
  // The corner radius is 20, so 22 keeps the curves out of the stretched middle.
  panel.border = {22, 22, 22, 22};
  jobs.Add(kCircle, 64, 64, [](cairo_t* cr) {
    Ellipse(cr, 32, 32, 32, 32);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  });
}

}  // namespace content::detail
