#pragma once
// A line or block of text in a system font (drawn by cairo into a shared glyph atlas texture),
// aligned in its rectangle and optionally wrapped at word boundaries to the rectangle's width.
// Glyphs are rasterised at the canvas's pixel scale, so text stays crisp when the canvas
// scales. Each glyph is one quad (two triangles) in the vertex stream.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

namespace detail {
struct FontKey;
}  // namespace detail

enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  static constexpr const char* kDefaultFont = "DejaVu Sans";

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  // A font family, with " Bold" at the end for the bold face ("DejaVu Sans Bold").
  const std::string& Font() const { return _font; }
  void SetFont(std::string font);
  // Height of the font in canvas units.
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment);
  // Breaks lines between words where they would run past the rectangle's width.
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap);
  // Multiplies the font's line height.
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);

  // Width and height the text takes unwrapped, in canvas units, at the given canvas scale
  // (and the size scale below).
  Vector2 PreferredSize(float scale = 1) const;

  // One factor on every text's font size, for players who want larger text. A text that would
  // no longer fit its rectangle at the full factor takes the largest smaller one that fits
  // (never less than 1, where it lays out as it always has).
  static void SetSizeScale(float scale);
  static float SizeScale() { return _sizeScale; }
  // The factor this text was last laid out with.
  float AppliedSizeScale() const { return _appliedScale; }

  TextureId MainTexture() const override;

 protected:
  void PopulateMesh(std::vector<UiMeshVertex>& out, const Rect& rect, float scale) override;
  bool MeshStale() const override;

 private:
  // A line of the laid-out text: [begin, end) of the decoded code points, and its width in
  // pixels.
  struct Line {
    size_t begin = 0, end = 0;
    float width = 0;
  };
  static void BreakLines(const std::vector<uint32_t>& text, const detail::FontKey& key, bool wrap,
                         float maxWidth, std::vector<Line>& lines);

  std::string _text;
  std::string _font = kDefaultFont;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _wrap = false;
  float _lineSpacing = 1;
  uint64_t _atlasGeneration = 0;
  float _appliedScale = 1;
  float _builtForScale = 1;
  // The last layout's code points and lines, kept for their room.
  std::vector<uint32_t> _decoded;
  std::vector<Line> _lines;

  static inline float _sizeScale = 1;
};

}  // namespace engine
