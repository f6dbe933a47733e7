/*
 * Builds the vertices of sprite and raw texture images. PopulateMesh chooses by type between one
 * quad, a grid of up to nine quads, and a partial fill, which is a cropped quad or a fan of
 * triangles. Positions have y upwards while texture v runs downwards, so the bottom edge pairs
 * with the largest v throughout. Setters only store the value and mark the vertices dirty;
 * SetSprite does so even for the same sprite.
 */
#include "engine/ui/ui_image.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace engine {
namespace {

struct UvBox {
  Vector2 min{0, 0}, max{1, 1};
};

// With no sprite the full 0..1 box goes with the white texture from MainTexture, which leaves the
// plain colour.
UvBox SpriteUv(const Sprite* s) {
  return s ? UvBox{s->uvMin, s->uvMax} : UvBox{};
}

// Where the ray from the centre of the square [-1, 1]^2 at `angle` leaves it.
Vector2 SquareEdge(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // Dividing by the larger component pushes the direction out to the square's edge: angle 0 gives
  // (1, 0) and an eighth of a turn gives (1, 1). The divisor is never below about 0.7.
  float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

// Angles are in radians, counterclockwise from the right-hand side.
float OriginAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom:
      return -kPi / 2;
    case FillOrigin::Right:
      return 0;
    case FillOrigin::Top:
      return kPi / 2;
    case FillOrigin::Left:
      return kPi;
  }
  return 0;
}

}  // namespace

void UiImage::SetSprite(std::shared_ptr<const Sprite> sprite) {
  _sprite = std::move(sprite);
  SetVerticesDirty();
}

void UiImage::SetType(ImageType type) {
  if (type != _type) SetVerticesDirty();
  _type = type;
}

void UiImage::SetFillMethod(FillMethod method) {
  if (method != _fillMethod) SetVerticesDirty();
  _fillMethod = method;
}

void UiImage::SetFillOrigin(FillOrigin origin) {
  if (origin != _fillOrigin) SetVerticesDirty();
  _fillOrigin = origin;
}

void UiImage::SetFillClockwise(bool clockwise) {
  if (clockwise != _clockwise) SetVerticesDirty();
  _clockwise = clockwise;
}

void UiImage::SetFillAmount(float amount) {
  // Clamped before the comparison, so setting 1.5 on a full image does not mark it dirty.
  amount = Mathf::Clamp01(amount);
  if (amount != _fillAmount) SetVerticesDirty();
  _fillAmount = amount;
}

void UiImage::SetFillCenter(bool fill) {
  if (fill != _fillCenter) SetVerticesDirty();
  _fillCenter = fill;
}

void UiImage::SetPreserveAspect(bool preserve) {
  if (preserve != _preserveAspect) SetVerticesDirty();
  _preserveAspect = preserve;
}

TextureId UiImage::MainTexture() const {
  return _sprite ? Renderer::PageTexture(_sprite->page) : kWhiteTexture;
}

Rect UiImage::DrawingRect(const Rect& rect) const {
  // These cases would divide by zero or have no shape to keep, so the rectangle is returned as it
  // is.
  if (!_preserveAspect || !_sprite || _sprite->size.x <= 0 || _sprite->size.y <= 0 ||
      rect.width <= 0 || rect.height <= 0)
    return rect;
  // Shrink one side to the sprite's shape, keeping the pivot (the rectangle's origin) in place.
  float spriteAspect = _sprite->size.x / _sprite->size.y;
  Rect r = rect;
  // For a rectangle at (-50, -50) sized 100 by 100 the pivot is 0.5 on both axes. A 2:1 sprite
  // shrinks the height to 50 and moves y to -50 + 50 * 0.5 = -25, still centred on the origin.
  float pivotX = -rect.x / rect.width, pivotY = -rect.y / rect.height;
  if (spriteAspect > rect.width / rect.height) {
    r.height = rect.width / spriteAspect;
    r.y = rect.y + (rect.height - r.height) * pivotY;
  } else {
    r.width = rect.height * spriteAspect;
    r.x = rect.x + (rect.width - r.width) * pivotX;
  }
  return r;
}

