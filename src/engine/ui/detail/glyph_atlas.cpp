#include "engine/ui/detail/glyph_atlas.h"

#include <cairo.h>
#if defined(__EMSCRIPTEN__)
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#else
#include <fontconfig/fontconfig.h>
#endif

#include <cmath>
#include <cstring>
#include <set>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace engine::detail {
namespace {

constexpr int kStartSize = 512;
// Limits the height only, which goes 512, 1024, 2048, 4096; the width stays at kStartSize.
constexpr int kMaxSize = 4096;
constexpr const char* kBoldSuffix = " Bold";

std::string EncodeUtf8(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xc0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xe0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    s += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    s += static_cast<char>(0xf0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    s += static_cast<char>(0x80 | (c & 0x3f));
  }
  return s;
}

#if defined(__EMSCRIPTEN__)
// A page has no fontconfig. The game's one family is packaged with it as the files it is on a
// Debian desktop, at the same paths, so both builds lay text out with the same outlines.
cairo_font_face_t* PackagedFace(bool bold) {
  static cairo_font_face_t* faces[2] = {nullptr, nullptr};
  static FT_Library library = nullptr;
  cairo_font_face_t*& face = faces[bold ? 1 : 0];
  if (face) return face;
  const char* file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                          : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  FT_Face ft = nullptr;
  if ((library || FT_Init_FreeType(&library) == 0) && FT_New_Face(library, file, 0, &ft) == 0) {
    face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  } else {
    Log::Error("Cannot load the font {0}; text uses cairo's built-in lettering", file);
    face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  return face;
}
#endif

}  // namespace

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  DecodeUtf8(text, out);
  return out;
}

void DecodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char b = p[i];
    int extra = b < 0x80           ? 0
                : (b >> 5) == 0x6  ? 1
                : (b >> 4) == 0xe  ? 2
                : (b >> 3) == 0x1e ? 3
                                   : -1;
    if (extra < 0) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    uint32_t c = extra == 0 ? b : (b & (0x3f >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= n || (p[i + k] & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (p[i + k] & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
}

GlyphAtlas& GlyphAtlas::Get() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() {
  Reset(kStartSize, kStartSize);
}

GlyphAtlas::~GlyphAtlas() {
  if (_cr) cairo_destroy(_cr);
  if (_surface) cairo_surface_destroy(_surface);
#if defined(__SANITIZE_ADDRESS__)
  // Leak-checked builds let cairo and fontconfig drop the font caches they hold to the end.
  // Only there: releasing them while any font is still in use trips cairo's own assertions.
  cairo_debug_reset_static_data();
  FcFini();
#endif
}

FontKey GlyphAtlas::KeyFor(const std::string& font, int pixelSize) {
  FontKey key;
  std::string_view family = font.empty() ? std::string_view("DejaVu Sans") : font;
  size_t len = std::strlen(kBoldSuffix);
  if (family.size() > len && family.substr(family.size() - len) == kBoldSuffix) {
    family.remove_suffix(len);
    key.bold = true;
  }
  // Names are few and live as long as the atlas; a name seen before is found without a copy.
  static std::set<std::string, std::less<>> names;
  auto it = names.find(family);
  if (it == names.end()) it = names.emplace(family).first;
  key.family = *it;
  key.pixelSize = std::max(1, pixelSize);
  return key;
}

// Also serves the constructor, when there is no surface or context to destroy yet. Font metrics
// survive a reset because they do not depend on where glyphs sit in the image.
void GlyphAtlas::Reset(int width, int height) {
  if (_cr) cairo_destroy(_cr);
  if (_surface) cairo_surface_destroy(_surface);
  _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  _cr = cairo_create(_surface);
  // Unhinted outlines and metrics: glyph shapes and advances do not depend on the machine's
  // font configuration, which keeps layouts the same everywhere.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(_cr, options);
  cairo_font_options_destroy(options);
  _width = width;
  _height = height;
  _shelfX = _shelfY = _shelfHeight = 0;
  _glyphs.clear();
  _placed.clear();
  ++_generation;
  _dirty = true;
}

void GlyphAtlas::Grow() {
  // Doubling the height keeps every glyph's pixels where they are; only texture coordinates
  // (which are relative to the height) change.
  int newHeight = _height * 2;
  cairo_surface_t* bigger = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, newHeight);
  cairo_t* cr = cairo_create(bigger);
  cairo_set_source_surface(cr, _surface, 0, 0);
  // SOURCE copies colour and alpha as they are instead of blending them over the new image.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  // Has to happen before the old context is destroyed; without these options, later glyphs would
  // be rasterised with cairo's defaults and differ from the cached metrics.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_get_font_options(_cr, options);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_destroy(_cr);
  cairo_surface_destroy(_surface);
  _surface = bigger;
  _cr = cr;
  _height = newHeight;
  // A glyph at y 100 goes from 100 / 512 to 100 / 1024. The u coordinates stay valid because the
  // width does not change.
  for (auto& [key, glyph] : _glyphs) {
    auto pos = _placed[key];
    glyph.uvMin.y = static_cast<float>(pos.second) / _height;
    glyph.uvMax.y = (pos.second + glyph.size.y) / _height;
  }
  ++_generation;
  _dirty = true;
}

// Fills rows from left to right, each as tall as its tallest cell. With a width of 512 and _shelfX
// at 500, a cell 16 wide opens a new row below. If that row lacks height, the call fails but the
// row stays open, so the retry after Grow carries on there.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w > _width) return false;
  if (_shelfX + w > _width) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_shelfY + h > _height) return false;
  x = _shelfX;
  y = _shelfY;
  _shelfX += w;
  _shelfHeight = std::max(_shelfHeight, h);
  return true;
}

