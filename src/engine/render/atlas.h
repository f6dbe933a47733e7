#pragma once
// Packs many small pictures into a few big textures (pages), so that sprites share draw calls.
// Pure CPU: the renderer uploads the pages and looks sprites up by name. The places can also be
// laid out from the pictures' sizes alone and the pictures put in later, one at a time.
//
// Each picture is placed with a gutter of `padding` pixels on every side, filled
// by extruding its edge pixels outwards, so bilinear filtering at a sprite's border never pulls in
// a neighbour's colour.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace engine {

// One picture to pack. `size` is the sprite's size in world units; pivot and border are copied
// into the resulting Sprite unchanged.
struct AtlasEntry {
  std::string name;
  Image image;
  Vector2 size;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
};

// The same without its pixels: a place to keep for a picture of `width` x `height` pixels.
struct AtlasSlot {
  std::string name;
  int width = 0, height = 0;
  Vector2 size;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
};

struct AtlasOptions {
  int pageSize = 2048;  // pages are square, pageSize x pageSize pixels
  int padding = 2;      // extruded gutter around every picture, in pixels
};

class Atlas {
 public:
  std::vector<Image> pages;
  std::vector<Sprite> sprites;
  // Names that could not be placed (larger than a page); logged as errors when packing.
  std::vector<std::string> rejected;

  // The sprite with this name, or null.
  const Sprite* Find(const std::string& name) const;
  // Adds a second name for an existing sprite (the same region); false if `target` is unknown.
  bool AddAlias(const std::string& alias, const std::string& target);

  void RebuildIndex();

 private:
  std::unordered_map<std::string, size_t> _index;
};

// Packs the entries, tallest first, onto shelves across as few pages as needed. Entries keep
// their names; duplicated names are packed once each but only the first is found by Find.
// Names starting with one of `packFirst` go before everything else, group by group: pictures
// drawn together (every part of a figure) then share a page, and so a draw call. Names starting
// with one of `ownPages` come next, on pages begun afresh, never on a page of the groups: what is
// drawn only beside each other (a backdrop and its animation frames) keeps out of the pages the
// groups are drawn from. Everything else fills whatever room is left, from the first page.
Atlas PackAtlas(std::vector<AtlasEntry> entries, const AtlasOptions& options = {},
                const std::vector<std::string>& packFirst = {},
                const std::vector<std::string>& ownPages = {});

// Places the slots exactly as PackAtlas places pictures of their sizes, on blank pages. `placed`,
// if given, gets each slot's index into `sprites`, or -1 for a slot that could not be placed.
Atlas LayoutAtlas(const std::vector<AtlasSlot>& slots, const AtlasOptions& options = {},
                  const std::vector<std::string>& packFirst = {},
                  const std::vector<std::string>& ownPages = {},
                  std::vector<int>* placed = nullptr);

// The rows of its page a sprite's picture and its gutter cover: [first, first + count).
struct PageRows {
  int first = 0, count = 0;
};
PageRows RowsOf(const Sprite& sprite, int padding);

// Copies a picture of the sprite's pixel size into its place on `page`, with the extruded gutter
// round it. Changes RowsOf(sprite, padding) of the page and nothing else.
void PlaceOnPage(Image& page, const Sprite& sprite, const Image& picture, int padding);

}  // namespace engine
