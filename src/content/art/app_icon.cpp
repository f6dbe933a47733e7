/*
 * Paints the icon once, as cairo paths in a 128-unit square, and sends that painting to one of two
 * targets: an ARGB image surface converted to an engine image, or an SVG file. Both go through
 * PaintAppIcon, so a change to the drawing reaches the raster and the scalable icon alike. The
 * callers own the surface and the context; the painter only draws on what it is given.
 */
#include "content/art/app_icon.h"

#include <cairo.h>
// The browser build's cairo has no SVG surface; the scalable icon is a desktop's.
#if CAIRO_HAS_SVG_SURFACE
#include <cairo-svg.h>
#endif

#include <system_error>

#include "content/art/detail/paint.h"
#include "engine/base/log.h"

namespace content {

using namespace detail;

namespace {

constexpr double kIconUnits = 128;

// Drawn on a 128-unit square, scaled to `size`.
void PaintAppIcon(cairo_t* cr, double size) {
  // At size 256 the factor is 2, so the tile's 6-unit margin becomes 12 pixels; the SVG passes 128
  // and gets a factor of 1.
  cairo_scale(cr, size / kIconUnits, size / kIconUnits);
  auto tile = [cr] { RoundedRect(cr, 6, 6, 116, 116, 26); };
  Shape(cr, tile, 0x5ec8e6, {}, {0.2, 0.25, 4});
  auto porthole = [cr] { Ellipse(cr, 64, 66, 46, 46); };
  Shape(cr, porthole, 0xdff3fa,
        [cr] {
          // Water with a foamy edge in the lower half.
          cairo_rectangle(cr, 0, 78, 128, 60);
          SetHex(cr, 0x3fa9d6);
          cairo_fill(cr);
          // Centres run from x = 22 to 22 + 5 * 17 = 107, at the height of the water's top edge.
          for (int i = 0; i < 6; ++i) Ellipse(cr, 22 + i * 17, 78, 10, 7);
          SetHex(cr, 0xffffff);
          cairo_fill(cr);
        },
        {0.1, 0.1, 4});
  cairo_save(cr);
  cairo_translate(cr, 64, 62);
  cairo_scale(cr, 1.05, 1.05);
  DrawPurrkinFace(cr, 0, Mood::Happy);
  cairo_restore(cr);
}

}  // namespace

engine::Image DrawAppIcon(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  PaintAppIcon(cr, size);
  cairo_surface_flush(surface);
  // The pixel pointer belongs to the surface, so the conversion has to come before the surface is
  // destroyed.
  engine::Image image = engine::Image::FromCairoArgb(cairo_image_surface_get_data(surface), size,
                                                     size, cairo_image_surface_get_stride(surface));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return image;
}

bool WriteAppIconSvg(const std::filesystem::path& file) {
#if !CAIRO_HAS_SVG_SURFACE
  engine::Log::Error("Cannot write {0}: this build draws no SVG", file.string());
  return false;
#else
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  cairo_surface_t* surface =
      cairo_svg_surface_create(file.string().c_str(), kIconUnits, kIconUnits);
  cairo_t* cr = cairo_create(surface);
  PaintAppIcon(cr, kIconUnits);
  cairo_destroy(cr);
  // Finishing writes out the rest of the file, so the status read after it also covers late write
  // errors.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) engine::Log::Error("Cannot write {0}", file.string());
  return ok;
#endif
}

}  // namespace content
