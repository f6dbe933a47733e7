/*
 * Writes the art out as files: atlas pages and single sprites as PNGs, a labelled contact sheet,
 * and the folders of an icon theme. The PNG exports read premultiplied pixels, convert them with
 * Unpremultiplied and save them with WritePng. The contact sheet instead copies sprites back into
 * cairo surfaces and paints them with Place, alone or assembled into purrkins. The book must still
 * hold its pages, so exports of it have to run before TakePages, and pictures still waiting to be
 * drawn come out blank.
 */
#include <cairo.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include "content/art/app_icon.h"
#include "content/art/art_book.h"
#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"
#include "engine/base/log.h"

namespace content {
namespace {

// PNGs store straight alpha; the atlas keeps premultiplied colour.
std::vector<uint8_t> Unpremultiplied(const engine::Image& image, int x0, int y0, int w, int h) {
  // Rows are packed without gaps, w * 4 bytes each, which is the stride WritePng passes on.
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = image.Pixel(x0 + x, y0 + y);
      uint8_t* q = &out[(static_cast<size_t>(y) * w + x) * 4];
      const int a = p[3];
      // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
      // Alpha 0 gives black instead of dividing by zero, and the cap keeps a colour above its
      // alpha from wrapping round.
      for (int c = 0; c < 3; ++c)
        q[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
      q[3] = p[3];
    }
  }
  return out;
}

// The folder error is left unread on purpose of flow: if the folder is missing, the write below
// fails and is logged there.
bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int w, int h) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4) == 0) {
    engine::Log::Error("Cannot write {0}", file.string());
    return false;
  }
  return true;
}

