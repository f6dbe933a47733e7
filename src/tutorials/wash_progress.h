#pragma once
// The progress line of the washing lessons, under their words: how many landed cats are still
// dirty ("3 cats to wash"), and, for a moment after a tap on a clean cat that the line
// refused because the others still need washing, why ("Wash them all first!"), with a little
// shake of the line so the refusal is seen. It sits on the line's Text and reads the play
// scene's director each frame.

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
class UiTransform;
}  // namespace engine

namespace purrkin {

class WashProgress : public engine::Component {
 public:
  static constexpr float kRefusalSeconds = 1.6f;
  static constexpr float kShakeSeconds = 0.4f;
  static constexpr float kShakeSize = 7;  // canvas units each side

  engine::Color refusalColor = engine::Color::Hex(0xc8324b);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Text* _text = nullptr;
  engine::UiTransform* _ui = nullptr;
  engine::Color _color;
  engine::Vector2 _rest;
  int _refusalsSeen = 0;
  float _refusedAt = -1;
  int _shown = 0;  // the count the words say, -1 while they give the refusal
  bool _written = false;
};

}  // namespace purrkin
