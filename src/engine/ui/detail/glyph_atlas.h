#pragma once
// The glyphs every Text draws, rasterised once per font face and pixel size by cairo into one
// shared atlas picture, which becomes a renderer texture. Internal to the UI module.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine::detail {

struct FontKey {
  // One of the atlas's own copies of the family names it has seen, so that a key is made and
  // copied without allocating.
  std::string_view family;
  bool bold = false;
  int pixelSize = 0;
  bool operator<(const FontKey& o) const {
    return std::tie(family, bold, pixelSize) < std::tie(o.family, o.bold, o.pixelSize);
  }
};

struct FontMetrics {
  float ascent = 0, descent = 0, lineHeight = 0;  // pixels
};

struct GlyphInfo {
  float advance = 0;     // pixels to the next pen position
  bool empty = true;     // nothing to draw (spaces)
  Vector2 offset;        // bitmap's top-left from the pen on the baseline, pixels, y down
  Vector2 size;          // bitmap size in pixels
  Vector2 uvMin, uvMax;  // in the atlas, y down
};

class GlyphAtlas {
 public:
  // Room kept around each glyph so effects that grow the glyph quads (outlines) sample blank.
  static constexpr int kPadding = 4;

  static GlyphAtlas& Get();
  ~GlyphAtlas();

  static FontKey KeyFor(const std::string& font, int pixelSize);
  FontMetrics Metrics(const FontKey& key);
  const GlyphInfo& Glyph(const FontKey& key, uint32_t codepoint);
  // Grows whenever texture coordinates handed out before stop being valid.
  uint64_t Generation() const { return _generation; }
  // The renderer texture, created or refreshed when glyphs were added since the last call.
  TextureId Texture();
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  GlyphAtlas();
  void SelectFont(const FontKey& key);
  bool Place(int w, int h, int& x, int& y);
  void Reset(int width, int height);
  void Grow();

  cairo_surface_t* _surface = nullptr;
  cairo_t* _cr = nullptr;
  int _width = 0, _height = 0;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  uint64_t _generation = 1;
  bool _dirty = true;
  TextureId _texture = kNoTexture;
  std::map<FontKey, FontMetrics> _metrics;
  std::map<std::pair<FontKey, uint32_t>, GlyphInfo> _glyphs;
  std::map<std::pair<FontKey, uint32_t>, std::pair<int, int>> _placed;  // pixel position
};

// Splits UTF-8 into code points; a malformed byte reads as U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
// The same into a list whose room is kept from one call to the next.
void DecodeUtf8(const std::string& text, std::vector<uint32_t>& out);

}  // namespace engine::detail
