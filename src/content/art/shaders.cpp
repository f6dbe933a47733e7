/*
 * Assembles GLSL source text and value tables for the art's sprite and text shaders; nothing is
 * compiled here. Values reach a shader in the a_value0 to a_value2 attributes, so the slot and
 * component given in each table must match the swizzles in the source that reads them. The purrkin
 * variants share one vertex shader, which does the per-sprite sums, and differ only in their
 * fragment bodies. The hanging purrkin and the outlined text use a plain pass-through vertex
 * shader and do their work per pixel. Every fragment shader writes premultiplied colour.
 */
#include "content/art/shaders.h"

#include <string>

#include "content/art/art_book.h"

namespace content {
namespace {

using engine::ShaderDesc;
using engine::ShaderValueSlot;
using engine::ShaderValueType;

// Hands the values to the fragment shader untouched, for the shaders that work everything out per
// pixel. The #version line has to come first in the source, which is why the text starts right
// after the opening bracket.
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
  // The appended ".0" makes the page size a float literal, since GLSL ES 1.00 does not convert int
  // to float: a size of 2048 would give 1.0 / 2048.0. This needs kAtlasPageSize to be an integer.
  // PurrkinVertex writes none of the v_value varyings declared here; that links only as long as no
  // purrkin fragment body reads them.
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

// One float in one component of a slot, 0 to 3 standing for x to w. The default goes in
// defaultValue[0] whichever component is used.
ShaderValueSlot Float(const char* name, int slot, int component, float defaultValue) {
  ShaderValueSlot value;
  value.name = name;
  value.type = ShaderValueType::Float;
  value.slot = slot;
  value.component = component;
  value.defaultValue[0] = defaultValue;
  return value;
}

// Takes up all four components, so no Float may share its slot.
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

// The purrkin's look that is the same over a whole sprite is worked out once a vertex, for every
// variant alike: the dirt tint and the clean boost as one colour matrix, the fresh flash and
// wobble (over kPurrkinFreshSeconds, the one second written here), and for the mud overlays
// ("_DirtOverlay" 1) the dirt their crumbling follows. Each variant's pixels read only their part.
std::string PurrkinVertex() {
  // Fresh falls as the square of the time left: half a second in it is 0.25, giving a wobble of
  // 0.375 texels and a flash of about 0.019. At one second both are nought. Grime is scaled by the
  // dirt colour's alpha, so alpha 0 means no tint however dirty the sprite is. For an overlay
  // grime is 0 and boost 1, which leaves the identity matrix. The 0.5 added to the phase puts
  // phase nought at q = 0 in FreshPurrkin, where the parabola crosses zero.
  return std::string(R"(#version 100
const float kTexel = 1.0 / )") +
         std::to_string(kAtlasPageSize) + R"(.0;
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
varying vec4 v_extra;
varying vec2 v_cell;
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
  // x: the fresh flash; y, z: the wobble's reach and phase; w: how much of an overlay is kept
  // (parts keep all of themselves).
  v_extra = vec4(0.3 * fresh * fresh, 1.5 * fresh * kTexel, 0.0, mix(1.0, dirt, overlay));
  // The wobble's phase in turns, linear in uv so it interpolates exactly; past the first second
  // the reach is nought, so the clock stops there and the phase stays small.
  v_extra.z = (min(since, 1.0) * 24.0 + a_uv.y * 120.0) * 0.1591549 + 0.5;
  // The crumble's cells (3 texels each) in the same way.
  v_cell = a_uv * (1.0 / (kTexel * 3.0));
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
}
)";
}

// The pieces of the purrkin's fragment shaders. Each variant reads only the varyings it needs, so
// the steady look, which nearly every purrkin pixel shows, pays for one lookup and the matrix.
const char* kPurrkinTint = R"(
varying vec3 v_red;
varying vec3 v_green;
varying vec3 v_blue;
// Premultiplied throughout: clamping at alpha is clamping the straight colour at one.
vec3 Tinted(vec4 tex, float flash) {
  vec3 rgb = vec3(dot(v_red, tex.rgb), dot(v_green, tex.rgb), dot(v_blue, tex.rgb));
  return min(rgb + flash * tex.a, vec3(tex.a));
}
)";

// Just dropped in: a decaying wobble and a flash of light over the first second. The wave is a
// parabola per half turn, close enough to a sine for a texel and a half and far cheaper.
const char* kPurrkinFresh = R"(
varying vec4 v_extra;
vec4 FreshPurrkin(out vec2 uv, out float texAlpha) {
  float q = fract(v_extra.z) * 2.0 - 1.0;
  uv = v_uv + vec2(4.0 * q * (1.0 - abs(q)) * v_extra.y, 0.0);
  vec4 tex = texture2D(u_texture, uv);
  texAlpha = tex.a;
  return vec4(Tinted(tex, v_extra.x) * v_color.rgb, tex.a) * v_color.a;
}
)";

std::vector<ShaderValueSlot> PurrkinValues() {
  return {Float("_Dirt", 0, 0, 0), Float("_TimeSince", 0, 1, kLongAgo),
          Float("_DoHighlight", 0, 2, 0), Float("_DirtOverlay", 0, 3, 0),
          Vector4("_DirtColor", 1, 0, 0, 0, 0)};
}

// The head must stay in front of the body: it holds the #version line and declares the varyings,
// u_texture and kTexel that the bodies use.
ShaderDesc PurrkinDesc(const char* name, const std::string& fragmentBody) {
  ShaderDesc desc;
  desc.name = name;
  desc.vertexSource = PurrkinVertex();
  desc.fragmentSource = FragmentHead() + fragmentBody;
  desc.values = PurrkinValues();
  return desc;
}

}  // namespace

