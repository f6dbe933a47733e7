#include "content/art/art_book.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "content/art/art_paths.h"
#include "content/art/detail/paint.h"
#include "engine/base/log.h"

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

  // Biggest pictures first, so no thread is left with a large one at the end.
  std::vector<size_t> order(jobs.jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto area = [&](size_t i) {
    const detail::ArtJob& j = jobs.jobs[i];
    return j.width * j.height * j.density * j.density;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return area(a) > area(b); });

  std::vector<engine::AtlasEntry> entries(jobs.jobs.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t k = next++; k < order.size(); k = next++) {
      entries[order[k]] = Draw(jobs.jobs[order[k]]);
    }
  };
  int threads = options.threads > 0
                    ? options.threads
                    : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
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
