/*
 * Provides the cairo building blocks for drawing sprites: colour arithmetic, path builders, shaded
 * and outlined shapes, and bold lettering. The path builders only add closed sub-paths to the
 * current path, and the caller paints them. Shape, DropShadow and OutlinedStroke instead take the
 * path as a callback and run it whenever they need it again, so a callback must trace the same
 * outline on each run. Lettering depends on one font face shared by the whole process, which is
 * loaded and dropped by counting BoldFont objects under a mutex, so one of these must be alive
 * while text is drawn.
 */
#include "content/art/detail/paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>
#include <random>

#include "engine/base/log.h"

namespace content::detail {

namespace {
double Channel(uint32_t rgb, int shift) {
  return ((rgb >> shift) & 0xff) / 255.0;
}
}  // namespace

void SetHex(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), alpha);
}

// Blends channel by channel, with t = 0 giving `a` and t = 1 giving `b`. The clamp stops a `t`
// outside that range from spilling into the neighbouring channel. From 0x00 to 0xff at 0.2 the
// result is 51, or 0x33.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    double v = Channel(a, shift) * (1 - t) + Channel(b, shift) * t;
    out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << shift;
  }
  return out;
}

// Goes towards the navy of the outlines instead of black, so shaded parts keep the same tint.
uint32_t Darker(uint32_t rgb, double amount) {
  return Mix(rgb, kNavy, amount);
}
uint32_t Lighter(uint32_t rgb, double amount) {
  return Mix(rgb, 0xffffff, amount);
}

// Scales a unit circle and restores the transform before anything is painted, so a later stroke is
// not squashed. Neither radius may be zero, since cairo rejects a scale that cannot be inverted.
// The new sub-path prevents a line from the previous point.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, where the ends become half circles. Larger values
  // would make the corner arcs overlap.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Draws a closed Catmull-Rom curve through all the points, as one Bezier piece per point. Each
// handle is a sixth of the distance between the neighbours on both sides, so pieces meet without a
// corner. Fewer than three points add nothing to the path.
void SmoothClosed(cairo_t* cr, const std::vector<engine::Vector2>& p) {
  const size_t n = p.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
    const engine::Vector2 p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n],
                          p3 = p[(i + 2) % n];
    engine::Vector2 c1 = p1 + (p2 - p0) * (1.0f / 6);
    engine::Vector2 c2 = p2 - (p3 - p1) * (1.0f / 6);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

std::vector<engine::Vector2> BlobPoints(double cx, double cy, double rx, double ry, int bumps,
                                        double wobble, unsigned seed) {
  // The generator is seeded on each call, so equal arguments give equal points. The start angle is
  // drawn before the radii, and changing that order would change every blob. A wobble of 0.16
  // scales the radii by 0.84 to 1.16.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> jitter(1 - wobble, 1 + wobble);
  std::uniform_real_distribution<double> phase(0, 2 * M_PI);
  const double start = phase(rng);
  std::vector<engine::Vector2> points;
  for (int i = 0; i < bumps; ++i) {
    double a = start + 2 * M_PI * i / bumps;
    double k = jitter(rng);
    points.push_back({static_cast<float>(cx + std::cos(a) * rx * k),
                      static_cast<float>(cy + std::sin(a) * ry * k)});
  }
  return points;
}

