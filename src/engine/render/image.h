#pragma once
// A CPU-side picture: premultiplied RGBA, 8 bits a channel, rows top to bottom.
// Cairo draws B,G,R,A words; FromCairoArgb swaps them into this order for GL upload.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, premultiplied

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* Pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }

  // Copies a cairo ARGB32 surface's data (native-endian 32-bit words, premultiplied).
  static Image FromCairoArgb(const uint8_t* data, int width, int height, int stride) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
      const uint32_t* row =
          reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < width; ++x) {
        uint32_t p = row[x];
        uint8_t* out = image.Pixel(x, y);
        out[0] = (p >> 16) & 0xff;
        out[1] = (p >> 8) & 0xff;
        out[2] = p & 0xff;
        out[3] = (p >> 24) & 0xff;
      }
    }
    return image;
  }

  // The pixels with straight alpha, as PNG files and SDL surfaces keep them.
  std::vector<uint8_t> StraightRgba() const {
    std::vector<uint8_t> straight(rgba);
    for (size_t i = 0; i + 3 < straight.size(); i += 4) {
      const unsigned a = straight[i + 3];
      if (a == 0 || a == 255) continue;
      for (size_t c = 0; c < 3; ++c) {
        const unsigned v = (straight[i + c] * 255u + a / 2) / a;
        straight[i + c] = static_cast<uint8_t>(v > 255u ? 255u : v);
      }
    }
    return straight;
  }
};

}  // namespace engine
