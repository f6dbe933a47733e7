/*
 * Works out places for pictures from their sizes, then copies pixels into those places.
 * LayoutAtlas sorts the slots, sets them on shelves and returns blank pages with sprites that hold
 * pixel and UV rectangles; PlaceOnPage fills one place later. PackAtlas runs both steps, using
 * `placed` to get from an input picture to its sprite. Filling needs the same padding as the
 * layout, because a sprite's rectangle leaves out the gutter. Name lookup goes through stored
 * positions in `sprites`, so direct changes to that list call for RebuildIndex.
 */
#include "engine/render/atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/base/log.h"

namespace engine {

// The pointer leads into `sprites`, so it can dangle once AddAlias or other code grows that
// vector.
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
  // emplace keeps an existing entry: if the alias is already a known name, Find still returns the
  // earlier sprite.
  _index.emplace(alias, sprites.size() - 1);
  return true;
}

void Atlas::RebuildIndex() {
  _index.clear();
  // With duplicate names the first position wins, since emplace ignores a key already present.
  for (size_t i = 0; i < sprites.size(); ++i) _index.emplace(sprites[i].name, i);
}

namespace {

// Copies `src` into `page` at (x, y) and extrudes its outermost rows and columns `pad` pixels.
void Blit(Image& page, const Image& src, int x, int y, int pad) {
  for (int row = -pad; row < src.height + pad; ++row) {
    // Clamping repeats the first and last source rows in the gutters above and below; with the
    // side fills, the corners take the corner pixel. The source must have at least one row and
    // column.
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

// A horizontal strip of a page. Its height is fixed by the picture that opens it, and `cursor` is
// the next free x.
struct Shelf {
  int y = 0, height = 0, cursor = 0;
};

struct PageState {
  std::vector<Shelf> shelves;
  // Where the next shelf would start; shelves stack downwards without gaps.
  int usedHeight = 0;
};

}  // namespace

Atlas LayoutAtlas(const std::vector<AtlasSlot>& slots, const AtlasOptions& options,
                  const std::vector<std::string>& packFirst,
                  const std::vector<std::string>& ownPages, std::vector<int>* placed) {
  Atlas atlas;
  const int pageSize = options.pageSize;
  const int pad = std::max(0, options.padding);
  if (placed) placed->assign(slots.size(), -1);

  // The groups asked for first, then tallest first, which keeps shelves well filled; ties broken
  // by width, then name, so the layout is the same on every run.
  // Ranks: the groups in their order, then the pictures kept from the groups' pages, then the
  // rest.
  const size_t ownRank = packFirst.size(), restRank = packFirst.size() + 1;
  // Tests by prefix. `ownPages` is checked first, so a name matching both lists gets ownRank.
  auto group = [&](const std::string& name) {
    for (const std::string& prefix : ownPages)
      if (name.rfind(prefix, 0) == 0) return ownRank;
    for (size_t g = 0; g < packFirst.size(); ++g)
      if (name.rfind(packFirst[g], 0) == 0) return g;
    return restRank;
  };
  std::vector<size_t> rank(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) rank[i] = group(slots[i].name);
  std::vector<size_t> order(slots.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (rank[a] != rank[b]) return rank[a] < rank[b];
    if (slots[a].height != slots[b].height) return slots[a].height > slots[b].height;
    if (slots[a].width != slots[b].width) return slots[a].width > slots[b].width;
    return slots[a].name < slots[b].name;
  });

  std::vector<PageState> states;
  size_t ownFirst = 0;  // the first page the groups do not use
  bool ownStarted = false;
  for (size_t index : order) {
    const AtlasSlot& slot = slots[index];
    if (rank[index] == ownRank && !ownStarted) {
      ownStarted = true;
      // The sort puts the groups first, so the pages that exist now are theirs. If they filled
      // pages 0 and 1, ownFirst is 2.
      ownFirst = states.size();
    }
    const size_t firstPage = rank[index] == ownRank ? ownFirst : 0;
    // Both gutters count towards the fit: with a 2048 page and padding 2, the largest side is
    // 2044.
    const int w = slot.width + 2 * pad;
    const int h = slot.height + 2 * pad;
    if (slot.width <= 0 || slot.height <= 0 || w > pageSize || h > pageSize) {
      Log::Error("Atlas cannot place {0} ({1} x {2} pixels)", slot.name, slot.width, slot.height);
      atlas.rejected.push_back(slot.name);
      continue;
    }

    // First shelf (on any page) with room, else a new shelf, else a new page.
    int pageIndex = -1, x = 0, y = 0;
    // Pages are tried in turn, so a new shelf on an early page comes before an open shelf on a
    // later one. With page size 256 and padding 2, 100 x 60 pictures take 104 x 64: two sit at x 0
    // and 104, and the third would end at 312, so it opens a shelf at y 64.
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
      // `pages` and `states` grow together, so one index serves both.
      atlas.pages.emplace_back(pageSize, pageSize);
      PageState& state = states.back();
      state.shelves.push_back({0, h, w});
      state.usedHeight = h;
      pageIndex = static_cast<int>(states.size()) - 1;
      x = 0;
      y = 0;
    }

    Sprite sprite;
    sprite.name = slot.name;
    sprite.page = pageIndex;
    // The rectangle covers the picture without its gutter, so UVs never take in the extruded
    // pixels.
    sprite.pixelRect = Rect{static_cast<float>(x + pad), static_cast<float>(y + pad),
                            static_cast<float>(slot.width), static_cast<float>(slot.height)};
    const float inv = 1.0f / static_cast<float>(pageSize);
    sprite.uvMin = sprite.pixelRect.Min() * inv;
    sprite.uvMax = sprite.pixelRect.Max() * inv;
    sprite.size = slot.size;
    sprite.pivot = slot.pivot;
    sprite.border = slot.border;
    // Taken before the push, so the size is the new sprite's index. Sprites follow the sorted
    // order, not the order of `slots`.
    if (placed) (*placed)[index] = static_cast<int>(atlas.sprites.size());
    atlas.sprites.push_back(std::move(sprite));
  }
  atlas.RebuildIndex();
  return atlas;
}