void UiImage::PopulateMesh(std::vector<UiMeshVertex>& out, const Rect& rect, float) {
  switch (_type) {
    case ImageType::Sliced:
      AddSliced(out, rect);
      return;
    case ImageType::Filled:
      AddFilled(out, DrawingRect(rect));
      return;
    case ImageType::Simple:
      break;
  }
  Rect r = DrawingRect(rect);
  UvBox uv = SpriteUv(_sprite.get());
  AddQuad(out, r.Min(), r.Max(), uv.min, uv.max);
}

void UiImage::AddSliced(std::vector<UiMeshVertex>& out, const Rect& rect) const {
  const Sprite* s = _sprite.get();
  if (!s || s->size.x <= 0 || s->size.y <= 0 ||
      (s->border.x <= 0 && s->border.y <= 0 && s->border.z <= 0 && s->border.w <= 0)) {
    UvBox uv = SpriteUv(s);
    AddQuad(out, rect.Min(), rect.Max(), uv.min, uv.max);
    return;
  }
  // The border is stored as left, bottom, right, top, and is used at the same length in the
  // rectangle.
  float left = s->border.x, bottom = s->border.y, right = s->border.z, top = s->border.w;
  // A rectangle smaller than its borders shrinks them in proportion rather than overlapping.
  if (left + right > rect.width && left + right > 0) {
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving no room for the
    // middle column.
    float f = rect.width / (left + right);
    left *= f;
    right *= f;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    float f = rect.height / (bottom + top);
    bottom *= f;
    top *= f;
  }
  float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
  // Texture coordinates come from the sprite's own borders; v runs downwards.
  Vector2 du = s->uvMax - s->uvMin;
  // Uses the unshrunk border, so a squeezed corner still shows its whole piece of the sprite. A
  // border of 8 on a sprite 32 wide takes a quarter of the u range.
  float us[4] = {s->uvMin.x, s->uvMin.x + s->border.x / s->size.x * du.x,
                 s->uvMax.x - s->border.z / s->size.x * du.x, s->uvMax.x};
  float vs[4] = {s->uvMax.y, s->uvMax.y - s->border.y / s->size.y * du.y,
                 s->uvMin.y + s->border.w / s->size.y * du.y, s->uvMin.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !_fillCenter) continue;
      // Cells without area, such as those beside a border of zero, add no quad.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      // Row j counts upwards, so vs[j + 1], the cell's top edge, is the smaller v and goes in as
      // the minimum.
      AddQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]});
    }
}

void UiImage::AddFilled(std::vector<UiMeshVertex>& out, const Rect& rect) const {
  if (_fillAmount <= 0) return;
  UvBox uv = SpriteUv(_sprite.get());
  if (_fillAmount >= 1) {
    AddQuad(out, rect.Min(), rect.Max(), uv.min, uv.max);
    return;
  }
  float f = _fillAmount;
  switch (_fillMethod) {
    case FillMethod::Horizontal: {
      Vector2 lo = rect.Min(), hi = rect.Max();
      UvBox u = uv;
      // Position and texture are cut by the same fraction, so the image is cropped, not squeezed:
      // 0.25 of a width of 200 shows the first 50 units with the first quarter of u.
      float du = (uv.max.x - uv.min.x) * f;
      // Any origin other than Right fills from the left, including the default Bottom.
      if (_fillOrigin == FillOrigin::Right) {
        lo.x = hi.x - rect.width * f;
        u.min.x = uv.max.x - du;
      } else {
        hi.x = lo.x + rect.width * f;
        u.max.x = uv.min.x + du;
      }
      AddQuad(out, lo, hi, u.min, u.max);
      return;
    }
    case FillMethod::Vertical: {
      Vector2 lo = rect.Min(), hi = rect.Max();
      UvBox u = uv;
      float dv = (uv.max.y - uv.min.y) * f;
      if (_fillOrigin == FillOrigin::Top) {
        lo.y = hi.y - rect.height * f;
        // The top of the image has the smallest v, so filling from the top keeps min.y and pulls
        // in max.y.
        u.max.y = uv.min.y + dv;
      } else {
        hi.y = lo.y + rect.height * f;
        u.min.y = uv.max.y - dv;
      }
      AddQuad(out, lo, hi, u.min, u.max);
      return;
    }
    case FillMethod::Radial360:
      AddRadial(out, rect);
      return;
  }
}