// Paints in layers: base colour, then markings, shade and highlight clipped to the outline, then
// the outline itself. Fill and clip both use up the path, which is why `path` is run again for
// each stage.
void Shape(cairo_t* cr, const std::function<void()>& path, uint32_t base,
           const std::function<void()>& markings, const ShapeStyle& style) {
  cairo_new_path(cr);
  path();
  double x1, y1, x2, y2;
  // The bounds are taken before the fill clears the path. They place the gradients, so shading
  // scales with the shape.
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  SetHex(cr, base);
  cairo_fill(cr);

  cairo_save(cr);
  path();
  cairo_clip(cr);
  if (markings) {
    cairo_save(cr);
    markings();
    cairo_restore(cr);
  }
  const double h = y2 - y1, w = x2 - x1;
  if (style.shade > 0) {
    // The shade starts 35 percent of the way down and reaches full strength at the bottom edge.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y1 + h * 0.35, 0, y2);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.16, 0.18, 0.37, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.16, 0.18, 0.37, style.shade);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
  }
  if (style.highlight > 0) {
    const double r = std::max(w, h) * 0.55;
    cairo_pattern_t* light = cairo_pattern_create_radial(x1 + w * 0.32, y1 + h * 0.25, 0,
                                                         x1 + w * 0.32, y1 + h * 0.25, r);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, style.highlight);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
  }
  cairo_restore(cr);

  if (style.outline > 0) {
    // Restoring does not bring back the path, so anything the markings left unpainted would
    // otherwise be stroked along with the outline.
    cairo_new_path(cr);
    path();
    SetHex(cr, style.outlineColor);
    cairo_set_line_width(cr, style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
}

// Has to be called before the shape it belongs to, which then covers all but the shifted edge.
void DropShadow(cairo_t* cr, const std::function<void()>& path, double dy, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, 0, dy);
  cairo_new_path(cr);
  path();
  SetHex(cr, kNavy, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void OutlinedStroke(cairo_t* cr, const std::function<void()>& path, double width, uint32_t color,
                    double outline) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  path();
  SetHex(cr, kNavy);
  // The sum comes to width + 1.5 * outline, so three quarters of `outline` shows on each side. A
  // width of 10 with an outline of 4 gives 16, or 3 a side.
  cairo_set_line_width(cr, width + 2 * outline * 0.5 + outline * 0.5);
  cairo_stroke(cr);
  path();
  SetHex(cr, color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void PointingHand(cairo_t* cr, uint32_t cuff, double outline) {
  auto hand = [cr] {
    cairo_move_to(cr, -6, -40);
    cairo_curve_to(cr, -6, -48, 8, -48, 8, -40);
    cairo_line_to(cr, 8, -8);
    cairo_curve_to(cr, 12, -12, 22, -12, 22, -4);
    cairo_curve_to(cr, 26, -8, 34, -6, 34, 2);
    cairo_line_to(cr, 34, 18);
    cairo_curve_to(cr, 34, 34, 22, 42, 8, 42);
    cairo_line_to(cr, 0, 42);
    cairo_curve_to(cr, -14, 42, -22, 34, -26, 22);
    cairo_line_to(cr, -32, 4);
    cairo_curve_to(cr, -34, -4, -24, -8, -18, 0);
    cairo_line_to(cr, -6, 12);
    cairo_close_path(cr);
  };
  DropShadow(cr, hand, 5, 0.3);
  Shape(cr, hand, 0xffffff,
        [&] {
          cairo_move_to(cr, 8, -4);
          cairo_line_to(cr, 8, 8);
          cairo_move_to(cr, 22, 0);
          cairo_line_to(cr, 22, 10);
          SetHex(cr, kNavy, 0.5);
          cairo_set_line_width(cr, 2.5);
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          cairo_stroke(cr);
          // The cuff is a plain band that the hand's clip cuts to shape, so it ends at the wrist
          // at y = 42.
          RoundedRect(cr, -30, 30, 70, 20, 4);
          SetHex(cr, cuff);
          cairo_fill(cr);
        },
        {0.25, 0, outline});
}

void Star(cairo_t* cr, double cx, double cy, double r, double inner) {
  // Four points on the axes joined by curves that bow in towards the diagonals.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r);
  for (int i = 0; i < 4; ++i) {
    double diagonal = -M_PI / 4 + i * M_PI / 2;
    double next = -M_PI / 2 + (i + 1) * M_PI / 2;
    double kx = cx + std::cos(diagonal) * inner, ky = cy + std::sin(diagonal) * inner;
    // Both handles share one point, so `inner` is a pull and not the waist itself. With r = 10 and
    // inner = 4 the curve crosses the diagonal about 4.8 from the centre.
    cairo_curve_to(cr, kx, ky, kx, ky, cx + std::cos(next) * r, cy + std::sin(next) * r);
  }
  cairo_close_path(cr);
}

namespace {

std::mutex gBoldMutex;
cairo_font_face_t* gBoldFace = nullptr;
int gBoldHolders = 0;
// Cairo identifies user data by this key's address; its value is not used.
const cairo_user_data_key_t kFreeTypeKey{};

// The FreeType face and library behind a cairo face, freed when cairo lets the face go (its
// caches may keep it a little past the last holder).
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

void ReleaseFreeType(void* data) {
  auto* ft = static_cast<FreeTypeFace*>(data);
  // The face has to go before the library that owns it. The null checks matter because
  // LoadBoldFace also calls this after a load that failed halfway.
  if (ft->face) FT_Done_Face(ft->face);
  if (ft->library) FT_Done_FreeType(ft->library);
  delete ft;
}

// Loaded straight from the file with FreeType: no fontconfig set-up at start-up.
cairo_font_face_t* LoadBoldFace() {
  auto* ft = new FreeTypeFace;
  if (FT_Init_FreeType(&ft->library) == 0 &&
      FT_New_Face(ft->library, kBoldFontFile, 0, &ft->face) == 0) {
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft->face, 0);
    // On success cairo takes over `ft` and frees it through ReleaseFreeType. On failure it stays
    // ours, so the cairo face is destroyed first and the FreeType objects it points to are freed
    // after it.
    if (cairo_font_face_set_user_data(face, &kFreeTypeKey, ft, ReleaseFreeType) ==
        CAIRO_STATUS_SUCCESS)
      return face;
    cairo_font_face_destroy(face);
  }
  ReleaseFreeType(ft);
  engine::Log::Warning("Cannot load {0}; using cairo's default font", kBoldFontFile);
  return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
}

}  // namespace

BoldFont::BoldFont() {
  std::lock_guard lock(gBoldMutex);
  // The first holder loads the face while keeping the lock, so a second thread waits here until it
  // is ready.
  if (gBoldHolders++ == 0) gBoldFace = LoadBoldFace();
}

BoldFont::~BoldFont() {
  std::lock_guard lock(gBoldMutex);
  if (--gBoldHolders > 0) return;
  cairo_font_face_destroy(gBoldFace);
  gBoldFace = nullptr;
}

// Returns a borrowed pointer without adding a reference, so the caller must keep a BoldFont alive
// while using it. If there is none, this logs an error and returns null, which cairo takes as its
// default font.
cairo_font_face_t* BoldFace() {
  std::lock_guard lock(gBoldMutex);
  if (!gBoldFace) engine::Log::Error("Bold lettering drawn while no BoldFont is held");
  return gBoldFace;
}

void CenteredText(cairo_t* cr, const char* text, double cx, double baseline, double size) {
  cairo_set_font_face(cr, BoldFace());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  // Centres the visible ink and not the advance width. With a width of 40, a bearing of 2 and cx =
  // 100, the pen starts at 78 and the ink covers 80 to 120. The text is only added to the path, so
  // the caller fills or strokes it.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, baseline);
  cairo_text_path(cr, text);
}

}  // namespace content::detail