void GlyphAtlas::SelectFont(const FontKey& key) {
#if defined(__EMSCRIPTEN__)
  cairo_set_font_face(_cr, PackagedFace(key.bold));
#else
  // The family views one of KeyFor's own strings, so it ends in a NUL.
  cairo_select_font_face(_cr, key.family.data(), CAIRO_FONT_SLANT_NORMAL,
                         key.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
#endif
  cairo_set_font_size(_cr, key.pixelSize);
}

FontMetrics GlyphAtlas::Metrics(const FontKey& key) {
  auto it = _metrics.find(key);
  if (it != _metrics.end()) return it->second;
  SelectFont(key);
  cairo_font_extents_t e;
  cairo_font_extents(_cr, &e);
  FontMetrics m{static_cast<float>(e.ascent), static_cast<float>(e.descent),
                static_cast<float>(e.height)};
  _metrics[key] = m;
  // Counts are the texts that change in play ("3 cats to wash"): with every digit drawn as soon
  // as a face and size is first used, a count that changes later adds nothing to the atlas.
  for (uint32_t digit = '0'; digit <= '9'; ++digit) Glyph(key, digit);
  return m;
}

const GlyphInfo& GlyphAtlas::Glyph(const FontKey& key, uint32_t codepoint) {
  auto id = std::make_pair(key, codepoint);
  auto it = _glyphs.find(id);
  if (it != _glyphs.end()) return it->second;

  SelectFont(key);
  std::string utf8 = EncodeUtf8(codepoint);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, utf8.c_str(), &e);
  GlyphInfo g;
  g.advance = static_cast<float>(e.x_advance);
  // Characters without ink, such as spaces, take no room in the atlas but are still cached for
  // their advance.
  if (e.width > 0 && e.height > 0) {
    // The bitmap starts on a whole pixel left of and above the ink, one pixel of margin around.
    float left = std::floor(static_cast<float>(e.x_bearing)) - 1;
    float top = std::floor(static_cast<float>(e.y_bearing)) - 1;
    // With a bearing of 1.3 and a width of 5.2, left is 0 and the ink ends at 6.5, so w is 7 + 1 =
    // 8 and the padded cell is 16 wide.
    int w = static_cast<int>(std::ceil(e.x_bearing + e.width - left)) + 1;
    int h = static_cast<int>(std::ceil(e.y_bearing + e.height - top)) + 1;
    int x = 0, y = 0;
    int cellW = w + 2 * kPadding, cellH = h + 2 * kPadding;
    while (!Place(cellW, cellH, x, y)) {
      // Full: start again, and every text rebuilds from the new generation; otherwise grow.
      if (_height >= kMaxSize)
        Reset(_width, _height);
      else
        Grow();
      // Either way drawing goes on in a new cairo context, which knows no font yet.
      SelectFont(key);
    }
    x += kPadding;
    y += kPadding;
    // The clip stops ink from reaching neighbouring cells; without the restore it would also cut
    // off every later glyph.
    cairo_save(_cr);
    cairo_rectangle(_cr, x, y, w, h);
    cairo_clip(_cr);
    cairo_set_source_rgba(_cr, 1, 1, 1, 1);
    // Puts the pen where the bitmap's top-left corner falls exactly on (x, y).
    cairo_move_to(_cr, x - left, y - top);
    cairo_show_text(_cr, utf8.c_str());
    cairo_restore(_cr);
    g.empty = false;
    g.offset = {left, top};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    // Computed after the placement loop, because Grow changes _height and corrects only glyphs
    // already in _glyphs.
    g.uvMin = {static_cast<float>(x) / _width, static_cast<float>(y) / _height};
    g.uvMax = {static_cast<float>(x + w) / _width, static_cast<float>(y + h) / _height};
    _placed[id] = {x, y};
    _dirty = true;
  }
  // The reference survives later insertions, as std::map does not move its elements, but not a
  // Reset, which clears the map.
  return _glyphs.emplace(id, g).first->second;
}

TextureId GlyphAtlas::Texture() {
  if (!_dirty && _texture != kNoTexture) return _texture;
  // Cairo requires a flush before the pixels are read directly.
  cairo_surface_flush(_surface);
  Image picture = Image::FromCairoArgb(cairo_image_surface_get_data(_surface), _width, _height,
                                       cairo_image_surface_get_stride(_surface));
  // Updating in place keeps the id; if the renderer refuses, a new texture with a new id replaces
  // it, so callers should ask again for each draw.
  if (_texture == kNoTexture || !Renderer::UpdateTexture(_texture, picture))
    _texture = Renderer::CreateTexture(picture);
  _dirty = false;
  return _texture;
}

}  // namespace engine::detail