void UiImage::AddRadial(std::vector<UiMeshVertex>& out, const Rect& rect) const {
  // The sweep is measured in the rectangle's own proportions (a unit square stretched over it),
  // so an eighth of a fill always reaches a corner. A fan from the centre covers the sector.
  float start = OriginAngle(_fillOrigin);
  // Negative for clockwise, as angles grow counterclockwise. From Top with amount 0.25 the sweep
  // runs from a quarter turn to 0 and passes one corner, so the edge is (0, 1), (1, 1), (1, 0):
  // two triangles.
  float sweep = _fillAmount * 2 * kPi * (_clockwise ? -1.0f : 1.0f);
  float end = start + sweep;
  std::vector<Vector2> edge{SquareEdge(start)};
  // Corners lie at odd multiples of a quarter turn's half; add the ones passed on the way.
  float lo = std::min(start, end), hi = std::max(start, end);
  std::vector<float> corners;
  // The start lies between -pi/2 and pi and the sweep is at most one turn either way, so the
  // angles stay within -2.5 pi and 3 pi, well inside what this range of k covers.
  for (int k = -12; k <= 12; ++k) {
    float a = kPi / 4 + k * kPi / 2;
    // The margin leaves out a corner that coincides with the start or end, which are added on
    // their own; it would only make a triangle without area.
    if (a > lo + 1e-6f && a < hi - 1e-6f) corners.push_back(a);
  }
  // Corners were gathered in rising order, so a clockwise sweep takes them in reverse to keep the
  // edge running from start to end.
  if (_clockwise)
    for (auto it = corners.rbegin(); it != corners.rend(); ++it) edge.push_back(SquareEdge(*it));
  else
    for (float a : corners) edge.push_back(SquareEdge(a));
  edge.push_back(SquareEdge(end));

  UvBox uv = SpriteUv(_sprite.get());
  Vector2 centre = rect.Center();
  UiMeshVertex v;
  v.color = VertexColor();
  // Maps a point of the [-1, 1] square to both position and texture: n.y = 1 is the rectangle's
  // top and takes uv.min.y.
  auto put = [&](Vector2 n) {
    v.position = {centre.x + n.x * rect.width / 2, centre.y + n.y * rect.height / 2, 0};
    v.uv0 = {uv.min.x + (n.x + 1) / 2 * (uv.max.x - uv.min.x),
             uv.max.y - (n.y + 1) / 2 * (uv.max.y - uv.min.y)};
    out.push_back(v);
  };
  // Each neighbouring pair of edge points makes one separate triangle, so the centre is written
  // again every time.
  for (size_t i = 0; i + 1 < edge.size(); ++i) {
    put({0, 0});
    put(edge[i]);
    put(edge[i + 1]);
  }
}

void RawImage::SetTexture(TextureId texture) {
  if (texture != _texture) SetVerticesDirty();
  _texture = texture;
}

void RawImage::SetUvRect(Rect uv) {
  if (!(uv == _uvRect)) SetVerticesDirty();
  _uvRect = uv;
}

void RawImage::PopulateMesh(std::vector<UiMeshVertex>& out, const Rect& rect, float) {
  AddQuad(out, rect.Min(), rect.Max(), _uvRect.Min(), _uvRect.Max());
}

}  // namespace engine
