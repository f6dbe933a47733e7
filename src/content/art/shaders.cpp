/*
 * Builds the descriptions of three sprite programs as GLSL ES 1.00 text plus a table of the named
 * values each one takes. The value tables place every name in a slot and component, and the GLSL
 * reads the same places through a_value0 to a_value2, so the table and the shader text must change
 * together. Two programs share a pass-through vertex shader and do their work per pixel; the
 * purrkin program has its own vertex shader, which does most of the work per vertex. Each fragment
 * shader is the shared head followed by its own main, and all of them output premultiplied colour.
 */
#include "content/art/shaders.h"

#include <string>

#include "content/art/art_book.h"

namespace content {
namespace {

using engine::ShaderDesc;
using engine::ShaderValueSlot;
using engine::ShaderValueType;

// Slots 0 to 2 arrive as a_value0 to a_value2 and are interpolated on the way to the pixel, so a
// value stays constant over a quad only if all its corners carry the same one.
const char* kVertex = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_value0;
attribute vec4 a_value1;
attribute vec4 a_value2;
uniform mat4 u_viewProj;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_value0;
varying vec4 v_value1;
varying vec4 v_value2;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_value0 = a_value0;
  v_value1 = a_value1;
  v_value2 = a_value2;
  gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
}
)";

// Shared head of the fragment shaders: the varyings, the page's texel size and a helper that
// turns a premultiplied sample into straight colour.
std::string FragmentHead() {
  // The head must come first in every fragment source because #version may have nothing before it.
  // The page size is pasted in as an integer and the ".0" after it makes a float literal, as this
  // GLSL version does not convert int to float by itself.
  return std::string(R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
uniform float u_time;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_value0;
varying vec4 v_value1;
varying vec4 v_value2;
const float kTexel = 1.0 / )") +
         std::to_string(kAtlasPageSize) + R"(.0;
vec3 Straight(vec4 c) { return c.a > 0.0 ? c.rgb / c.a : vec3(0.0); }
)";
}

// Describes a single float at one component (0 to 3 for x to w) of a slot, so up to four of them
// can share one vec4 attribute.
ShaderValueSlot Float(const char* name, int slot, int component, float defaultValue) {
  ShaderValueSlot value;
  value.name = name;
  value.type = ShaderValueType::Float;
  value.slot = slot;
  value.component = component;
  value.defaultValue[0] = defaultValue;
  return value;
}

// Takes up a whole slot, so no Float of the same shader may share it.
ShaderValueSlot Vector4(const char* name, int slot, float x, float y, float z, float w) {
  ShaderValueSlot value;
  value.name = name;
  value.type = ShaderValueType::Vector4;
  value.slot = slot;
  value.defaultValue[0] = x;
  value.defaultValue[1] = y;
  value.defaultValue[2] = z;
  value.defaultValue[3] = w;
  return value;
}

// An unset _TimeSince reads as long ago, so a renderer that never sets it shows no pulse.
constexpr float kLongAgo = 100;

