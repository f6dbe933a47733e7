#pragma once
// The sprite shaders that give purrkins and outlined text their look, as descriptions the
// renderer compiles (GLSL ES 1.00). Value names and slots:
//
//   "Purrkin"         _Dirt (0.x), _TimeSince (0.y), _DoHighlight (0.z), _DirtOverlay (0.w:
//                     1 on the "Dirt" layer overlays), _DirtColor (slot 1)
//   "HangingPurrkin"  _Dirt (0.x), _TimeSince (0.y), _AtlasPosition (slot 1)
//   "OutlineText"     _GlyphRect (slot 0), _OutlineSpreadX (1.x), _OutlineSpreadY (1.y),
//                     _OutlineColor (slot 2)
//
// _AtlasPosition is the sprite's uv rectangle in its page: (uvMin.x, uvMin.y, uvMax.x, uvMax.y),
// that is Sprite::uvMin and Sprite::uvMax; the shader works out the sprite's own 0..1 space
// from it. A renderer that never sets it gets (0, 0, 1, 1), the whole page.

#include <vector>

#include "engine/render/shader_desc.h"

namespace content {

inline constexpr const char* kPurrkinShader = "Purrkin";
// How long after dropping in a purrkin still flashes and wobbles.
inline constexpr float kPurrkinFreshSeconds = 1;
inline constexpr const char* kHangingPurrkinShader = "HangingPurrkin";
inline constexpr const char* kOutlineTextShader = "OutlineText";

// A purrkin part in the washer: tinted towards _DirtColor by _Dirt (multiplying, so a dirty
// purrkin is always darker than a clean one), a short bright flash and wobble in the first
// kPurrkinFreshSeconds of _TimeSince. With _DirtOverlay 1 it draws a mud overlay instead, fading
// away as _Dirt falls from 1 to 0. One program for all of it, a lookup and a colour matrix a
// pixel, so that a pile of purrkins in any state is one draw call. _DoHighlight is read by none:
// a clean purrkin that can be tapped is drawn with its parts' outlined twins instead.
engine::ShaderDesc PurrkinShader();

// A purrkin on the drying line: _Dirt is wetness, shown darker and bluer with a drifting gloss
// and drips running down the sprite.
engine::ShaderDesc HangingPurrkinShader();

// Outlined or glowing UI text. The text mesh effect grows each glyph quad and fills the UI vertex
// stream's extra channels; the UI renderer passes them in the shared sprite attributes:
//   a_value0 = tangent: the glyph's own uv rectangle (min.x, min.y, max.x, max.y)
//   a_value1.xy = uv1: how far the texture coordinate was pushed beyond the glyph (outline width
//                 in uv units, the same at every corner)
//   a_value2 = (normal.x, normal.y, normal.z, position.z): the outline colour, straight alpha
// The glyph coverage is the texture's alpha; the text colour is a_color.
engine::ShaderDesc OutlineTextShader();

// All of the above, for registering with the renderer.
std::vector<engine::ShaderDesc> ArtShaders();

}  // namespace content
