#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/detail/glyph_atlas.h"

namespace engine {
namespace {

using detail::GlyphAtlas;
using detail::GlyphInfo;

}  // namespace

// Breaks the text into lines at newlines and, when wrapping, at the last space before the line
// would pass maxWidth. A word longer than the line stays whole. Into `lines`, whose room is kept,
// so that a text that changes in play (a count) lays out again without allocating.
void Text::BreakLines(const std::vector<uint32_t>& text, const detail::FontKey& key, bool wrap,
                      float maxWidth, std::vector<Line>& lines) {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  auto advance = [&](uint32_t c) { return atlas.Glyph(key, c).advance; };
  auto finish = [&](std::vector<Line>& out, size_t from, size_t to) {
    while (to > from && text[to - 1] == ' ') --to;
    Line line{from, to, 0};
    for (size_t i = from; i < to; ++i) line.width += advance(text[i]);
    out.push_back(line);
  };
  lines.clear();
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
        finish(lines, lineStart, end);
        break;
      }
      finish(lines, lineStart, breakAt);
      lineStart = breakAt + 1;
      while (lineStart < end && text[lineStart] == ' ') ++lineStart;
    }
    start = end + 1;
  }
}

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
  // At least 1, because layout divides by the font size.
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
  return GlyphAtlas::Get().Generation() != _atlasGeneration || _builtForScale != _sizeScale;
}

void Text::SetSizeScale(float scale) {
  // A factor that is not a number or not positive would lose the text; keep the last good one.
  if (!(scale > 0) || !std::isfinite(scale)) return;
  _sizeScale = scale;
}

Vector2 Text::PreferredSize(float scale) const {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  const float size = _fontSize * _sizeScale;
  auto key = GlyphAtlas::KeyFor(_font, static_cast<int>(std::lround(size * scale)));
  float k = static_cast<float>(key.pixelSize) / size;
  std::vector<Line> lines;
  BreakLines(detail::DecodeUtf8(_text), key, false, 0, lines);
  float width = 0;
  for (const Line& l : lines) width = std::max(width, l.width);
  float lineHeight = atlas.Metrics(key).lineHeight * _lineSpacing;
  return {width / k, lines.size() * lineHeight / k};
}

void Text::PopulateMesh(std::vector<UiMeshVertex>& out, const Rect& rect, float scale) {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  // Glyphs added below may grow the atlas; if so the next draw lays out again.
  _atlasGeneration = atlas.Generation();
  _builtForScale = _sizeScale;
  _appliedScale = 1;
  if (_text.empty()) return;
  detail::DecodeUtf8(_text, _decoded);
  const std::vector<uint32_t>& text = _decoded;
  // From the full size factor down to 1 in a few steps, the first that fits the rectangle.
  constexpr int kSteps = 5;
  detail::FontKey key{};
  float k = 1, widthPx = 0, heightPx = 0, lineHeight = 0, blockHeight = 0;
  std::vector<Line>& lines = _lines;
  detail::FontMetrics metrics{};
  for (int step = 0; step <= kSteps; ++step) {
    float factor = _sizeScale <= 1 ? _sizeScale
                                   : _sizeScale - (_sizeScale - 1) * static_cast<float>(step) /
                                                      static_cast<float>(kSteps);
    float size = _fontSize * factor;
    key = GlyphAtlas::KeyFor(_font, static_cast<int>(std::lround(size * scale)));
    // Pixels of the rasterised font per canvas unit.
    k = static_cast<float>(key.pixelSize) / size;
    widthPx = rect.width * k;
    heightPx = rect.height * k;
    BreakLines(text, key, _wrap, widthPx, lines);
    metrics = atlas.Metrics(key);
    lineHeight = metrics.lineHeight * _lineSpacing;
    blockHeight = lines.size() * lineHeight;
    _appliedScale = factor;
    if (_sizeScale <= 1) break;
    bool fits = blockHeight <= heightPx;
    for (const Line& l : lines) fits = fits && l.width <= widthPx;
    if (fits) break;
  }

  int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
  float top = row == 0 ? 0 : row == 1 ? (heightPx - blockHeight) / 2 : heightPx - blockHeight;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float penX = column == 0 ? 0 : column == 1 ? (widthPx - line.width) / 2 : widthPx - line.width;
    penX = std::round(penX);
    float baseline = std::round(top + li * lineHeight + metrics.ascent);
    for (size_t ci = line.begin; ci < line.end; ++ci) {
      uint32_t c = text[ci];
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
