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

int Pixels(double units, double density) {
  return std::max(1, static_cast<int>(std::ceil(units * density)));
}

// A picture's place in the atlas, known before it is drawn.
engine::AtlasSlot SlotOf(const detail::ArtJob& job) {
  engine::AtlasSlot slot;
  slot.name = job.path;
  slot.width = Pixels(job.width, job.density);
  slot.height = Pixels(job.height, job.density);
  // The size follows the pixels, so a picture's aspect survives the rounding to whole pixels.
  slot.size = {static_cast<float>(slot.width / job.density),
               static_cast<float>(slot.height / job.density)};
  slot.pivot = job.pivot;
  slot.border = job.border;
  return slot;
}

engine::Image Draw(const detail::ArtJob& job) {
  const int w = Pixels(job.width, job.density), h = Pixels(job.height, job.density);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, job.density, job.density);
  job.draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  engine::Image image = engine::Image::FromCairoArgb(cairo_image_surface_get_data(surface), w, h,
                                                     cairo_image_surface_get_stride(surface));
  cairo_surface_destroy(surface);
  return image;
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
engine::AtlasSlot TwinSlot(const engine::AtlasSlot& part) {
  const int m = kGlowMargin;
  float w = static_cast<float>(part.width), h = static_cast<float>(part.height);
  return {part.name + kGlowSuffix,
          part.width + 2 * m,
          part.height + 2 * m,
          {part.size.x * (w + 2 * m) / w, part.size.y * (h + 2 * m) / h},
          {(part.pivot.x * w + m) / (w + 2 * m), (part.pivot.y * h + m) / (h + 2 * m)},
          part.border};
}

engine::Image GlowTwin(const engine::Image& art) {
  const int m = kGlowMargin;
  engine::Image twin(art.width + 2 * m, art.height + 2 * m);
  const float gold[3] = {1.0f, 0.93f, 0.6f};
  const PaddedAlpha alpha(art);
  float dx[8], dy[8];
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 0.7853982f;
    dx[i] = std::cos(a);
    dy[i] = std::sin(a);
  }
  for (int y = 0; y < twin.height; ++y) {
    for (int x = 0; x < twin.width; ++x) {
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
      uint8_t* out = twin.Pixel(x, y);
      // Premultiplied: the part over its glow.
      for (int c = 0; c < 3; ++c) {
        float s = src ? static_cast<float>(src[c]) / 255.0f : 0;
        out[c] = static_cast<uint8_t>(
            std::lround(255 * std::min(1.0f, s + gold[c] * glow * (1 - srcA))));
      }
      out[3] = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, srcA + glow * (1 - srcA))));
    }
  }
  return twin;
}

bool HasGlowTwin(const std::string& name) {
  constexpr const char* kParts = "Sprites/Purrkin/";
  if (name.rfind(kParts, 0) != 0) return false;
  return name.compare(name.rfind('/') + 1, 4, "Dirt") != 0;
}

// Every part of a washer purrkin on one page: a pile of them then draws in one call. The rest of
// what the play scene draws over the water goes on the same page, so the purrkins, the hanging
// ones, the line, the particles and the things round the bowl only break a batch where their
// shader changes. The water's frames fill a page of their own with what lies under them (the wall
// and the backdrop), drawn first in one call, and the credits' playground.
const std::vector<std::string> kPackFirst = {
    "Sprites/Purrkin/",   "Sprites/HangingPurrkin/", "Sprites/Particles/",
    "Sprites/Detergent/", "Sprites/Line/",           "Sprites/Soap/",
    "Sprites/Towel/",     "Sprites/Washer/",         "Sprites/UI/LoadGauge"};
const std::vector<std::string> kOwnPages = {"Sprites/Washer/Water/", "Sprites/Washer/Wall",
                                            "Sprites/Backdrop/", "Sprites/Playground/"};
constexpr int kPadding = 2;

}  // namespace

namespace detail {

// The pictures to draw and where each goes. Entries are the jobs, then the twins.
struct ArtPlan {
  BoldFont lettering;
  ArtJobs jobs;
  std::vector<size_t> order;    // jobs, biggest first, so no thread is left with a large one last
  std::vector<size_t> twinOf;   // by job: its twin's entry, or 0 for none
  std::vector<int> placed;      // by entry: its sprite, or -1 if the atlas could not place it
  std::vector<size_t> waiting;  // jobs still to draw, in the order they are drawn
  size_t next = 0;              // into `waiting`
};

}  // namespace detail

