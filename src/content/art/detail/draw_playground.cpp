// The credits playground: a bath mat with a folded-towel hill, a wooden shelf, a soap box and
// the three round touch buttons.

#include <array>
#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"

namespace content::detail {
namespace {

// Room around each picture for its outline: the measures are the shapes', the pictures this much
// larger on every side.
constexpr double kPad = 4;

// The mat's top edge as the playground's colliders have it, in picture units (y down), for a
// picture PlaygroundArt::kGroundSize large whose bottom-left is the floor's bottom-left.
void GroundPath(cairo_t* cr) {
  using P = PlaygroundArt;
  // With y down, height is subtracted: the floor's surface is the picture height minus the floor
  // thickness, and the hill's top lies a further hill height up.
  const double h = P::kGroundSize.y;
  const double floorTop = h - P::kFloorThickness;
  const double hillTop = floorTop - P::kHillHeight;
  cairo_new_path(cr);
  cairo_move_to(cr, 2, h - 2);
  // The sides and the base are inset 2 units, while the walking surface below sits exactly at
  // floorTop with no inset, so that the drawing agrees with the colliders.
  cairo_line_to(cr, 2, floorTop + 8);
  cairo_curve_to(cr, 2, floorTop + 2, 4, floorTop, 10, floorTop);
  cairo_line_to(cr, P::kHillStart, floorTop);
  // The hill is symmetrical: up over one ramp width, along the flat top, and down over another, so
  // it ends at the start plus two ramps plus the top width.
  cairo_line_to(cr, P::kHillStart + P::kHillRamp, hillTop);
  cairo_line_to(cr, P::kHillStart + P::kHillRamp + P::kHillTopWidth, hillTop);
  cairo_line_to(cr, P::kHillStart + 2 * P::kHillRamp + P::kHillTopWidth, floorTop);
  cairo_line_to(cr, P::kGroundSize.x - 10, floorTop);
  cairo_curve_to(cr, P::kGroundSize.x - 4, floorTop, P::kGroundSize.x - 2, floorTop + 2,
                 P::kGroundSize.x - 2, floorTop + 8);
  cairo_line_to(cr, P::kGroundSize.x - 2, h - 2);
  cairo_close_path(cr);
}

void Ground(cairo_t* cr) {
  using P = PlaygroundArt;
  const double h = P::kGroundSize.y;
  const double floorTop = h - P::kFloorThickness;
  Shape(
      cr, [cr] { GroundPath(cr); }, 0x6fcfc0,
      [&] {
        // The towel folded over the hill, in pink with white stripes.
        const double hillTop = floorTop - P::kHillHeight;
        cairo_new_path(cr);
        // These corners repeat the hill from GroundPath, with the base 1 unit lower so that the
        // towel overlaps the mat. If the hill's outline changes there, it has to change here too.
        cairo_move_to(cr, P::kHillStart, floorTop + 1);
        cairo_line_to(cr, P::kHillStart + P::kHillRamp, hillTop);
        cairo_line_to(cr, P::kHillStart + P::kHillRamp + P::kHillTopWidth, hillTop);
        cairo_line_to(cr, P::kHillStart + 2 * P::kHillRamp + P::kHillTopWidth, floorTop + 1);
        cairo_close_path(cr);
        SetHex(cr, 0xf7a1c4);
        cairo_fill_preserve(cr);
        SetHex(cr, kNavy);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        SetHex(cr, 0xffffff, 0.7);
        cairo_set_line_width(cr, 5);
        for (double dy : {12.0, 26.0, 40.0}) {
          // Higher stripes are shorter, to follow the ramps: dy = 12 lies 6 above the floor and is
          // inset 21.6 at each end, dy = 40 lies 34 above and is inset 72. The factor 1.8 is not
          // derived from the ramp's measures, so check it when they change.
          cairo_move_to(cr, P::kHillStart + dy * 1.8, floorTop - dy + 6);
          cairo_line_to(cr, P::kHillStart + 2 * P::kHillRamp + P::kHillTopWidth - dy * 1.8,
                        floorTop - dy + 6);
        }
        cairo_stroke(cr);
        // The mat's suction-cup dots.
        SetHex(cr, 0xffffff, 0.45);
        // Dots go every 34 units and stop 10 short of the right edge, so their number follows the
        // ground's width.
        for (double x = 24; x < P::kGroundSize.x - 10; x += 34) {
          Ellipse(cr, x, floorTop + P::kFloorThickness * 0.55, 6, 4);
          cairo_fill(cr);
        }
      });
}

void Shelf(cairo_t* cr) {
  using P = PlaygroundArt;
  const double w = P::kShelfSize.x, h = P::kShelfSize.y;
  // The 2-unit inset keeps the plank inside its nominal size; the padding added at registration
  // gives the outline further room.
  auto plank = [&] { RoundedRect(cr, 2, 2, w - 4, h - 4, 5); };
  Shape(cr, plank, 0xe8b872, [&] {
    SetHex(cr, 0xc98f4a, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 10, h * 0.5);
    cairo_line_to(cr, w * 0.45, h * 0.5);
    cairo_move_to(cr, w * 0.55, h * 0.4);
    cairo_line_to(cr, w - 12, h * 0.4);
    cairo_stroke(cr);
  });
}

void SoapBox(cairo_t* cr) {
  using P = PlaygroundArt;
  const double w = P::kSoapBoxSize.x, h = P::kSoapBoxSize.y;
  auto box = [&] { RoundedRect(cr, 2, 2, w - 4, h - 4, 7); };
  Shape(cr, box, 0xff9fc0, [&] {
    // The label scales with the box's height but keeps fixed side margins of 7, so a box 14 units
    // wide or less would leave no label.
    RoundedRect(cr, 7, h * 0.3, w - 14, h * 0.4, 5);
    SetHex(cr, 0xffffff, 0.85);
    cairo_fill(cr);
    SetHex(cr, 0x5ec8e6);
    Ellipse(cr, w * 0.5, h * 0.5, w * 0.16, h * 0.1);
    cairo_fill(cr);
    SetHex(cr, 0xffffff, 0.8);
    for (auto [x, y, r] : {std::array<double, 3>{w * 0.22, h * 0.16, 3.5},
                           std::array<double, 3>{w * 0.72, h * 0.84, 3},
                           std::array<double, 3>{w * 0.84, h * 0.18, 2.5}}) {
      // Each fill clears the path, so the next arc starts fresh and no line connects the circles.
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  });
}

// A round chunky button with a white arrow pointing at `degrees` (0 = right, 90 = up).
void ArrowButton(cairo_t* cr, double degrees, uint32_t color) {
  const double s = PlaygroundArt::kTouchButtonSize;
  // The disc stays 8 units inside the picture and its centre is raised by 2, which leaves 6 units
  // above it and 10 below for the shadow.
  const double r = s * 0.5 - 8;
  auto disc = [&] {
    cairo_new_path(cr);
    cairo_arc(cr, s * 0.5, s * 0.5 - 2, r, 0, 2 * M_PI);
  };
  DropShadow(cr, disc, 5, 0.4);
  Shape(cr, disc, color, {}, {0.3, 0.15, 4});
  // Only the arrow is rotated. The disc and its shadow are already painted, so the shadow falls
  // the same way on all three buttons.
  cairo_save(cr);
  cairo_translate(cr, s * 0.5, s * 0.5 - 2);
  // The angle is negated because positive angles turn clockwise when y points down; 90 then points
  // up, as the callers expect.
  cairo_rotate(cr, -degrees * M_PI / 180);
  auto arrow = [&] {
    cairo_new_path(cr);
    // Modelled pointing to the right, which is 0 degrees, and sized in fractions of r so that it
    // follows the button's size.
    cairo_move_to(cr, r * 0.55, 0);
    cairo_line_to(cr, -r * 0.1, -r * 0.5);
    cairo_line_to(cr, -r * 0.1, -r * 0.2);
    cairo_line_to(cr, -r * 0.5, -r * 0.2);
    cairo_line_to(cr, -r * 0.5, r * 0.2);
    cairo_line_to(cr, -r * 0.1, r * 0.2);
    cairo_line_to(cr, -r * 0.1, r * 0.5);
    cairo_close_path(cr);
  };
  Shape(cr, arrow, 0xffffff, {}, {0.12, 0, 3});
  cairo_restore(cr);
}

}  // namespace

void AddPlaygroundArt(ArtJobs& jobs) {
  using namespace SpritePath;
  using P = PlaygroundArt;
  // Enlarges the picture by kPad on each side and shifts the drawing by the same amount, so the
  // draw functions can work from 0 to the shape's own size. The function pointer is copied into
  // the inner lambda, which therefore does not depend on this call's parameters.
  auto padded = [&](const char* path, engine::Vector2 size, void (*draw)(cairo_t*)) {
    jobs.Add(path, size.x + 2 * kPad, size.y + 2 * kPad, [draw](cairo_t* cr) {
      cairo_translate(cr, kPad, kPad);
      draw(cr);
    });
  };
  padded(kPlaygroundGround, P::kGroundSize, Ground);
  padded(kPlaygroundShelf, P::kShelfSize, Shelf);
  padded(kPlaygroundSoapBox, P::kSoapBoxSize, SoapBox);
  const double s = P::kTouchButtonSize;
  // The touch buttons skip the padding because ArrowButton already keeps its margins within the
  // given size.
  jobs.Add(kPlaygroundLeft, s, s, [](cairo_t* cr) { ArrowButton(cr, 180, 0x5ec8e6); });
  jobs.Add(kPlaygroundRight, s, s, [](cairo_t* cr) { ArrowButton(cr, 0, 0x5ec8e6); });
  jobs.Add(kPlaygroundJump, s, s, [](cairo_t* cr) { ArrowButton(cr, 90, 0xffb347); });
}

}  // namespace content::detail
