/*
 * Writes an Image to disk as a four-channel PNG, logging an error and returning false when the
 * pixels are missing or the encoder fails.
 */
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
  std::vector<uint8_t> straight = image.StraightRgba();
  // Rows are packed without gaps, so the stride is four bytes per pixel.
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, straight.data(),
                      image.width * 4)) {
    Log::Error("Cannot write {0}", path);
    return false;
  }
  return true;
}

}  // namespace engine
