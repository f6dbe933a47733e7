#include "engine/render/atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/base/log.h"

namespace engine {

const Sprite* Atlas::Find(const std::string& name) const {
  auto it = _index.find(name);
  return it == _index.end() ? nullptr : &sprites[it->second];
}

bool Atlas::AddAlias(const std::string& alias, const std::string& target) {
  auto it = _index.find(target);
  if (it == _index.end()) return false;
  Sprite copy = sprites[it->second];
  copy.name = alias;
  sprites.push_back(copy);
  _index.emplace(alias, sprites.size() - 1);
  return true;
}

void Atlas::RebuildIndex() {
  _index.clear();
  for (size_t i = 0; i < sprites.size(); ++i) _index.emplace(sprites[i].name, i);
}

namespace {

// Copies `src` into `page` at (x, y) and extrudes its outermost rows and columns `pad` pixels.
void Blit(Image& page, const Image& src, int x, int y, int pad) {
  for (int row = -pad; row < src.height + pad; ++row) {
    int sy = std::clamp(row, 0, src.height - 1);
    uint8_t* out = page.Pixel(x - pad, y + row);
    // Left gutter, the row itself, right gutter.
    for (int i = 0; i < pad; ++i) std::memcpy(out + i * 4, src.Pixel(0, sy), 4);
    std::memcpy(out + pad * 4, src.Pixel(0, sy), static_cast<size_t>(src.width) * 4);
    for (int i = 0; i < pad; ++i) {
      std::memcpy(out + (pad + src.width + i) * 4, src.Pixel(src.width - 1, sy), 4);
    }
  }
}

struct Shelf {
  int y = 0, height = 0, cursor = 0;
};

struct PageState {
  std::vector<Shelf> shelves;
  int usedHeight = 0;
};

}  // namespace

Atlas PackAtlas(std::vector<AtlasEntry> entries, const AtlasOptions& options,
                const std::vector<std::string>& packFirst,
                const std::vector<std::string>& ownPages) {
  Atlas atlas;
  const int pageSize = options.pageSize;
  const int pad = std::max(0, options.padding);

  // The groups asked for first, then tallest first, which keeps shelves well filled; ties broken
  // by width, then name, so the layout is the same on every run.
  // Ranks: the groups in their order, then the pictures kept from the groups' pages, then the
  // rest.
  const size_t ownRank = packFirst.size(), restRank = packFirst.size() + 1;
  auto group = [&](const std::string& name) {
    for (const std::string& prefix : ownPages)
      if (name.rfind(prefix, 0) == 0) return ownRank;
    for (size_t g = 0; g < packFirst.size(); ++g)
      if (name.rfind(packFirst[g], 0) == 0) return g;
    return restRank;
  };
  std::vector<size_t> rank(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) rank[i] = group(entries[i].name);
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (rank[a] != rank[b]) return rank[a] < rank[b];
    const Image& ia = entries[a].image;
    const Image& ib = entries[b].image;
    if (ia.height != ib.height) return ia.height > ib.height;
    if (ia.width != ib.width) return ia.width > ib.width;
    return entries[a].name < entries[b].name;
  });

  std::vector<PageState> states;
  size_t ownFirst = 0;  // the first page the groups do not use
  bool ownStarted = false;
  for (size_t index : order) {
    AtlasEntry& entry = entries[index];
    if (rank[index] == ownRank && !ownStarted) {
      ownStarted = true;
      ownFirst = states.size();
    }
    const size_t firstPage = rank[index] == ownRank ? ownFirst : 0;
    const int w = entry.image.width + 2 * pad;
    const int h = entry.image.height + 2 * pad;
    if (entry.image.width <= 0 || entry.image.height <= 0 || w > pageSize || h > pageSize) {
      Log::Error("Atlas cannot place {0} ({1} x {2} pixels)", entry.name, entry.image.width,
                 entry.image.height);
      atlas.rejected.push_back(entry.name);
      continue;
    }

    // First shelf (on any page) with room, else a new shelf, else a new page.
    int pageIndex = -1, x = 0, y = 0;
    for (size_t p = firstPage; p < states.size() && pageIndex < 0; ++p) {
      PageState& state = states[p];
      for (Shelf& shelf : state.shelves) {
        if (h <= shelf.height && shelf.cursor + w <= pageSize) {
          pageIndex = static_cast<int>(p);
          x = shelf.cursor;
          y = shelf.y;
          shelf.cursor += w;
          break;
        }
      }
      if (pageIndex < 0 && state.usedHeight + h <= pageSize) {
        state.shelves.push_back({state.usedHeight, h, w});
        pageIndex = static_cast<int>(p);
        x = 0;
        y = state.usedHeight;
        state.usedHeight += h;
      }
    }
    if (pageIndex < 0) {
      states.push_back({});
      atlas.pages.emplace_back(pageSize, pageSize);
      PageState& state = states.back();
      state.shelves.push_back({0, h, w});
      state.usedHeight = h;
      pageIndex = static_cast<int>(states.size()) - 1;
      x = 0;
      y = 0;
    }

    Image& page = atlas.pages[pageIndex];
    Blit(page, entry.image, x + pad, y + pad, pad);

    Sprite sprite;
    sprite.name = std::move(entry.name);
    sprite.page = pageIndex;
    sprite.pixelRect =
        Rect{static_cast<float>(x + pad), static_cast<float>(y + pad),
             static_cast<float>(entry.image.width), static_cast<float>(entry.image.height)};
    const float inv = 1.0f / static_cast<float>(pageSize);
    sprite.uvMin = sprite.pixelRect.Min() * inv;
    sprite.uvMax = sprite.pixelRect.Max() * inv;
    sprite.size = entry.size;
    sprite.pivot = entry.pivot;
    sprite.border = entry.border;
    atlas.sprites.push_back(std::move(sprite));
  }
  atlas.RebuildIndex();
  return atlas;
}

}  // namespace engine