// The purrkin's look, one program for every part and overlay in every state, so a pile draws in
// one call whatever it shows. All that is the same over a sprite is worked out once a vertex:
// the dirt tint and the clean boost as one colour matrix, the landing flash and wobble (over
// kPurrkinFreshSeconds, the one second written here), and for the mud overlays ("_DirtOverlay"
// 1) how much of them the washing has left. A pixel then pays for one lookup and the matrix. The
// glow round a clean purrkin is drawn into its parts' outlined twins (kGlowSuffix), the same
// program's pictures.
std::string PurrkinVertex() {
  // Worked example: fully dirty with an opaque mid-grey dirt colour (0.5), the tint is (0.2 + 0.8
  // * 0.55) * 0.85 = 0.544, so white fur comes out at 0.544; clean fur is boosted by 1.08. For an
  // overlay, grime is 0 and boost 1, so the matrix is the identity and the mud keeps its painted
  // colour. Half a second after landing, fresh is 0.25, which leaves a sway of 0.5 units and a
  // flash of about 0.02.
  return R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_value0;
attribute vec4 a_value1;
uniform mat4 u_viewProj;
varying vec2 v_uv;
varying vec4 v_color;
varying vec3 v_red;
varying vec3 v_green;
varying vec3 v_blue;
varying vec2 v_extra;
void main() {
  float dirt = clamp(a_value0.x, 0.0, 1.0);
  float since = max(a_value0.y, 0.0);
  vec4 dirtColor = a_value1;
  float overlay = step(0.5, a_value0.w);
  float fresh = clamp(1.0 - since, 0.0, 1.0);
  fresh *= fresh * (1.0 - overlay);

  // Dirt multiplies every channel by less than one, so dirty is always darker than clean:
  // grimy = (0.65 rgb + 0.35 lum) * tint, mixed in by dirt; clean fur gets a touch more light.
  vec3 tint = mix(vec3(1.0), dirtColor.rgb * 0.9 + 0.1, 0.8) * 0.85;
  float grime = dirt * dirtColor.a * (1.0 - overlay);
  float boost = mix(1.0 + 0.08 * (1.0 - dirt), 1.0, overlay);
  vec3 lum = vec3(0.299, 0.587, 0.114) * 0.35;
  v_red = boost * ((1.0 - grime) * vec3(1.0, 0.0, 0.0) + grime * tint.r * (vec3(0.65, 0.0, 0.0) + lum));
  v_green = boost * ((1.0 - grime) * vec3(0.0, 1.0, 0.0) + grime * tint.g * (vec3(0.0, 0.65, 0.0) + lum));
  v_blue = boost * ((1.0 - grime) * vec3(0.0, 0.0, 1.0) + grime * tint.b * (vec3(0.0, 0.0, 0.65) + lum));
  // x: the landing flash; y: how much of the sprite is kept (an overlay fades as its dirt is
  // washed off; parts keep all of themselves).
  v_extra = vec2(0.3 * fresh * fresh, mix(1.0, smoothstep(0.0, 0.8, dirt), overlay));
  // The landing wobble: the corners sway across, each in its own phase along the sprite's
  // height, so a part jiggles like jelly and settles within the first second.
  float phase = min(since, 1.0) * 24.0 + a_uv.y * 120.0;
  vec2 position = a_position + vec2(2.0 * fresh * sin(phase), 0.0);
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(position, 0.0, 1.0);
}
)";
}

std::vector<ShaderValueSlot> PurrkinValues() {
  // The default _DirtColor has alpha 0, which makes grime 0, so a purrkin whose dirt colour was
  // never set shows no tint however high _Dirt is.
  return {Float("_Dirt", 0, 0, 0), Float("_TimeSince", 0, 1, kLongAgo),
          Float("_DoHighlight", 0, 2, 0), Float("_DirtOverlay", 0, 3, 0),
          Vector4("_DirtColor", 1, 0, 0, 0, 0)};
}

}  // namespace

ShaderDesc PurrkinShader() {
  ShaderDesc desc;
  desc.name = kPurrkinShader;
  desc.vertexSource = PurrkinVertex();
  // PurrkinVertex does not write v_value0 to v_value2, though the head declares them. That links
  // only while this main leaves them unread, so anything more it needs must go through a varying
  // of its own. The flash is scaled by tex.a to keep transparent pixels empty.
  desc.fragmentSource = FragmentHead() + R"(
varying vec3 v_red;
varying vec3 v_green;
varying vec3 v_blue;
varying vec2 v_extra;
void main() {
  vec4 tex = texture2D(u_texture, v_uv);
  // Premultiplied throughout: clamping at alpha is clamping the straight colour at one.
  vec3 rgb = vec3(dot(v_red, tex.rgb), dot(v_green, tex.rgb), dot(v_blue, tex.rgb));
  rgb = min(rgb + v_extra.x * tex.a, vec3(tex.a));
  gl_FragColor = vec4(rgb * v_color.rgb, tex.a) * (v_color.a * v_extra.y);
}
)";
  desc.values = PurrkinValues();
  return desc;
}