PageRows RowsOf(const Sprite& sprite, int padding) {
  padding = std::max(0, padding);
  // Widens the rectangle by the gutter: y 2, height 60 and padding 2 give first 0, count 64.
  return {static_cast<int>(sprite.pixelRect.y) - padding,
          static_cast<int>(sprite.pixelRect.height) + 2 * padding};
}

void PlaceOnPage(Image& page, const Sprite& sprite, const Image& picture, int padding) {
  // A picture of another size would write over its neighbours, or past the page.
  if (picture.width != static_cast<int>(sprite.pixelRect.width) ||
      picture.height != static_cast<int>(sprite.pixelRect.height)) {
    Log::Error("Atlas place of {0} is {1} x {2} pixels, its picture {3} x {4}", sprite.name,
               sprite.pixelRect.width, sprite.pixelRect.height, picture.width, picture.height);
    return;
  }
  Blit(page, picture, static_cast<int>(sprite.pixelRect.x), static_cast<int>(sprite.pixelRect.y),
       std::max(0, padding));
}

Atlas PackAtlas(std::vector<AtlasEntry> entries, const AtlasOptions& options,
                const std::vector<std::string>& packFirst,
                const std::vector<std::string>& ownPages) {
  std::vector<AtlasSlot> slots;
  slots.reserve(entries.size());
  for (const AtlasEntry& e : entries)
    slots.push_back({e.name, e.image.width, e.image.height, e.size, e.pivot, e.border});
  std::vector<int> placed;
  Atlas atlas = LayoutAtlas(slots, options, packFirst, ownPages, &placed);
  for (size_t i = 0; i < entries.size(); ++i) {
    // Rejected pictures have no sprite or place to fill.
    if (placed[i] < 0) continue;
    const Sprite& sprite = atlas.sprites[static_cast<size_t>(placed[i])];
    PlaceOnPage(atlas.pages[static_cast<size_t>(sprite.page)], sprite, entries[i].image,
                options.padding);
  }
  return atlas;
}

}  // namespace engine