// Passes a flash of 0 and samples at the unmoved v_uv, so v_extra is not needed.
ShaderDesc PurrkinShader() {
  return PurrkinDesc(kPurrkinShader, std::string(kPurrkinTint) + R"(
void main() {
  vec4 tex = texture2D(u_texture, v_uv);
  gl_FragColor = vec4(Tinted(tex, 0.0) * v_color.rgb, tex.a) * v_color.a;
}
)");
}

// The tint piece goes before the fresh piece because FreshPurrkin calls Tinted, and GLSL wants
// functions declared before use. From one second on, flash and reach are both nought and the
// result equals PurrkinShader's, so changing over at that moment shows no jump.
ShaderDesc PurrkinFreshShader() {
  return PurrkinDesc(kPurrkinFreshShader, std::string(kPurrkinTint) + kPurrkinFresh + R"(
void main() {
  vec2 uv;
  float texAlpha;
  gl_FragColor = FreshPurrkin(uv, texAlpha);
}
)");
}

// A cell with hash n fades out while dirt falls from n / 2 + 0.5 to n / 2. At dirt 0.5 a cell with
// n = 0 is whole, one with n = 0.5 is half kept and one with n near 1 is almost gone; at dirt 1
// every cell is whole and at 0 none is left. Only sprites with _DirtOverlay set crumble, since
// v_extra.w stays 1 for the others.
ShaderDesc PurrkinMudShader() {
  // An overlay is neither tinted, boosted nor flashed: its colour matrix is the identity.
  return PurrkinDesc(kPurrkinMudShader, R"(
varying vec4 v_extra;
varying vec2 v_cell;
void main() {
  vec4 tex = texture2D(u_texture, v_uv);
  // Each 3-texel cell has its own threshold, so splotches break up as they wash off. The hash
  // is plain arithmetic: a sine a pixel would cost more than everything else here.
  float n = fract(52.9829189 * fract(dot(floor(v_cell), vec2(0.06711056, 0.00583715))));
  float keep = smoothstep(n * 0.5, n * 0.5 + 0.5, v_extra.w);
  gl_FragColor = vec4(min(tex.rgb, vec3(tex.a)) * v_color.rgb, tex.a) * (v_color.a * keep);
}
)");
}

// Looks for cover in eight directions, 45 degrees apart, at 2.5 and 5 texels, the outer ring
// counting 0.55. The search starts from the wobbled uv, so the glow moves with the picture. It
// reads up to 5 texels past the pixel, so anything that close on the atlas page would glow too.
// The pulse runs between 0.5 and 1, and the glow is laid beneath the sprite's own colour.
ShaderDesc PurrkinGlowShader() {
  return PurrkinDesc(kPurrkinGlowShader, std::string(kPurrkinTint) + kPurrkinFresh + R"(
void main() {
  vec2 uv;
  float texAlpha;
  vec4 color = FreshPurrkin(uv, texAlpha);
  // Outline glow round a clean purrkin that can be tapped onto the line.
  float around = 0.0;
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.7853982;
    vec2 d = vec2(cos(a), sin(a)) * kTexel;
    around = max(around, texture2D(u_texture, uv + d * 2.5).a);
    around = max(around, texture2D(u_texture, uv + d * 5.0).a * 0.55);
  }
  float pulse = 0.75 + 0.25 * sin(u_time * 6.0);
  float glow = around * (1.0 - texAlpha) * pulse * v_color.a;
  gl_FragColor = color + vec4(vec3(1.0, 0.93, 0.6) * glow, glow) * (1.0 - color.a);
}
)");
}

// Works in straight colour, because the gloss and drips are mixed in before alpha is applied again
// at the end. All three effects scale with wet, so a dry sprite is drawn plain. The sheen's centre
// runs from -0.4 to 1.8 along the diagonal every four seconds; it starts far enough outside the
// sprite to be nearly invisible there. Columns whose hash is below 0.4 get no drip.
ShaderDesc HangingPurrkinShader() {
  ShaderDesc desc;
  desc.name = kHangingPurrkinShader;
  desc.vertexSource = kVertex;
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
  // Slot 1 holds the atlas rectangle here, where the washer's shaders keep _DirtColor.
  desc.values = {Float("_Dirt", 0, 0, 0), Float("_TimeSince", 0, 1, kLongAgo),
                 Vector4("_AtlasPosition", 1, 0, 0, 1, 1)};
  return desc;
}

// Takes the strongest coverage among 12 directions, 30 degrees apart, at full and half spread; the
// half ring catches strokes too thin for the outer one to hit. The rectangle test keeps samples in
// the grown margin from picking up neighbouring glyphs on the page. The outline's opacity comes
// from its own alpha alone, so fading text through v_color.a leaves the outline standing unless
// _OutlineColor fades too.
ShaderDesc OutlineTextShader() {
  ShaderDesc desc;
  desc.name = kOutlineTextShader;
  desc.vertexSource = kVertex;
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
  // With the default spread of 0 all samples fall on the same point, so the outline is no wider
  // than the glyph.
  desc.values = {Vector4("_GlyphRect", 0, 0, 0, 1, 1), Float("_OutlineSpreadX", 1, 0, 0),
                 Float("_OutlineSpreadY", 1, 1, 0), Vector4("_OutlineColor", 2, 0, 0, 0, 1)};
  return desc;
}

// A new shader has to be added to this list to be registered along with the rest.
std::vector<ShaderDesc> ArtShaders() {
  return {PurrkinShader(),     PurrkinFreshShader(),   PurrkinMudShader(),
          PurrkinGlowShader(), HangingPurrkinShader(), OutlineTextShader()};
}

}  // namespace content
