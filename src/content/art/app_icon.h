#pragma once
// The game's icon: a ginger purrkin's happy face in a porthole on aqua tiles, drawn with cairo
// like every other picture. The window shows it, and the install puts it beside the .desktop
// file (written at build time with --export-icon).

#include "engine/render/image.h"

namespace content {

inline constexpr int kIconSize = 256;

// A size x size picture, premultiplied RGBA like the atlas pages.
engine::Image DrawAppIcon(int size = kIconSize);

}  // namespace content