namespace {

// Every job and its place, on blank pages.
std::unique_ptr<detail::ArtPlan> MakePlan(engine::Atlas& atlas) {
  auto plan = std::make_unique<detail::ArtPlan>();
  detail::ArtJobs& jobs = plan->jobs;
  detail::AddPurrkinArt(jobs);
  detail::AddWasherArt(jobs);
  detail::AddPlayUiArt(jobs);
  detail::AddMenuArt(jobs);
  detail::AddParticleArt(jobs);
  detail::AddPlaygroundArt(jobs);
  detail::AddAssistArt(jobs);

  plan->order.resize(jobs.jobs.size());
  for (size_t i = 0; i < plan->order.size(); ++i) plan->order[i] = i;
  auto area = [&](size_t i) {
    const detail::ArtJob& j = jobs.jobs[i];
    return j.width * j.height * j.density * j.density;
  };
  std::stable_sort(plan->order.begin(), plan->order.end(),
                   [&](size_t a, size_t b) { return area(a) > area(b); });

  std::vector<engine::AtlasSlot> slots;
  for (const detail::ArtJob& job : jobs.jobs) slots.push_back(SlotOf(job));
  plan->twinOf.assign(jobs.jobs.size(), 0);
  for (size_t i = 0; i < jobs.jobs.size(); ++i) {
    if (!HasGlowTwin(jobs.jobs[i].path)) continue;
    plan->twinOf[i] = slots.size();
    slots.push_back(TwinSlot(slots[i]));
  }
  atlas =
      engine::LayoutAtlas(slots, {kAtlasPageSize, kPadding}, kPackFirst, kOwnPages, &plan->placed);
  for (const auto& [alias, target] : jobs.aliases) {
    if (!atlas.AddAlias(alias, target)) {
      engine::Log::Error("Sprite alias {0} names no drawn sprite {1}", alias, target);
    }
  }
  return plan;
}

}  // namespace

ArtBook::ArtBook() = default;
ArtBook::~ArtBook() = default;
ArtBook::ArtBook(ArtBook&&) noexcept = default;
ArtBook& ArtBook::operator=(ArtBook&&) noexcept = default;

void ArtBook::Put(size_t entry, const engine::Image& picture, const PageEditor& edit) {
  const int index = _plan->placed[entry];
  if (index < 0) return;
  const engine::Sprite& sprite = _atlas.sprites[static_cast<size_t>(index)];
  const engine::PageRows where = engine::RowsOf(sprite, kPadding);
  if (engine::Image* page = edit(sprite.page, where.first, where.count))
    engine::PlaceOnPage(*page, sprite, picture, kPadding);
}

bool ArtBook::Pending() const {
  return _plan && _plan->next < _plan->waiting.size();
}

bool ArtBook::DrawNext(const PageEditor& edit) {
  if (!Pending()) return false;
  const size_t i = _plan->waiting[_plan->next++];
  engine::Image picture = Draw(_plan->jobs.jobs[i]);
  Put(i, picture, edit);
  if (_plan->twinOf[i]) Put(_plan->twinOf[i], GlowTwin(picture), edit);
  // The jobs hold what their drawings need (the lettering's face among it): let it go with the
  // last.
  if (!Pending()) _plan.reset();
  return true;
}

ArtBook::PageEditor ArtBook::OwnPages() {
  return [this](int page, int, int) {
    return page < static_cast<int>(_atlas.pages.size()) ? &_atlas.pages[static_cast<size_t>(page)]
                                                        : nullptr;
  };
}

bool ArtBook::DrawNext() {
  return DrawNext(OwnPages());
}

ArtBook BuildArt(const ArtOptions& options) {
  ArtBook book;
  book._plan = MakePlan(book._atlas);
  detail::ArtPlan& plan = *book._plan;
  // A washer purrkin's part gets its outlined twin from the thread that drew it.
  std::vector<engine::Image> pictures(plan.placed.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t k = next++; k < plan.order.size(); k = next++) {
      size_t i = plan.order[k];
      pictures[i] = Draw(plan.jobs.jobs[i]);
      if (plan.twinOf[i]) pictures[plan.twinOf[i]] = GlowTwin(pictures[i]);
    }
  };
  int threads = options.threads > 0 ? options.threads : static_cast<int>(engine::WorkerThreads(8));
  if (!engine::kThreadsAvailable) threads = 1;
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  const ArtBook::PageEditor ownPages = book.OwnPages();
  for (size_t entry = 0; entry < pictures.size(); ++entry)
    book.Put(entry, pictures[entry], ownPages);
  book._plan.reset();
  return book;
}

ArtBook BuildArtFirst(const std::vector<std::string>& first) {
  ArtBook book;
  book._plan = MakePlan(book._atlas);
  detail::ArtPlan& plan = *book._plan;
  // A name may be an alias: the picture drawn is its target's.
  std::vector<std::string> wanted = first;
  for (std::string& name : wanted)
    for (const auto& [alias, target] : plan.jobs.aliases)
      if (name == alias) name = target;
  std::vector<size_t> now, later;
  for (size_t i : plan.order) {
    const std::string& path = plan.jobs.jobs[i].path;
    (std::find(wanted.begin(), wanted.end(), path) != wanted.end() ? now : later).push_back(i);
  }
  for (size_t n = 0; n < wanted.size(); ++n) {
    bool drawn = std::any_of(now.begin(), now.end(),
                             [&](size_t i) { return plan.jobs.jobs[i].path == wanted[n]; });
    if (!drawn) engine::Log::Error("No picture {0} to draw first", first[n]);
  }
  plan.waiting = now;
  plan.waiting.insert(plan.waiting.end(), later.begin(), later.end());
  for (size_t i = 0; i < now.size(); ++i) book.DrawNext();
  return book;
}

}  // namespace content