// A cairo surface holding a sprite's pixels (cairo wants premultiplied native-endian ARGB).
cairo_surface_t* SpriteSurface(const ArtBook& art, const engine::Sprite& sprite) {
  const engine::Image& page = art.Pages()[sprite.page];
  const int w = static_cast<int>(sprite.pixelRect.width),
            h = static_cast<int>(sprite.pixelRect.height);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Cairo wants a flush before its pixels are written directly and a mark_dirty after, so that it
  // drops anything it has cached.
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    // Rows step by cairo's own stride, which may be wider than w * 4 bytes.
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = page.Pixel(static_cast<int>(sprite.pixelRect.x) + x,
                                    static_cast<int>(sprite.pixelRect.y) + y);
      // Opaque (255, 128, 0) becomes 0xFFFF8000. Storing a whole uint32_t gives the native byte
      // order cairo expects, and the colours stay premultiplied, so no arithmetic is needed.
      row[x] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Draws a sprite centred on (x, y) of the sheet, `scale` sheet pixels per world unit.
void Place(cairo_t* cr, const ArtBook& art, const char* path, double x, double y, double scale) {
  // This asks the atlas and not ArtBook::Find, so a missing sprite is skipped without an error in
  // the log.
  const engine::Sprite* sprite = art.GetAtlas().Find(path);
  if (!sprite) return;
  cairo_surface_t* surface = SpriteSurface(art, *sprite);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Sheet pixels per texel: a sprite 50 units wide stored in 100 texels, at scale 1.6, gives 1.6 *
  // 50 / 100 = 0.8. The width sets both axes, which holds because a slot's size is derived from
  // its pixels at one density.
  const double k = scale * sprite->size.x / sprite->pixelRect.width;
  cairo_scale(cr, k, k);
  // The offset is in texels, since the scale already applies; half the size back puts the sprite's
  // centre on (x, y).
  cairo_set_source_surface(cr, surface, -sprite->pixelRect.width / 2,
                           -sprite->pixelRect.height / 2);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

// Puts a washer purrkin and a hanging purrkin together from their layouts, so a mismatch
// between drawings and joints shows at a glance. (ox, oy) is the torso or peg on the sheet.
void ComposePurrkin(cairo_t* cr, const ArtBook& art, int coat, double ox, double oy, double s) {
  const PurrkinPaths& p = SpritePath::kPurrkin[coat];
  const RagdollLayout& L = kRagdoll;
  auto at = [&](const char* path, engine::Vector2 v) {
    // Layout y points up and sheet y points down, hence the minus. The same s scales offsets and
    // sprites, so the joints keep their proportions.
    Place(cr, art, path, ox + v.x * s, oy - v.y * s, s);
  };
  // Later parts cover earlier ones: the far legs lie at the back, the torso covers the leg and
  // tail joints, and the eyes come last.
  at(p.legBackFar, L.legBackFar);
  at(p.legFrontFar, L.legFrontFar);
  at(p.tail, L.tail);
  at(p.legBackNear, L.legBackNear);
  at(p.legFrontNear, L.legFrontNear);
  at(p.torso, {0, 0});
  at(p.dirtTorso, L.dirtTorsoOnTorso);
  at(p.head, L.head);
  // Offsets of dirt and eyes are relative to the head, so the head's own offset is added first.
  at(p.dirtHead, L.head + L.dirtHeadOnHead);
  at(p.eyes, L.head + L.eyesOnHead);
}

void ComposeHanging(cairo_t* cr, const ArtBook& art, int coat, double ox, double oy, double s) {
  const HangingPurrkinPaths& h = SpritePath::kHangingPurrkin[coat];
  const HangingLayout& L = kHanging;
  auto at = [&](const char* path, engine::Vector2 v) {
    Place(cr, art, path, ox + v.x * s, oy - v.y * s, s);
  };
  // basketBelow is a distance downwards, so it is negated for the y-up layout.
  at(SpritePath::kBasket, {0, -L.basketBelow});
  at(h.tail, L.tail);
  at(h.body, L.body);
  at(h.head, L.head);
  at(h.eyes, L.head + L.eyesOnHead);
  at(SpritePath::kLinePeg, L.peg);
}

}  // namespace

bool ExportArt(const ArtBook& art, const std::filesystem::path& dir) {
  // A folder that cannot be made is said once, not once for every sprite.
  std::error_code made;
  std::filesystem::create_directories(dir, made);
  // An existing folder gives no error above even when it is read-only, so write access is checked
  // separately.
  if (made || ::access(dir.c_str(), W_OK) != 0) {
    engine::Log::Error("Cannot write to the export folder {0}: {1}", dir.string(),
                       made ? made.message() : std::strerror(errno));
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < art.Pages().size(); ++i) {
    const engine::Image& page = art.Pages()[i];
    // The &= still runs every write after a failure, so one bad file does not stop the others.
    ok &= WritePng(dir / ("page" + std::to_string(i) + ".png"),
                   Unpremultiplied(page, 0, 0, page.width, page.height), page.width, page.height);
  }
  for (const engine::Sprite& sprite : art.Sprites()) {
    const int w = static_cast<int>(sprite.pixelRect.width),
              h = static_cast<int>(sprite.pixelRect.height);
    // Slashes in a sprite's name become subfolders, which WritePng creates.
    ok &= WritePng(dir / (sprite.name + ".png"),
                   Unpremultiplied(art.Pages()[sprite.page], static_cast<int>(sprite.pixelRect.x),
                                   static_cast<int>(sprite.pixelRect.y), w, h),
                   w, h);
  }
  return ok;
}

bool WriteContactSheet(const ArtBook& art, const std::filesystem::path& file) {
  const std::vector<std::string> paths = AllSpritePaths();
  const int columns = 10, cell = 180, label = 26;
  // Rounds up, so a part-filled last row still gets space: 41 paths make (41 + 9) / 10 = 5 rows.
  const int rows = (static_cast<int>(paths.size()) + columns - 1) / columns;
  const int composedHeight = 330;
  const int width = columns * cell, height = composedHeight + rows * (cell + label) + 20;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.86, 0.89, 0.93);
  cairo_paint(cr);

  // Checker cells show transparency.
  auto checker = [&](double x, double y, double w, double h) {
    for (int cy = 0; cy < h; cy += 12) {
      for (int cx = 0; cx < w; cx += 12) {
        bool dark = ((cx / 12) + (cy / 12)) % 2 == 0;
        cairo_set_source_rgb(cr, dark ? 0.80 : 0.92, dark ? 0.83 : 0.94, dark ? 0.88 : 0.97);
        // Edge squares are trimmed to the cell: at a width of 172 the last column starts at 168
        // and is 4 wide.
        cairo_rectangle(cr, x + cx, y + cy, std::min(12.0, w - cx), std::min(12.0, h - cy));
        cairo_fill(cr);
      }
    }
  };

  for (int coat = 0; coat < kCoatCount; ++coat) {
    // Each coat takes 450 pixels of the 1800-pixel sheet, which leaves room for four coats.
    ComposePurrkin(cr, art, coat, 110 + coat * 450, 150, 1.6);
    ComposeHanging(cr, art, coat, 330 + coat * 450, 30, 1.0);
  }

  detail::BoldFont lettering;
  cairo_set_font_face(cr, detail::BoldFace());
  cairo_set_font_size(cr, 10);
  for (size_t i = 0; i < paths.size(); ++i) {
    // Cells fill row by row: index 23 lands at x = 3 * 180 = 540, y = 330 + 2 * 206 = 742.
    const double x = static_cast<double>(i % columns) * cell;
    const double y = composedHeight + static_cast<double>(i / columns) * (cell + label);
    checker(x + 4, y + 4, cell - 8, cell - 8);
    const engine::Sprite* sprite = art.GetAtlas().Find(paths[i]);
    if (sprite) {
      // Fits the sprite into 168 pixels: 50 x 100 units gives 1.68. A 20 x 20 sprite would get 8.4
      // and is held to 3. A path without a sprite keeps its empty cell and name, but shows no
      // size.
      const double fit = std::min((cell - 12) / sprite->size.x, (cell - 12) / sprite->size.y);
      Place(cr, art, paths[i].c_str(), x + cell / 2.0, y + cell / 2.0, std::min(fit, 3.0));
    }
    // Every listed path must start with this prefix; substr throws on one that is shorter.
    std::string name = paths[i].substr(std::string("Sprites/").size());
    cairo_set_source_rgb(cr, 0.1, 0.12, 0.25);
    cairo_move_to(cr, x + 5, y + cell + 12);
    cairo_show_text(cr, name.c_str());
    if (sprite) {
      std::string dims = std::to_string(static_cast<int>(std::lround(sprite->size.x))) + " x " +
                         std::to_string(static_cast<int>(std::lround(sprite->size.y))) + " u";
      cairo_move_to(cr, x + 5, y + cell + 23);
      cairo_show_text(cr, dims.c_str());
    }
  }
  cairo_destroy(cr);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
#if CAIRO_HAS_PNG_FUNCTIONS
  const bool ok = cairo_surface_write_to_png(sheet, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
  if (!ok) engine::Log::Error("Cannot write {0}", file.string());
#else
  // The browser build's cairo has no PNG writer; the sheet is a desktop tool's.
  const bool ok = false;
  engine::Log::Error("Cannot write {0}: this build's cairo writes no PNG", file.string());
#endif
  cairo_surface_destroy(sheet);
  return ok;
}

bool ExportIconTheme(const std::filesystem::path& dir, const std::string& name) {
  bool ok = true;
  for (int size : kIconThemeSizes) {
    const engine::Image icon = DrawAppIcon(size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    ok &= WritePng(dir / folder / "apps" / (name + ".png"),
                   Unpremultiplied(icon, 0, 0, icon.width, icon.height), icon.width, icon.height);
  }
  // Where cairo has no SVG surface this returns false, so the export reports failure even with all
  // its PNGs written.
  ok &= WriteAppIconSvg(dir / "scalable" / "apps" / (name + ".svg"));
  return ok;
}

}  // namespace content
