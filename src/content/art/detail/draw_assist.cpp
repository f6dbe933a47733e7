// Colour assist badges: a light disc ringed in navy with a navy sign, one shape per state, so
// the states tell apart by shape even without colour.

#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"

namespace content::detail {
namespace {

constexpr uint32_t kNavy = 0x1d2a4d;
constexpr double kRadius = 21;

void Disc(cairo_t* cr) {
  Ellipse(cr, 0, 0, kRadius, kRadius);
  SetHex(cr, 0xffffff);
  cairo_fill_preserve(cr);
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Three splotches of mud.
void DirtySign(cairo_t* cr) {
  for (auto [x, y, r] : {std::tuple{-6.0, -4.0, 6.5}, {7.0, -2.0, 4.5}, {0.0, 8.0, 4.0}}) {
    Ellipse(cr, x, y, r, r * 0.85);
  }
  SetHex(cr, kNavy);
  cairo_fill(cr);
}

// Three wavy fumes rising.
void StinkySign(cairo_t* cr) {
  for (double x : {-8.0, 0.0, 8.0}) {
    cairo_move_to(cr, x, 11);
    cairo_curve_to(cr, x - 6, 5, x + 6, -1, x, -5);
    cairo_curve_to(cr, x - 5, -8, x + 3, -11, x, -13);
  }
  SetHex(cr, kNavy);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A four-pointed sparkle.
void CleanSign(cairo_t* cr) {
  Star(cr, 0, 0, 15, 3.5);
  SetHex(cr, kNavy);
  cairo_fill(cr);
}

// A drop of water.
void WetSign(cairo_t* cr) {
  cairo_move_to(cr, 0, -14);
  cairo_curve_to(cr, 3, -7, 10, -1, 10, 5);
  cairo_curve_to(cr, 10, 11, 5, 14, 0, 14);
  cairo_curve_to(cr, -5, 14, -10, 11, -10, 5);
  cairo_curve_to(cr, -10, -1, -3, -7, 0, -14);
  cairo_close_path(cr);
  SetHex(cr, kNavy);
  cairo_fill(cr);
}

// A sun: a ring with eight short rays.
void DrySign(cairo_t* cr) {
  Ellipse(cr, 0, 0, 6, 6);
  SetHex(cr, kNavy);
  cairo_fill(cr);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    cairo_move_to(cr, std::cos(a) * 10, std::sin(a) * 10);
    cairo_line_to(cr, std::cos(a) * 15, std::sin(a) * 15);
  }
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void Badge(ArtJobs& jobs, const char* path, void (*sign)(cairo_t*)) {
  jobs.AddCentred(path, 2 * kRadius + 8, 2 * kRadius + 8, [sign](cairo_t* cr) {
    Disc(cr);
    sign(cr);
  });
}

}  // namespace

void AddAssistArt(ArtJobs& jobs) {
  using namespace SpritePath;
  Badge(jobs, kAssistDirty, DirtySign);
  Badge(jobs, kAssistStinky, StinkySign);
  Badge(jobs, kAssistClean, CleanSign);
  Badge(jobs, kAssistWet, WetSign);
  Badge(jobs, kAssistDry, DrySign);
}

}  // namespace content::detail
