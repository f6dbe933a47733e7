// The purrkins: four coats, each as ragdoll parts, dirt overlays and a hanging pose, plus the
// basket. Parts are drawn around their own centre in the units of purrkin_art.h (drawn with
// y down, so the layout's y is negated here).

#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"

namespace content::detail {
namespace {

// Room around each part for the outline and the shader's highlight glow.
constexpr double kMargin = 6;

// One coat's palette as 0xRRGGBB values, plus the kind that selects its markings. The table below
// fills the fields by position, so reordering them would silently swap colours.
struct CoatStyle {
  uint32_t fur, stripe, belly, paw, muzzle, innerEar, nose, iris;
  enum Kind { Tabby, Tuxedo, Calico } kind;
  // Read only in the calico branches, so the other coats can leave them at 0.
  uint32_t patchA = 0, patchB = 0;  // calico patches
};

// The row number is the coat number. AddPurrkinArt combines row i with the i-th sprite paths and
// with the Coat value i, so the order here must agree with both.
const CoatStyle kCoats[kCoatCount] = {
    {0xf39c45, 0xc8672a, 0xffe3bf, 0xffd9a8, 0xfff0dc, 0xf7a4a4, 0xef7f8e, 0x7cc65a,
     CoatStyle::Tabby},
    {0xa7b0bd, 0x6d7686, 0xe9edf2, 0xdfe4ea, 0xf4f6f9, 0xf2a8b4, 0xe98496, 0xf2bf45,
     CoatStyle::Tabby},
    {0x3d4154, 0x2f3242, 0xffffff, 0xffffff, 0xffffff, 0xf0a0ae, 0xef8a9a, 0x9bd35a,
     CoatStyle::Tuxedo},
    {0xfff1dc, 0xe89545, 0xfffaf1, 0xfffaf1, 0xffffff, 0xf7a9ac, 0xee8795, 0x66b3ec,
     CoatStyle::Calico, 0xf09a48, 0x5a4742},
};

uint32_t DirtHex(Coat coat) {
  engine::Color c = DirtColor(coat);
  // Rounds to the nearest step, so 0.5 becomes 128. The channels must lie between 0 and 1; a
  // larger value would spill into the bits of the neighbouring channel.
  return (static_cast<uint32_t>(std::lround(c.r * 255)) << 16) |
         (static_cast<uint32_t>(std::lround(c.g * 255)) << 8) |
         static_cast<uint32_t>(std::lround(c.b * 255));
}

// Strokes and consumes the current path. The round cap and join remain set on the context
// afterwards.
void Stroke(cairo_t* cr, uint32_t color, double width, double alpha = 1) {
  SetHex(cr, color, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Only lays down the path and leaves filling, clipping or stroking to the caller. The seed sets
// the shape, so repeating a call with the same arguments traces the same outline, which Splotch
// depends on.
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed, int bumps = 7,
          double wobble = 0.22) {
  SmoothClosed(cr, BlobPoints(cx, cy, rx, ry, bumps, wobble, seed));
}

// A capsule standing on its centre: w wide, h tall.
void Capsule(cairo_t* cr, double cx, double cy, double w, double h) {
  // A radius of half the width makes the ends semicircles, which needs h to be at least w. A leg
  // of 15 x 28 gets a radius of 7.5.
  RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, w / 2);
}

// Torso: a side-on oval, the front (+x) towards the head.
void DrawTorso(cairo_t* cr, const CoatStyle& s) {
  auto body = [cr] { Ellipse(cr, 0, 0, 34, 22); };
  Shape(cr, body, s.fur, [&] {
    // The belly goes on before the markings, so stripes and patches lie over it.
    Ellipse(cr, 6, 15, 27, 11);
    SetHex(cr, s.belly);
    cairo_fill(cr);
    switch (s.kind) {
      case CoatStyle::Tabby:
        for (double x : {-22.0, -10.0, 2.0, 14.0}) {
          // Stripes start at y = -24, slightly above the body's top at -22, so no fur shows
          // between them and the back.
          cairo_move_to(cr, x, -24);
          cairo_curve_to(cr, x + 5, -16, x + 3, -10, x - 1, -5);
          Stroke(cr, s.stripe, 5);
        }
        break;
      case CoatStyle::Tuxedo:
        Ellipse(cr, 22, 8, 20, 17);
        SetHex(cr, s.belly);
        cairo_fill(cr);
        break;
      case CoatStyle::Calico:
        Blob(cr, -14, -8, 15, 11, 11);
        SetHex(cr, s.patchA);
        cairo_fill(cr);
        Blob(cr, 14, -14, 10, 8, 12);
        SetHex(cr, s.patchB);
        cairo_fill(cr);
        break;
    }
  });
}

void DrawEars(cairo_t* cr, const CoatStyle& s, bool flat) {
  for (int side : {-1, 1}) {
    // Flat ears have tips 7 units lower; the inner ear is measured from the same tip and follows
    // it.
    const double tipY = flat ? -30 : -37;
    auto ear = [cr, side, tipY] {
      // Multiplying each x by side mirrors one outline for both ears. The right one spans x = 5 to
      // 28.
      cairo_move_to(cr, side * 28, -6);
      cairo_curve_to(cr, side * 28, -20, side * 24, tipY, side * 21, tipY);
      cairo_curve_to(cr, side * 16, tipY + 2, side * 9, -24, side * 5, -22);
      cairo_close_path(cr);
    };
    uint32_t earColor = s.fur;
    // Matches the head's patches, where patchA is on the left and patchB on the right.
    if (s.kind == CoatStyle::Calico) earColor = side < 0 ? s.patchA : s.patchB;
    Shape(cr, ear, earColor, [&] {
      cairo_move_to(cr, side * 24, -12);
      cairo_curve_to(cr, side * 23, -20, side * 21, tipY + 6, side * 20, tipY + 6);
      cairo_curve_to(cr, side * 16, tipY + 8, side * 12, -22, side * 10, -21);
      cairo_close_path(cr);
      SetHex(cr, s.innerEar);
      cairo_fill(cr);
    });
  }
}

// Head: front-facing, face centred on the origin; the eyes are a separate sprite on top, and
// shut eyes are drawn underneath so hiding the eyes reads as a blink.
void DrawHead(cairo_t* cr, const CoatStyle& s) {
  // The ears go first so that the face covers their bases.
  DrawEars(cr, s, false);
  auto face = [cr] { Ellipse(cr, 0, 0, 31, 26); };
  Shape(cr, face, s.fur, [&] {
    switch (s.kind) {
      case CoatStyle::Tabby:
        for (double x : {-7.0, 0.0, 7.0}) {
          cairo_move_to(cr, x, -27);
          // The middle stripe is 2 units longer, and the outer ones lean inwards, from 7 to 5.6.
          cairo_line_to(cr, x * 0.8, x == 0 ? -15 : -17);
        }
        Stroke(cr, s.stripe, 3.6);
        for (int side : {-1, 1}) {
          cairo_move_to(cr, side * 33, 2);
          cairo_line_to(cr, side * 24, 1);
          cairo_move_to(cr, side * 33, 9);
          cairo_line_to(cr, side * 25, 7);
        }
        Stroke(cr, s.stripe, 3.2);
        break;
      case CoatStyle::Tuxedo:
        cairo_move_to(cr, 0, -12);
        cairo_curve_to(cr, 6, -4, 16, 4, 17, 14);
        cairo_curve_to(cr, 17, 26, -17, 26, -17, 14);
        cairo_curve_to(cr, -16, 4, -6, -4, 0, -12);
        SetHex(cr, s.muzzle);
        cairo_fill(cr);
        break;
      case CoatStyle::Calico:
        Blob(cr, -20, -14, 15, 13, 21);
        SetHex(cr, s.patchA);
        cairo_fill(cr);
        Blob(cr, 22, -18, 10, 9, 22);
        SetHex(cr, s.patchB);
        cairo_fill(cr);
        break;
    }
    // Cheeks, muzzle and nose.
    for (int side : {-1, 1}) {
      // Cheeks and muzzle are painted for every kind after its markings, so they cover stripes and
      // patches.
      Ellipse(cr, side * 20, 10, 5, 3.2);
      SetHex(cr, 0xff8fa3, 0.35);
      cairo_fill(cr);
      Ellipse(cr, side * 6, 12, 8, 6);
      SetHex(cr, s.muzzle);
      cairo_fill(cr);
    }
  });
  cairo_move_to(cr, -4, 6.5);
  cairo_line_to(cr, 4, 6.5);
  cairo_line_to(cr, 0, 11);
  cairo_close_path(cr);
  SetHex(cr, s.nose);
  cairo_fill_preserve(cr);
  Stroke(cr, kNavy, 1.4);
  // Both halves of the mouth start at the nose's lower tip at (0, 11) and are stroked together.
  cairo_move_to(cr, 0, 11);
  cairo_curve_to(cr, 0, 14, -4, 15, -6, 13);
  cairo_move_to(cr, 0, 11);
  cairo_curve_to(cr, 0, 14, 4, 15, 6, 13);
  Stroke(cr, kNavy, 1.8);
  // Whiskers.
  for (int side : {-1, 1}) {
    for (double dy : {-3.0, 2.0, 7.0}) {
      cairo_move_to(cr, side * 14, 11 + dy * 0.3);
      // Whiskers end at x = 37, beyond the face's edge at 31, so they help determine the width of
      // the head picture.
      cairo_line_to(cr, side * 37, 8 + dy);
    }
  }
  Stroke(cr, kNavy, 1.2, 0.5);
  // Shut eyes (covered by the eyes sprite while open).
  for (int side : {-1, 1}) {
    // Starts a new subpath without a current point; without it, a line would join the left eye's
    // arc to the right one.
    cairo_new_sub_path(cr);
    // With y down, these angles cover the lower part of the circle, so the shut eye curves like a
    // smile.
    cairo_arc(cr, side * 12, -3, 6.5, 0.2 * M_PI, 0.8 * M_PI);
  }
  Stroke(cr, kNavy, 2.6);
}

// The eyes, centred where the head's shut eyes are. `lookUp` is the hanging purrkin's glance.
void DrawEyes(cairo_t* cr, const CoatStyle& s, bool lookUp) {
  for (int side : {-1, 1}) {
    const double cx = side * 12, cy = 0;
    // The white must cover the head's shut eye completely. That arc, centred on the same x,
    // extends less than 7 units sideways including its stroke, against 9 here.
    Ellipse(cr, cx, cy, 9, 10);
    SetHex(cr, 0xffffff);
    cairo_fill_preserve(cr);
    Stroke(cr, kNavy, 2.2);
    // Both eyes shift in the same direction, so the gaze stays parallel: slightly right and down
    // normally, straight up when lookUp is set.
    const double ix = cx + (lookUp ? 0 : 1.5), iy = cy + (lookUp ? -2.8 : 1);
    // cairo's clip can only shrink, so without this save and the restore below the second eye
    // would be cut away by the first eye's clip.
    cairo_save(cr);
    // One unit smaller than the white in both directions, so the iris cannot run over the outline.
    Ellipse(cr, cx, cy, 8, 9);
    cairo_clip(cr);
    Ellipse(cr, ix, iy, 6.8, 7.2);
    SetHex(cr, s.iris);
    cairo_fill(cr);
    Ellipse(cr, ix, iy + 2, 6.8, 5);
    SetHex(cr, Darker(s.iris, 0.3), 0.5);
    cairo_fill(cr);
    Ellipse(cr, ix, iy, 3.4, 5.2);
    SetHex(cr, 0x1c2040);
    cairo_fill(cr);
    cairo_restore(cr);
    // The catchlights come after the restore, so the clip does not cut them. The second one reuses
    // the white source that is still set.
    Ellipse(cr, ix - 2.4, iy - 3, 2.3, 2.3);
    SetHex(cr, 0xffffff);
    cairo_fill(cr);
    Ellipse(cr, ix + 2.2, iy + 2.6, 1.1, 1.1);
    cairo_fill(cr);
  }
}

void DrawLeg(cairo_t* cr, const CoatStyle& s, bool front, bool far) {
  uint32_t fur = s.fur;
  // Picks the calico's patch colour before the darkening below, so a far leg would only ever be a
  // shade of the plain fur.
  if (s.kind == CoatStyle::Calico && front && !far) fur = s.patchA;
  // Legs on the far side are darkened, which sets them apart from the near ones; paws and stripes
  // get the same treatment.
  if (far) fur = Darker(fur, 0.18);
  uint32_t paw = far ? Darker(s.paw, 0.18) : s.paw;
  // Tabbies replace the table's paw colour with a lighter tone of their fur.
  if (s.kind == CoatStyle::Tabby)
    paw = far ? Darker(Lighter(s.fur, 0.25), 0.18) : Lighter(s.fur, 0.25);
  auto leg = [cr] { Capsule(cr, 0, 0, 15, 28); };
  Shape(cr, leg, fur, [&] {
    if (s.kind == CoatStyle::Tabby) {
      for (double y : {-4.0, 2.0}) {
        cairo_move_to(cr, -8, y);
        cairo_line_to(cr, -1, y + 1);
      }
      Stroke(cr, far ? Darker(s.stripe, 0.18) : s.stripe, 3);
    }
    Ellipse(cr, 0, 10, 9, 6.5);
    SetHex(cr, paw);
    cairo_fill(cr);
    for (double x : {-2.5, 2.5}) {
      cairo_move_to(cr, x, 11);
      cairo_line_to(cr, x, 14);
    }
    Stroke(cr, kNavy, 1.3, 0.6);
  });
}

// Tail: base at the lower right (the torso's back end), curling up to the tip.
void DrawTail(cairo_t* cr, const CoatStyle& s, bool hanging) {
  // Only traces the centre line, so it can be called again for each pass. The base is the first
  // point in both poses: the normal tail rises from (6, 20), the hanging one descends from (-6,
  // -22).
  auto path = [cr, hanging] {
    if (hanging) {
      cairo_move_to(cr, -6, -22);
      cairo_curve_to(cr, -2, -6, 12, 0, 6, 20);
    } else {
      cairo_move_to(cr, 6, 20);
      cairo_curve_to(cr, 12, 6, -12, -2, -4, -20);
    }
  };
  uint32_t tip = s.kind == CoatStyle::Tuxedo   ? s.belly
                 : s.kind == CoatStyle::Calico ? s.patchB
                                               : s.stripe;
  uint32_t fur = s.kind == CoatStyle::Calico ? s.patchA : s.fur;
  OutlinedStroke(cr, path, 12, fur);
  // Tip and tabby rings, drawn as short overlapping strokes along the same curve.
  cairo_save(cr);
  path();
  cairo_set_line_width(cr, 12);
  cairo_stroke_preserve(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  const double tipX = hanging ? 6 : -4, tipY = hanging ? 20 : -20;
  Ellipse(cr, tipX, tipY, 9, 9);
  SetHex(cr, tip);
  cairo_fill(cr);
  if (s.kind == CoatStyle::Tabby) {
    for (double t : {0.3, 0.55}) {
      double y = hanging ? -22 + 44 * t : 20 - 40 * t;
      cairo_move_to(cr, -14, y - 2);
      cairo_line_to(cr, 14, y + 2);
    }
    Stroke(cr, s.stripe, 3.5);
  }
  cairo_restore(cr);
  // Soft shade along the lower side, as on the other parts.
  cairo_save(cr);
  // Traces the same curve again, moved 1.5 units right and down, as a narrow translucent line.
  cairo_translate(cr, 1.5, 1.5);
  path();
  SetHex(cr, kNavy, 0.15);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Mud splotches: the coat's dirt colour, a darker rim and a wet shine.
void Splotch(cairo_t* cr, uint32_t dirt, double cx, double cy, double rx, double ry,
             unsigned seed) {
  // Fill, clip and stroke each consume the path, so it is traced three times. All three outlines
  // coincide because the seed is the same.
  auto path = [&] { Blob(cr, cx, cy, rx, ry, seed, 8, 0.28); };
  cairo_save(cr);
  path();
  SetHex(cr, dirt, 0.94);
  cairo_fill(cr);
  path();
  cairo_clip(cr);
  path();
  SetHex(cr, Darker(dirt, 0.3));
  // The clip hides the outer half of this stroke, so the rim is 1.5 units wide and the splotch
  // does not grow.
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Ellipse(cr, cx - rx * 0.3, cy - ry * 0.35, rx * 0.35, ry * 0.22);
  SetHex(cr, 0xffffff, 0.28);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Speck(cairo_t* cr, uint32_t dirt, double cx, double cy, double r) {
  Ellipse(cr, cx, cy, r, r * 0.85);
  SetHex(cr, Darker(dirt, 0.2), 0.9);
  cairo_fill(cr);
}

void DrawDirtTorso(cairo_t* cr, uint32_t dirt) {
  // Limits the dirt to the same ellipse DrawTorso uses for the body, so both must change together.
  // The splotch at (24, -11), for instance, would reach x = 31, where the body ends at about 29.
  Ellipse(cr, 0, 0, 34, 22);
  cairo_clip(cr);
  Splotch(cr, dirt, -14, -6, 13, 10, 31);
  Splotch(cr, dirt, 12, 8, 11, 8, 32);
  Splotch(cr, dirt, 24, -11, 7, 6, 33);
  Speck(cr, dirt, -2, -14, 2.4);
  Speck(cr, dirt, -26, 8, 2);
  Speck(cr, dirt, 2, 14, 1.8);
}

void DrawDirtHead(cairo_t* cr, uint32_t dirt) {
  // This is the face's ellipse from DrawHead without the ears, so dirt stays off them.
  Ellipse(cr, 0, 0, 31, 26);
  cairo_clip(cr);
  Splotch(cr, dirt, -17, -13, 10, 8, 41);
  Splotch(cr, dirt, 20, 13, 8, 6, 42);
  Speck(cr, dirt, 8, -19, 2.2);
  Speck(cr, dirt, -24, 8, 1.8);
}

// Has no clip, so its own numbers must keep it small: the specks reach x = -13.6 and 12, inside a
// box that extends 15 to each side before the margin.
void DrawDirtSmudge(cairo_t* cr, uint32_t dirt) {
  Splotch(cr, dirt, -2, 0, 11, 6, 51);
  Speck(cr, dirt, 10, -4, 2);
  Speck(cr, dirt, -12, 5, 1.6);
}

// The hanging body: upright, front paws hanging in front of the belly, hind legs dangling.
void DrawHangingBody(cairo_t* cr, const CoatStyle& s) {
  // Painted back to front: hind legs, body, then front paws. The legs end at y = 36 and the body
  // at 28, so 8 units of leg show below it.
  for (int side : {-1, 1}) {
    auto leg = [cr, side] { Capsule(cr, side * 10, 24, 14, 24); };
    Shape(cr, leg, Darker(s.fur, 0.1), [&] {
      Ellipse(cr, side * 10, 33, 8, 6);
      SetHex(cr, s.kind == CoatStyle::Tabby ? Lighter(s.fur, 0.25) : s.paw);
      cairo_fill(cr);
    });
  }
  auto body = [cr] { Ellipse(cr, 0, 0, 20, 28); };
  Shape(cr, body, s.fur, [&] {
    Ellipse(cr, 0, 6, 13, 19);
    SetHex(cr, s.belly);
    cairo_fill(cr);
    if (s.kind == CoatStyle::Tabby) {
      for (int side : {-1, 1}) {
        for (double y : {-10.0, 0.0, 10.0}) {
          cairo_move_to(cr, side * 22, y);
          cairo_line_to(cr, side * 13, y + 3);
        }
      }
      Stroke(cr, s.stripe, 3.6);
    } else if (s.kind == CoatStyle::Calico) {
      Blob(cr, -12, -10, 10, 12, 61);
      SetHex(cr, s.patchA);
      cairo_fill(cr);
      Blob(cr, 14, 12, 8, 9, 62);
      SetHex(cr, s.patchB);
      cairo_fill(cr);
    }
  });
  for (int side : {-1, 1}) {
    // These capsules span y = -9 to 13, so they lie entirely in front of the body.
    auto paw = [cr, side] { Capsule(cr, side * 9, 2, 11, 22); };
    uint32_t fur = s.kind == CoatStyle::Tuxedo ? s.fur : Lighter(s.fur, 0.08);
    Shape(cr, paw, fur, [&] {
      Ellipse(cr, side * 9, 10, 7, 5);
      SetHex(cr, s.kind == CoatStyle::Tabby ? Lighter(s.fur, 0.3) : s.paw);
      cairo_fill(cr);
    });
  }
}

void DrawBasket(cairo_t* cr) {
  // A cushion peeks out over the rim.
  auto cushion = [cr] { Ellipse(cr, 0, -14, 50, 12); };
  // The cushion's top is at y = -26 and the rim, painted last, starts at -22, so 4 units stay
  // visible.
  Shape(cr, cushion, 0x8fd3f0, {}, {0.15, 0.3});
  auto body = [cr] {
    cairo_move_to(cr, -56, -16);
    cairo_line_to(cr, 56, -16);
    cairo_curve_to(cr, 54, 10, 48, 30, 36, 32);
    cairo_line_to(cr, -36, 32);
    cairo_curve_to(cr, -48, 30, -54, 10, -56, -16);
    cairo_close_path(cr);
  };
  Shape(cr, body, 0xd9a15a, [&] {
    // Weave: rows of offset rounded bricks.
    for (int row = 0; row < 5; ++row) {
      double y = -12 + row * 9;
      for (int col = -7; col <= 7; ++col) {
        // Odd rows shift by 8, half the spacing of 16, like brickwork. Bricks of 14 x 7 on a 16 x
        // 9 grid leave gaps of 2 both ways.
        double x = col * 16 + (row % 2) * 8;
        RoundedRect(cr, x - 7, y, 14, 7, 3.5);
      }
    }
    SetHex(cr, 0xc4853d);
    cairo_fill(cr);
  });
  auto rim = [cr] { RoundedRect(cr, -60, -22, 120, 12, 6); };
  Shape(cr, rim, 0xe8b46c);
}

}  // namespace

// Builds a complete face around the origin from the same head and eyes as the ragdoll parts, which
// is how the menu pictures use it. The coat must be between 0 and kCoatCount - 1. Only Surprised
// turns the eyes upwards.
void DrawPurrkinFace(cairo_t* cr, int coat, Mood mood) {
  const CoatStyle& s = kCoats[coat];
  DrawHead(cr, s);
  if (mood == Mood::Happy) return;  // the head's shut, smiling eyes
  DrawEyes(cr, s, mood == Mood::Surprised);
  if (mood == Mood::Sad) {
    // Lids drooping towards the outer corners (raised outer ends would read as a scowl), and a
    // tear.
    for (int side : {-1, 1}) {
      cairo_move_to(cr, side * 4, -13);
      cairo_line_to(cr, side * 21, -6);
    }
    Stroke(cr, kNavy, 2.6);
    // A single tear below the right eye, starting and ending at (20, 8), so the outline closes
    // without a separate call.
    cairo_move_to(cr, 20, 8);
    cairo_curve_to(cr, 16, 14, 18, 18, 21, 18);
    cairo_curve_to(cr, 24, 18, 26, 14, 20, 8);
    SetHex(cr, 0x7fd4f5);
    cairo_fill_preserve(cr);
    Stroke(cr, kNavy, 1.4);
  }
}

void AddPurrkinArt(ArtJobs& jobs) {
  const double m2 = 2 * kMargin;
  for (int i = 0; i < kCoatCount; ++i) {
    const CoatStyle& s = kCoats[i];
    const PurrkinPaths& p = SpritePath::kPurrkin[i];
    const uint32_t dirt = DirtHex(static_cast<Coat>(i));
    auto add = [&](const char* path, double w, double h, std::function<void(cairo_t*)> f) {
      jobs.AddCentred(path, w, h, std::move(f));
    };
    // The lambdas copy the style and the dirt colour, so they do not depend on loop variables. Box
    // sizes are the shape's full extent plus the margin on both sides: radii of 34 and 22 give 68
    // + 12 by 44 + 12.
    add(p.torso, 68 + m2, 44 + m2, [s](cairo_t* cr) { DrawTorso(cr, s); });
    // The ear tips at y = -37 determine the height. The box is centred on the origin, so it needs
    // the same room below even though the face ends at 26.
    add(p.head, 76 + m2, 76 + m2, [s](cairo_t* cr) { DrawHead(cr, s); });
    add(p.eyes, 44 + m2, 22 + m2, [s](cairo_t* cr) { DrawEyes(cr, s, false); });
    add(p.legFrontNear, 15 + m2, 28 + m2, [s](cairo_t* cr) { DrawLeg(cr, s, true, false); });
    add(p.legFrontFar, 15 + m2, 28 + m2, [s](cairo_t* cr) { DrawLeg(cr, s, true, true); });
    add(p.legBackNear, 15 + m2, 28 + m2, [s](cairo_t* cr) { DrawLeg(cr, s, false, false); });
    add(p.legBackFar, 15 + m2, 28 + m2, [s](cairo_t* cr) { DrawLeg(cr, s, false, true); });
    add(p.tail, 34 + m2, 50 + m2, [s](cairo_t* cr) { DrawTail(cr, s, false); });
    add(p.dirtTorso, 68 + m2, 44 + m2, [dirt](cairo_t* cr) { DrawDirtTorso(cr, dirt); });
    // Smaller than the head's box because the ears carry no dirt. Both drawings share the face's
    // centre as origin, so they line up centre to centre.
    add(p.dirtHead, 62 + m2, 52 + m2, [dirt](cairo_t* cr) { DrawDirtHead(cr, dirt); });
    add(p.dirtSmudge, 30 + m2, 16 + m2, [dirt](cairo_t* cr) { DrawDirtSmudge(cr, dirt); });

    const HangingPurrkinPaths& h = SpritePath::kHangingPurrkin[i];
    add(h.body, 44 + m2, 76 + m2, [s](cairo_t* cr) { DrawHangingBody(cr, s); });
    // The hanging pose uses the same head picture, so it is drawn once and only registered under a
    // second path.
    jobs.Alias(h.head, p.head);
    add(h.eyes, 44 + m2, 22 + m2, [s](cairo_t* cr) { DrawEyes(cr, s, true); });
    add(h.tail, 34 + m2, 50 + m2, [s](cairo_t* cr) { DrawTail(cr, s, true); });
  }
  jobs.Add(SpritePath::kBasket, 124 + 2 * kMargin, 60 + 2 * kMargin, [](cairo_t* cr) {
    // The basket spans y = -26 to 32 and x = -60 to 60. The shift puts that at 7 to 65 and 8 to
    // 128 inside a picture of 136 x 72.
    cairo_translate(cr, 62 + kMargin, 27 + kMargin);
    DrawBasket(cr);
  });
}

}  // namespace content::detail
