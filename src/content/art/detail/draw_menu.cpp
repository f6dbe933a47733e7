// Menu art: the logo, menu and level buttons, padlock, credits panel, game-over and win
// pictures, and the tutorial hint bubble and pointing hand.

#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"

namespace content::detail {
namespace {

// Draws the menu pictures with cairo and registers each one in AddMenuArt, which pairs a sprite
// path and a size with a draw function. A draw function builds a path on the shared context and
// then fills or strokes it, so the order of calls decides both the layering and which colour a
// path gets. Large pictures use coordinates measured from the top-left corner with y down, while
// the padlock and the hint arrow are drawn around their own origin and shifted into place at
// registration. The literal coordinates fit the registered sizes, so the two must change together.
// Both end-of-game pictures get their characters through FaceRow.
void Bubble(cairo_t* cr, double x, double y, double r) {
  Ellipse(cr, x, y, r, r);
  SetHex(cr, 0xeafaff, 0.8);
  cairo_fill_preserve(cr);
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  Ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.22);
  SetHex(cr, 0xffffff);
  cairo_fill(cr);
}

// Text with a thick navy outline, a drop shadow and a two-tone fill.
void LogoWord(cairo_t* cr, const char* word, double cx, double baseline, double size, uint32_t top,
              uint32_t bottom) {
  cairo_save(cr);
  // The shadow is the same word moved down 6 units. The save and restore around it keep the shift
  // away from the real word drawn next.
  cairo_translate(cr, 0, 6);
  CenteredText(cr, word, cx, baseline, size);
  SetHex(cr, kNavy, 0.35);
  cairo_set_line_width(cr, 16);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The word's path is built again because the shadow's stroke used up the first one.
  CenteredText(cr, word, cx, baseline, size);
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 14);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A stroke is centred on the contour, so 7 of its 14 units lie inside the letters. Filling
  // afterwards covers that inner half and keeps the letters at full weight; the preserved path is
  // what the fill uses.
  cairo_stroke_preserve(cr);
  // The gradient spans roughly the height of a capital: for size 104 on baseline 132 it runs from
  // y = 54 to y = 132. Beyond those ends cairo continues the end colours.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
  // Splits 0xRRGGBB into channels from 0 to 1, so 0xffc166 becomes 1.0, 0.757 and 0.4.
  auto stop = [g](double at, uint32_t rgb) {
    cairo_pattern_add_color_stop_rgb(g, at, ((rgb >> 16) & 0xff) / 255.0,
                                     ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
  };
  stop(0, top);
  stop(1, bottom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern as its source, so this only gives up the
  // reference created here.
  cairo_pattern_destroy(g);
}

// Paints back to front: the ears first so that the first word overlaps their bases, then the
// words, then the bubbles on top.
void Logo(cairo_t* cr) {
  // Cat ears peeking over the first word.
  for (double x : {150.0, 200.0}) {
    auto ear = [cr, x] {
      cairo_move_to(cr, x - 22, 58);
      cairo_line_to(cr, x - 6, 14);
      cairo_line_to(cr, x + 16, 54);
      cairo_close_path(cr);
    };
    Shape(cr, ear, 0xf39c45,
          [&] {
            cairo_move_to(cr, x - 12, 54);
            cairo_line_to(cr, x - 5, 30);
            cairo_line_to(cr, x + 6, 52);
            cairo_close_path(cr);
            SetHex(cr, 0xf7a4a4);
            cairo_fill(cr);
          },
          {0.2, 0.1, 5});
  }
  LogoWord(cr, "Purrkin", 280, 132, 104, 0xffc166, 0xf08a2c);
  LogoWord(cr, "Wash", 300, 226, 92, 0x8ee6f7, 0x3fa6e0);
  Bubble(cr, 470, 176, 20);
  Bubble(cr, 506, 140, 12);
  Bubble(cr, 80, 196, 16);
  Bubble(cr, 520, 206, 8);
}

// A chunky rounded button for nine-slicing, with its drop shadow inside the picture.
void ChunkyButton(cairo_t* cr, double w, double h, double r, uint32_t color) {
  // The body is inset 3 units at the top and sides but stops 11 above the bottom edge, which
  // leaves room for the shadow. At 160 x 100 it is 154 x 86 and ends at y = 89.
  auto body = [&] { RoundedRect(cr, 3, 3, w - 6, h - 14, r); };
  DropShadow(cr, body, 8, 0.4);
  Shape(cr, body, color,
        [&] {
          // The gloss covers the upper part of the body: with h = 100 it is about 31 units high,
          // from y = 9 to y = 40.
          RoundedRect(cr, 12, 9, w - 24, (h - 14) * 0.36, r * 0.6);
          SetHex(cr, 0xffffff, 0.3);
          cairo_fill(cr);
        },
        {0.3, 0.1, 4});
}

void Padlock(cairo_t* cr) {
  // Clears any leftover path, since cairo_arc would otherwise draw a line from the old current
  // point to its start.
  cairo_new_path(cr);
  // With y down, the half turn from pi to 2 pi passes over the top, from (-12, -6) through (0,
  // -18) to (12, -6). The right leg continues from there, and the left leg is a separate subpath.
  cairo_arc(cr, 0, -6, 12, M_PI, 2 * M_PI);
  cairo_line_to(cr, 12, 2);
  cairo_move_to(cr, -12, 2);
  cairo_line_to(cr, -12, -6);
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The first stroke consumed the shackle, so it is traced again. The 4.5 line over the 9 line
  // leaves 2.25 units of navy on each side. Both copies must stay identical.
  cairo_arc(cr, 0, -6, 12, M_PI, 2 * M_PI);
  cairo_line_to(cr, 12, 2);
  cairo_move_to(cr, -12, 2);
  cairo_line_to(cr, -12, -6);
  SetHex(cr, 0xcfd8e4);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  // Painted after the shackle so that the body, whose top is at y = 0, hides the leg ends at y =
  // 2.
  auto body = [cr] { RoundedRect(cr, -19, 0, 38, 28, 7); };
  Shape(cr, body, 0xffc94d,
        [&] {
          Ellipse(cr, 0, 11, 4.5, 4.5);
          cairo_move_to(cr, -2.5, 12);
          cairo_line_to(cr, 2.5, 12);
          cairo_line_to(cr, 1.5, 21);
          cairo_line_to(cr, -1.5, 21);
          cairo_close_path(cr);
          SetHex(cr, kNavy);
          cairo_fill(cr);
        },
        {0.25, 0.15, 3.5});
}

// Both states share one geometry and differ only in colour and bubble opacity, so swapping the
// pictures moves nothing.
void LevelButton(cairo_t* cr, bool locked) {
  const uint32_t color = locked ? 0xaeb6c4 : 0x5ec8e6;
  auto body = [cr] { RoundedRect(cr, 4, 4, 112, 104, 28); };
  DropShadow(cr, body, 8, 0.4);
  Shape(cr, body, color,
        [&] {
          RoundedRect(cr, 14, 10, 92, 34, 16);
          SetHex(cr, 0xffffff, 0.3);
          cairo_fill(cr);
          // Bubbles in the corner: a bath-time touch that the number sits clear of.
          for (auto [x, y, r] :
               {std::tuple{92.0, 84.0, 8.0}, {102.0, 70.0, 4.5}, {22.0, 88.0, 5.0}}) {
            Ellipse(cr, x, y, r, r);
            SetHex(cr, 0xffffff, locked ? 0.25 : 0.5);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
          }
        },
        {0.3, 0.12, 4});
  // The padlock is a separate image on the button, so that it can go when the wave opens.
}

// The game over picture: the washer overflowing, soapy water spilling over three sad faces.
// Purrkin faces at (x, y), each scaled by s, in coat order.
using FacePlacement = std::tuple<double, double, double, int>;
// Array order is paint order, so a later face overlaps an earlier one; both callers put the large
// middle face last. The last tuple field must be a valid index into kCoats, because
// DrawPurrkinFace uses it directly.
void FaceRow(cairo_t* cr, const FacePlacement (&faces)[3], Mood mood) {
  for (auto [x, y, s, coat] : faces) {
    // Each face gets its own save and restore; otherwise every translation and scale would build
    // on the previous one.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    DrawPurrkinFace(cr, coat, mood);
    cairo_restore(cr);
  }
}

// The faces come first, so the suds cover their lower parts, and the loose bubbles go on last.
void GameOver(cairo_t* cr) {
  auto suds = [cr] {
    cairo_move_to(cr, 10, 250);
    for (int i = 0; i < 10; ++i) {
      double x = 10 + i * 40;
      // Ten scallops, each 40 wide, run from x = 10 to x = 410. Their control points alternate
      // between y = 226 and y = 210, and a curve rises three quarters of the way to them, so the
      // crests sit at 232 and 220.
      cairo_curve_to(cr, x + 6, 226 - (i % 2) * 16, x + 34, 226 - (i % 2) * 16, x + 40, 250);
    }
    cairo_line_to(cr, 410, 290);
    cairo_line_to(cr, 10, 290);
    cairo_close_path(cr);
  };
  const FacePlacement faces[] = {{110, 170, 1.1, 1}, {310, 168, 1.1, 3}, {210, 140, 1.4, 0}};
  FaceRow(cr, faces, Mood::Sad);
  DropShadow(cr, suds, -4, 0.15);
  Shape(cr, suds, 0x5ec8e6,
        [&] {
          for (int i = 0; i < 9; ++i) {
            Ellipse(cr, 30 + i * 45, 240 + (i % 3) * 8, 16, 13);
          }
          SetHex(cr, 0xffffff);
          cairo_fill(cr);
        },
        {0.25, 0.1, 4});
  for (auto [x, y, r] : {std::tuple{40.0, 60.0, 16.0},
                         {380.0, 90.0, 20.0},
                         {350.0, 40.0, 10.0},
                         {70.0, 110.0, 9.0}}) {
    Bubble(cr, x, y, r);
  }
}

// The win picture: three clean, happy purrkins under a golden star, with sparkles.
void Win(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 210, 70);
  Star(cr, 0, 0, 62, 24);
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stroking before filling leaves only the outer 4 units of the 8-unit outline visible.
  cairo_stroke_preserve(cr);
  SetHex(cr, 0xffd15c);
  cairo_fill(cr);
  Star(cr, -6, -6, 26, 10);
  SetHex(cr, 0xfff2b8);
  cairo_fill(cr);
  cairo_restore(cr);
  const FacePlacement faces[] = {{100, 210, 1.15, 2}, {320, 210, 1.15, 1}, {210, 200, 1.45, 3}};
  FaceRow(cr, faces, Mood::Happy);
  for (auto [x, y, r] : {std::tuple{50.0, 90.0, 18.0},
                         {370.0, 70.0, 22.0},
                         {330.0, 140.0, 12.0},
                         {90.0, 40.0, 11.0}}) {
    // The second radius is a quarter of the first, so sparkles of different sizes keep one shape:
    // 22 goes with 5.5.
    Star(cr, x, y, r, r * 0.25);
    SetHex(cr, 0xffffff);
    cairo_fill_preserve(cr);
    SetHex(cr, 0xf2c75c);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// A speech bubble; its tail sits inside the bottom-left nine-slice corner.
void HintPanel(cairo_t* cr) {
  // Used for the shadow only. Body and tail are two overlapping subpaths here, and an outline
  // around them would run across the tail's mouth, so the shape below traces one continuous
  // contour instead.
  auto bubble = [cr] {
    RoundedRect(cr, 4, 4, 192, 112, 30);
    cairo_move_to(cr, 30, 110);
    cairo_line_to(cr, 20, 138);
    cairo_line_to(cr, 58, 112);
    cairo_close_path(cr);
  };
  DropShadow(cr, bubble, 6, 0.3);
  Shape(cr,
        [cr] {
          cairo_new_sub_path(cr);
          cairo_move_to(cr, 34, 4);
          cairo_line_to(cr, 166, 4);
          cairo_arc(cr, 166, 34, 30, -M_PI / 2, 0);
          // cairo_arc adds a line from the current point to its own start, which draws the right
          // edge from (196, 34) to (196, 86). The left edge comes about in the same way.
          cairo_arc(cr, 166, 86, 30, 0, M_PI / 2);
          cairo_line_to(cr, 58, 116);
          cairo_line_to(cr, 20, 138);
          cairo_line_to(cr, 30, 116);
          cairo_arc(cr, 34, 86, 30, M_PI / 2, M_PI);
          cairo_arc(cr, 34, 34, 30, M_PI, 1.5 * M_PI);
          cairo_close_path(cr);
        },
        0xffffff, {}, {0.1, 0, 4});
}

void HintHand(cairo_t* cr) {
  PointingHand(cr, 0x5ec8e6);
}

// A chunky arrow pointing down, warm orange so it stands out over the water and the tiles.
void HintArrow(cairo_t* cr) {
  auto arrow = [cr] {
    cairo_move_to(cr, -14, -40);
    cairo_line_to(cr, 14, -40);
    cairo_line_to(cr, 14, 2);
    cairo_line_to(cr, 32, 2);
    cairo_line_to(cr, 0, 40);
    cairo_line_to(cr, -32, 2);
    cairo_line_to(cr, -14, 2);
    cairo_close_path(cr);
  };
  DropShadow(cr, arrow, 5, 0.3);
  Shape(cr, arrow, 0xffb347, {}, {0.2, 0, 4});
}

// A cream card of 160 x 160 for nine-slicing, with a trim line inside its edge (dashed on the
// credits, whole on the result card).
void CardPanel(cairo_t* cr, uint32_t trim, double trimWidth, double shadow, bool dashed) {
  auto panel = [cr] { RoundedRect(cr, 4, 4, 152, 144, 40); };
  DropShadow(cr, panel, 8, shadow);
  Shape(cr, panel, 0xfff6e5,
        [&] {
          RoundedRect(cr, 14, 14, 132, 124, 30);
          SetHex(cr, trim);
          cairo_set_line_width(cr, trimWidth);
          const double dash[] = {10, 8};
          if (dashed) cairo_set_dash(cr, dash, 2, 0);
          cairo_stroke(cr);
        },
        {0.1, 0.15, 4});
}

// A five-pointed star, point up, centred at (0, 0).
void FivePointStar(cairo_t* cr, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, d = i % 2 ? r * 0.45 : r;
    cairo_line_to(cr, d * std::cos(a), d * std::sin(a));
  }
  cairo_close_path(cr);
}

// The focus ring: a thick mint band between two navy lines, hollow, so the button shows
// through. Mint and hard-edged, unlike the soft pale-gold halo that pulses behind Play.
void FocusRing(cairo_t* cr) {
  auto ring = [cr] { RoundedRect(cr, 7, 7, 82, 82, 30); };
  ring();
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  ring();
  SetHex(cr, 0x3ee0b8);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
}

}  // namespace

void AddMenuArt(ArtJobs& jobs) {
  using namespace SpritePath;
  jobs.Add(kLogo, 600, 260, Logo);
  ArtJob& button = jobs.Add(kMenuButton, 160, 100,
                            [](cairo_t* cr) { ChunkyButton(cr, 160, 100, 30, 0xffb347); });
  button.border = {40, 44, 40, 40};
  jobs.Add(kLevelButton, 120, 120, [](cairo_t* cr) { LevelButton(cr, false); });
  jobs.Add(kLevelButtonLocked, 120, 120, [](cairo_t* cr) { LevelButton(cr, true); });
  jobs.Add(kPadlock, 50, 56, [](cairo_t* cr) {
    cairo_translate(cr, 25, 24);
    Padlock(cr);
  });
  ArtJob& credits =
      jobs.Add(kCreditsPanel, 160, 160, [](cairo_t* cr) { CardPanel(cr, 0x5ec8e6, 4, 0.3, true); });
  credits.border = {56, 56, 56, 56};
  jobs.Add(kGameOver, 420, 300, GameOver);
  jobs.Add(kWin, 420, 300, Win);
  ArtJob& hint = jobs.Add(kHintPanel, 200, 146, HintPanel);
  hint.border = {64, 64, 44, 44};
  jobs.Add(kHintHand, 80, 100, [](cairo_t* cr) {
    cairo_translate(cr, 40, 50);
    HintHand(cr);
  });
  jobs.Add(kHintArrow, 80, 100, [](cairo_t* cr) {
    cairo_translate(cr, 40, 48);
    HintArrow(cr);
  });
  ArtJob& ring = jobs.Add(kFocusRing, 96, 96, FocusRing);
  ring.border = {40, 40, 40, 40};
  jobs.Add(kStar, 48, 48, [](cairo_t* cr) {
    cairo_translate(cr, 24, 25);
    Shape(cr, [cr] { FivePointStar(cr, 20); }, 0xffd23f, {}, {0.2, 0.25, 3});
  });
  jobs.Add(kStarEmpty, 48, 48, [](cairo_t* cr) {
    cairo_translate(cr, 24, 25);
    FivePointStar(cr, 20);
    SetHex(cr, 0xffffff, 0.45);
    cairo_fill_preserve(cr);
    SetHex(cr, kNavy, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  ArtJob& result = jobs.Add(kResultPanel, 160, 160,
                            [](cairo_t* cr) { CardPanel(cr, 0xffc166, 5, 0.35, false); });
  result.border = {56, 56, 56, 56};
}

}  // namespace content::detail
