#include <stb_image_write.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/renderer.h"

namespace engine {

bool WritePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("Cannot write {0}: the image is empty", path);
    return false;
  }
  // PNG keeps straight alpha; our pictures are premultiplied.
  std::vector<uint8_t> straight(image.rgba.begin(), image.rgba.end());
  for (size_t i = 0; i + 3 < straight.size(); i += 4) {
    unsigned a = straight[i + 3];
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c)
      straight[i + c] = static_cast<uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, straight.data(),
                      image.width * 4)) {
    Log::Error("Cannot write {0}", path);
    return false;
  }
  return true;
}

}  // namespace engine
