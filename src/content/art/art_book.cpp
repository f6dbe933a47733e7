#include "content/art/art_book.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"
#include "engine/base/log.h"
#include "engine/base/threads.h"

namespace content {

const engine::Sprite* ArtBook::Find(const std::string& path) const {
  const engine::Sprite* sprite = _atlas.Find(path);
  if (!sprite) engine::Log::Error("No sprite at {0}", path);
  return sprite;
}

namespace {

engine::AtlasEntry Draw(detail::ArtJob& job) {
  const int w = std::max(1, static_cast<int>(std::ceil(job.width * job.density)));
  const int h = std::max(1, static_cast<int>(std::ceil(job.height * job.density)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, job.density, job.density);
  job.draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  engine::AtlasEntry entry;
  entry.name = job.path;
  entry.image = engine::Image::FromCairoArgb(cairo_image_surface_get_data(surface), w, h,
                                             cairo_image_surface_get_stride(surface));
  cairo_surface_destroy(surface);
  // The size follows the pixels, so a picture's aspect survives the rounding to whole pixels.
  entry.size = {static_cast<float>(w / job.density), static_cast<float>(h / job.density)};
  entry.pivot = job.pivot;
  entry.border = job.border;
  return entry;
}

// Texels the outline reaches past a part's edge, and the margin its twin keeps for it.
constexpr float kGlowNear = 2.5f, kGlowFar = 5.0f;
constexpr int kGlowMargin = 6;

// A picture's alpha as floats inside a border of zeros wide enough for every sample a twin
// takes, so sampling needs no bounds checks: a page draws every twin on its one thread.
class PaddedAlpha {
 public:
  static constexpr int kPad = kGlowMargin + static_cast<int>(kGlowFar) + 2;

  explicit PaddedAlpha(const engine::Image& image)
      : _stride(image.width + 2 * kPad),
        _alpha(static_cast<size_t>(_stride) * (image.height + 2 * kPad), 0.0f) {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        _alpha[Index(x, y)] = static_cast<float>(image.Pixel(x, y)[3]) / 255.0f;
  }

  // The alpha at a point between texel centres (0 outside), as the GPU samples it.
  float At(float x, float y) const {
    x -= 0.5f;
    y -= 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float* p = &_alpha[Index(x0, y0)];
    float top = p[0] * (1 - fx) + p[1] * fx;
    float bottom = p[_stride] * (1 - fx) + p[_stride + 1] * fx;
    return top * (1 - fy) + bottom * fy;
  }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y + kPad) * static_cast<size_t>(_stride) +
           static_cast<size_t>(x + kPad);
  }
  int _stride;
  std::vector<float> _alpha;
};

// The outlined twin of a part: the part over a pale gold glow that hugs its outline, sampled at
// eight directions near and far, in a picture kGlowMargin texels larger on every side. Size and
// pivot grow with it, so the part sits exactly where it did.
engine::AtlasEntry GlowTwin(const engine::AtlasEntry& part) {
  const engine::Image& art = part.image;
  const int m = kGlowMargin;
  engine::AtlasEntry twin;
  twin.name = part.name + kGlowSuffix;
  twin.image = engine::Image(art.width + 2 * m, art.height + 2 * m);
  const float gold[3] = {1.0f, 0.93f, 0.6f};
  const PaddedAlpha alpha(art);
  float dx[8], dy[8];
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 0.7853982f;
    dx[i] = std::cos(a);
    dy[i] = std::sin(a);
  }
  for (int y = 0; y < twin.image.height; ++y) {
    for (int x = 0; x < twin.image.width; ++x) {
      float cx = static_cast<float>(x - m) + 0.5f, cy = static_cast<float>(y - m) + 0.5f;
      bool inside = x >= m && y >= m && x < m + art.width && y < m + art.height;
      const uint8_t* src = inside ? art.Pixel(x - m, y - m) : nullptr;
      float srcA = src ? static_cast<float>(src[3]) / 255.0f : 0;
      // Under an opaque texel no glow shows, so its surroundings need no sampling.
      float around = 0;
      for (int i = 0; i < 8 && srcA < 1; ++i) {
        around = std::max(around, alpha.At(cx + dx[i] * kGlowNear, cy + dy[i] * kGlowNear));
        around = std::max(around, alpha.At(cx + dx[i] * kGlowFar, cy + dy[i] * kGlowFar) * 0.55f);
      }
      float glow = around * (1 - srcA) * 0.9f;
      uint8_t* out = twin.image.Pixel(x, y);
      // Premultiplied: the part over its glow.
      for (int c = 0; c < 3; ++c) {
        float s = src ? static_cast<float>(src[c]) / 255.0f : 0;
        out[c] = static_cast<uint8_t>(
            std::lround(255 * std::min(1.0f, s + gold[c] * glow * (1 - srcA))));
      }
      out[3] = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, srcA + glow * (1 - srcA))));
    }
  }
  float w = static_cast<float>(art.width), h = static_cast<float>(art.height);
  twin.size = {part.size.x * (w + 2 * m) / w, part.size.y * (h + 2 * m) / h};
  twin.pivot = {(part.pivot.x * w + m) / (w + 2 * m), (part.pivot.y * h + m) / (h + 2 * m)};
  twin.border = part.border;
  return twin;
}

