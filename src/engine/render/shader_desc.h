#pragma once
// How a sprite shader is described to the renderer.
//
// Every sprite shader is GLSL ES 1.00 ("#version 100") and receives the same vertex stream:
//   attribute vec2 a_position;  // world units
//   attribute vec2 a_uv;
//   attribute vec4 a_color;     // the renderer's colour, straight alpha
//   attribute vec4 a_value0;    // the renderer's named shader values, packed by slot
//   attribute vec4 a_value1;
//   attribute vec4 a_value2;
//   uniform mat4 u_viewProj;
//   uniform sampler2D u_texture;  // premultiplied RGBA
//   uniform float u_time;         // seconds since start, for animated touches
// The fragment shader writes premultiplied colour (blending is ONE, ONE_MINUS_SRC_ALPHA).
//
// Shader values travel as vertex attributes rather than uniforms so that sprites with different
// values still share one draw call. Each named value occupies a place in one of the three slots.

#include <string>
#include <vector>

namespace engine {

enum class ShaderValueType : int { Float = 0, Vector4 = 1 };

struct ShaderValueSlot {
  std::string name;  // for example "_Dirt"
  ShaderValueType type = ShaderValueType::Float;
  int slot = 0;       // 0..2: a_value0..a_value2
  int component = 0;  // 0..3 for a Float; a Vector4 (or colour) takes the whole slot
  float defaultValue[4] = {0, 0, 0, 0};
};

struct ShaderDesc {
  std::string name;  // looked up by the renderer's shader registry, for example "Tinted"
  std::string vertexSource;
  std::string fragmentSource;
  std::vector<ShaderValueSlot> values;
};

}  // namespace engine
