#pragma once
// The game's icon: a ginger purrkin's happy face in a porthole on aqua tiles, drawn with cairo
// like every other picture. The window shows it, and the install puts it beside the .desktop
// file (written at build time with --export-icon).

#include <filesystem>
#include <string>

#include "engine/render/image.h"

namespace content {

inline constexpr int kIconSize = 256;
// The pixel sizes an icon theme is given; the scalable picture comes beside them.
inline constexpr int kIconThemeSizes[] = {48, 64, 128, 256, 512};

// A size x size picture, premultiplied RGBA like the atlas pages.
engine::Image DrawAppIcon(int size = kIconSize);
// The same drawing as SVG: every shape of it is a path, so it scales without loss.
bool WriteAppIconSvg(const std::filesystem::path& file);
// An icon theme's folders under `dir`: <N>x<N>/apps/<name>.png for each of kIconThemeSizes
// and scalable/apps/<name>.svg.
bool ExportIconTheme(const std::filesystem::path& dir, const std::string& name);

}  // namespace content
