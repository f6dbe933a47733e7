// Draws all the art and writes the contact sheet (and, given a folder, every sprite as PNG).
//   art_sheet SHEET.png [EXPORT_DIR]
//   art_sheet --zoom IN.png X Y W H SCALE OUT.png   (a magnified crop, for looking closely)
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/art/art_book.h"

namespace {

int Zoom(char** argv) {
  cairo_surface_t* in = cairo_image_surface_create_from_png(argv[2]);
  if (cairo_surface_status(in) != CAIRO_STATUS_SUCCESS) return 1;
  const double x = std::atof(argv[3]), y = std::atof(argv[4]), scale = std::atof(argv[7]);
  const int w = std::atoi(argv[5]), h = std::atoi(argv[6]);
  cairo_surface_t* out = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(w * scale), static_cast<int>(h * scale));
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 0.86, 0.89, 0.93);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, in, -x, -y);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(out, argv[8]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  cairo_surface_destroy(in);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 9 && std::strcmp(argv[1], "--zoom") == 0) return Zoom(argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SHEET.png [EXPORT_DIR]\n", argv[0]);
    return 2;
  }
  content::ArtBook art = content::BuildArt();
  bool ok = content::WriteContactSheet(art, argv[1]);
  if (argc > 2) ok &= content::ExportArt(art, argv[2]);
  return ok ? 0 : 1;
}
