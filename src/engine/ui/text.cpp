#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/detail/glyph_atlas.h"

namespace engine {
namespace {

using detail::GlyphAtlas;
using detail::GlyphInfo;

struct Line {
  std::vector<uint32_t> chars;
  float width = 0;  // pixels
};

// Breaks the text into lines at newlines and, when wrapping, at the last space before the line
// would pass maxWidth. A word longer than the line stays whole. The lines go into the first
// entries of `lines`, which keeps the rest and their room for the next layout; returns how many.
size_t BreakLines(const std::vector<uint32_t>& text, const detail::FontKey& key, bool wrap,
                  float maxWidth, std::vector<Line>& lines) {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  auto advance = [&](uint32_t c) { return atlas.Glyph(key, c).advance; };
  size_t count = 0;
  auto finish = [&](const uint32_t* from, const uint32_t* to) {
    while (to > from && *(to - 1) == ' ') --to;
    if (count == lines.size()) lines.emplace_back();
    Line& line = lines[count++];
    line.chars.assign(from, to);
    line.width = 0;
    for (uint32_t c : line.chars) line.width += advance(c);
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\n') ++end;
    // One paragraph: [start, end).
    size_t lineStart = start;
    while (true) {
      float width = 0;
      size_t lastSpace = std::string::npos, i = lineStart, breakAt = std::string::npos;
      for (; i < end; ++i) {
        float a = advance(text[i]);
        if (text[i] == ' ') {
          lastSpace = i;
        } else if (wrap && width + a > maxWidth && lastSpace != std::string::npos) {
          breakAt = lastSpace;
          break;
        }
        width += a;
      }
      if (breakAt == std::string::npos) {
        finish(text.data() + lineStart, text.data() + end);
        break;
      }
      finish(text.data() + lineStart, text.data() + breakAt);
      lineStart = breakAt + 1;
      while (lineStart < end && text[lineStart] == ' ') ++lineStart;
    }
    start = end + 1;
  }
  return count;
}

// Layout scratch, reused so that a text changed in play lays out without allocating. Text is
// laid out on the main thread only.
struct Scratch {
  std::vector<uint32_t> chars;
  std::vector<Line> lines;
};
Scratch& LayoutScratch() {
  static Scratch scratch;
  return scratch;
}

}  // namespace

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  SetVerticesDirty();
}

void Text::SetFont(std::string font) {
  if (font == _font) return;
  _font = std::move(font);
  SetVerticesDirty();
}

void Text::SetFontSize(int size) {
  size = std::max(1, size);
  if (size == _fontSize) return;
  _fontSize = size;
  SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == _alignment) return;
  _alignment = alignment;
  SetVerticesDirty();
}

void Text::SetWrap(bool wrap) {
  if (wrap == _wrap) return;
  _wrap = wrap;
  SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == _lineSpacing) return;
  _lineSpacing = spacing;
  SetVerticesDirty();
}

TextureId Text::MainTexture() const {
  return GlyphAtlas::Get().Texture();
}

bool Text::MeshStale() const {
  return GlyphAtlas::Get().Generation() != _atlasGeneration;
}

Vector2 Text::PreferredSize(float scale) const {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  auto key = GlyphAtlas::KeyFor(_font, static_cast<int>(std::lround(_fontSize * scale)));
  float k = static_cast<float>(key.pixelSize) / _fontSize;
  Scratch& scratch = LayoutScratch();
  detail::DecodeUtf8(_text, scratch.chars);
  const size_t count = BreakLines(scratch.chars, key, false, 0, scratch.lines);
  float width = 0;
  for (size_t i = 0; i < count; ++i) width = std::max(width, scratch.lines[i].width);
  float lineHeight = atlas.Metrics(key).lineHeight * _lineSpacing;
  return {width / k, count * lineHeight / k};
}

void Text::PopulateMesh(std::vector<UiMeshVertex>& out, const Rect& rect, float scale) {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  // Glyphs added below may grow the atlas; if so the next draw lays out again.
  _atlasGeneration = atlas.Generation();
  if (_text.empty()) return;
  auto key = GlyphAtlas::KeyFor(_font, static_cast<int>(std::lround(_fontSize * scale)));
  // Pixels of the rasterised font per canvas unit.
  float k = static_cast<float>(key.pixelSize) / _fontSize;
  float widthPx = rect.width * k, heightPx = rect.height * k;
  Scratch& scratch = LayoutScratch();
  detail::DecodeUtf8(_text, scratch.chars);
  const size_t count = BreakLines(scratch.chars, key, _wrap, widthPx, scratch.lines);
  const std::vector<Line>& lines = scratch.lines;
  detail::FontMetrics metrics = atlas.Metrics(key);
  float lineHeight = metrics.lineHeight * _lineSpacing;
  float blockHeight = count * lineHeight;

  int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
  float top = row == 0 ? 0 : row == 1 ? (heightPx - blockHeight) / 2 : heightPx - blockHeight;
  for (size_t li = 0; li < count; ++li) {
    const Line& line = lines[li];
    float penX = column == 0 ? 0 : column == 1 ? (widthPx - line.width) / 2 : widthPx - line.width;
    penX = std::round(penX);
    float baseline = std::round(top + li * lineHeight + metrics.ascent);
    for (uint32_t c : line.chars) {
      GlyphInfo g = atlas.Glyph(key, c);
      if (!g.empty) {
        float x0 = rect.x + (penX + g.offset.x) / k;
        float yTop = rect.y + rect.height - (baseline + g.offset.y) / k;
        Vector2 min{x0, yTop - g.size.y / k}, max{x0 + g.size.x / k, yTop};
        AddQuad(out, min, max, g.uvMin, g.uvMax);
      }
      penX += g.advance;
    }
  }
}

}  // namespace engine