ShaderDesc HangingPurrkinShader() {
  ShaderDesc desc;
  desc.name = kHangingPurrkinShader;
  desc.vertexSource = kVertex;
  // Wetness scales all three effects, so at 0 the sprite is drawn as painted. The sheen lies where
  // 0.6x + y = 2.2f - 0.4, with f running from 0 to 1 every four seconds: it starts beyond the top
  // left corner, is near the middle at f = 0.5 (0.7) and ends past the bottom right. Columns with
  // h below 0.4 get no drip; the others fall at (0.3 + 0.3h) / 0.8 sprite heights a second, about
  // 0.53 at h = 0.4. The rectangle must run from min to max, since a negative extent is clamped to
  // almost nothing.
  desc.fragmentSource = FragmentHead() + R"(
void main() {
  float wet = clamp(v_value0.x, 0.0, 1.0);
  float since = max(v_value0.y, 0.0);
  vec4 rect = v_value1;
  // The sprite's own space: 0..1 across, 0 at the top.
  vec2 local = (v_uv - rect.xy) / max(rect.zw - rect.xy, vec2(0.00001));

  vec4 tex = texture2D(u_texture, v_uv);
  vec3 rgb = Straight(tex);
  // Wet fur: darker and a little blue.
  rgb = mix(rgb, rgb * vec3(0.6, 0.67, 0.8), wet * 0.9);
  // Gloss: a soft diagonal sheen drifting down the sprite.
  float band = local.x * 0.6 + local.y - fract(since * 0.25) * 2.2 + 0.4;
  rgb += vec3(exp(-band * band * 30.0) * 0.35 * wet);
  // Drips: thin streaks in some of seven columns, sliding down at their own speeds.
  float column = floor(local.x * 7.0);
  float h = fract(sin(column * 91.7 + 3.1) * 4375.85);
  float across = fract(local.x * 7.0) - 0.5;
  float y = fract(local.y * 0.8 - since * (0.3 + 0.3 * h) + h);
  float drip = smoothstep(0.14, 0.0, abs(across)) * smoothstep(0.0, 0.2, y) *
               smoothstep(0.5, 0.2, y) * step(0.4, h);
  rgb = mix(rgb, vec3(0.78, 0.92, 1.0), drip * wet * 0.6);

  float alpha = tex.a * v_color.a;
  gl_FragColor = vec4(min(rgb, vec3(1.0)) * v_color.rgb * alpha, alpha);
}
)";
  desc.values = {Float("_Dirt", 0, 0, 0), Float("_TimeSince", 0, 1, kLongAgo),
                 Vector4("_AtlasPosition", 1, 0, 0, 1, 1)};
  return desc;
}

ShaderDesc OutlineTextShader() {
  ShaderDesc desc;
  desc.name = kOutlineTextShader;
  desc.vertexSource = kVertex;
  // The outline is the largest coverage found in 12 directions, 30 degrees apart, at full and half
  // spread; the half ring catches strokes thin enough for the full ring to step over. Clipping to
  // the glyph's rectangle keeps neighbouring glyphs in the texture from leaking in. The outline is
  // then laid under the text, and v_color.a fades only the text: the outline's strength comes from
  // the alpha of _OutlineColor.
  desc.fragmentSource = FragmentHead() + R"(
// Glyph coverage, nothing outside the glyph's own rectangle (the quad was grown past it).
float Coverage(vec2 uv) {
  vec2 inside = step(v_value0.xy, uv) * step(uv, v_value0.zw);
  return texture2D(u_texture, uv).a * inside.x * inside.y;
}
void main() {
  vec2 spread = v_value1.xy;
  float text = Coverage(v_uv);
  float outline = text;
  for (int i = 0; i < 12; ++i) {
    float a = float(i) * 0.5235988;
    vec2 d = vec2(cos(a), sin(a));
    outline = max(outline, Coverage(v_uv + d * spread));
    outline = max(outline, Coverage(v_uv + d * spread * 0.5));
  }
  float textAlpha = text * v_color.a;
  vec4 color = vec4(v_color.rgb * textAlpha, textAlpha);
  float glowAlpha = outline * v_value2.a;
  gl_FragColor = color + vec4(v_value2.rgb * glowAlpha, glowAlpha) * (1.0 - color.a);
}
)";
  // With the defaults, the rectangle covers the whole texture and the spread is 0, so every sample
  // lands on the same texel and the outline is no wider than the text.
  desc.values = {Vector4("_GlyphRect", 0, 0, 0, 1, 1), Float("_OutlineSpreadX", 1, 0, 0),
                 Float("_OutlineSpreadY", 1, 1, 0), Vector4("_OutlineColor", 2, 0, 0, 0, 1)};
  return desc;
}

std::vector<ShaderDesc> ArtShaders() {
  return {PurrkinShader(), HangingPurrkinShader(), OutlineTextShader()};
}

}  // namespace content
