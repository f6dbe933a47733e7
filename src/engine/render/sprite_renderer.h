#pragma once
// Draws one sprite at its object's placement. Sorted by sorting order, then depth (greater z is
// farther, drawn first), then creation. Each renderer carries its own named shader values,
// read by its shader ("_Dirt", "_DirtColor", ...), without breaking batching.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/shader_values.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

enum class DrawMode : int { Simple = 0, Tiled = 1 };

class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  const Sprite* GetSprite() const { return _sprite.get(); }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  Color GetColor() const { return _color; }
  void SetColor(Color c) { _color = c; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float a) { _color.a = a; }
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // Draw size in local units; (0, 0) means the sprite's own size.
  Vector2 Size() const;
  void SetSize(Vector2 size) { _size = size; }
  DrawMode Mode() const { return _mode; }
  void SetMode(DrawMode mode) { _mode = mode; }
  // The shader by registered name; "" is the default sprite shader.
  const std::string& ShaderName() const { return _shader; }
  void SetShader(std::string name) { _shader = std::move(name); }

  ShaderValues& Values() { return _values; }
  const ShaderValues& Values() const { return _values; }

  // The drawn rectangle in local units before flipping: the draw size placed by the sprite's
  // pivot. Flipping mirrors it about the object's origin.
  Rect LocalRect() const;
  // World-space bounds of what is drawn.
  Bounds GetBounds() const;
  // Creation order, the last tie-break of the drawing order.
  uint64_t DrawSequence() const { return _sequence; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const Sprite> _sprite;
  Color _color;
  bool _flipX = false, _flipY = false;
  int _sortingOrder = 0;
  Vector2 _size;
  DrawMode _mode = DrawMode::Simple;
  std::string _shader;
  ShaderValues _values;
  uint64_t _sequence = 0;
};

}  // namespace engine