bool HasGlowTwin(const std::string& name) {
  constexpr const char* kParts = "Sprites/Purrkin/";
  if (name.rfind(kParts, 0) != 0) return false;
  return name.compare(name.rfind('/') + 1, 4, "Dirt") != 0;
}

}  // namespace

ArtBook BuildArt(const ArtOptions& options) {
  detail::BoldFont lettering;
  detail::ArtJobs jobs;
  detail::AddPurrkinArt(jobs);
  detail::AddWasherArt(jobs);
  detail::AddPlayUiArt(jobs);
  detail::AddMenuArt(jobs);
  detail::AddParticleArt(jobs);
  detail::AddPlaygroundArt(jobs);
  detail::AddAssistArt(jobs);

  // Biggest pictures first, so no thread is left with a large one at the end.
  std::vector<size_t> order(jobs.jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto area = [&](size_t i) {
    const detail::ArtJob& j = jobs.jobs[i];
    return j.width * j.height * j.density * j.density;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return area(a) > area(b); });

  // A washer purrkin's part gets its outlined twin from the thread that drew it, into a place
  // kept for it after the drawn pictures.
  std::vector<size_t> twinOf(jobs.jobs.size(), 0);
  size_t count = jobs.jobs.size();
  for (size_t i = 0; i < jobs.jobs.size(); ++i)
    if (HasGlowTwin(jobs.jobs[i].path)) twinOf[i] = count++;
  std::vector<engine::AtlasEntry> entries(count);
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t k = next++; k < order.size(); k = next++) {
      size_t i = order[k];
      entries[i] = Draw(jobs.jobs[i]);
      if (twinOf[i]) entries[twinOf[i]] = GlowTwin(entries[i]);
    }
  };
  int threads = options.threads > 0 ? options.threads : static_cast<int>(engine::WorkerThreads(8));
  if (!engine::kThreadsAvailable) threads = 1;
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();

  ArtBook book;
  // Every part of a washer purrkin on one page: a pile of them then draws in one call. The rest
  // of what the play scene draws over the water goes on the same page, so the purrkins, the
  // hanging ones, the line, the particles and the things round the bowl only break a batch where
  // their shader changes. The water's frames fill a page of their own with what lies under them
  // (the wall and the backdrop), drawn first in one call, and the credits' playground.
  book._atlas = engine::PackAtlas(
      std::move(entries), {kAtlasPageSize, 2},
      {"Sprites/Purrkin/", "Sprites/HangingPurrkin/", "Sprites/Particles/", "Sprites/Detergent/",
       "Sprites/Line/", "Sprites/Soap/", "Sprites/Towel/", "Sprites/Washer/",
       "Sprites/UI/LoadGauge"},
      {"Sprites/Washer/Water/", "Sprites/Washer/Wall", "Sprites/Backdrop/", "Sprites/Playground/"});
  for (const auto& [alias, target] : jobs.aliases) {
    if (!book._atlas.AddAlias(alias, target)) {
      engine::Log::Error("Sprite alias {0} names no drawn sprite {1}", alias, target);
    }
  }
  return book;
}

}  // namespace content
