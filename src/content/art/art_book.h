#pragma once
// All of the game's pictures, drawn with cairo when the program starts and packed into an atlas.
// Built once by the app before the first scene; scenes look sprites up by the paths in
// art_paths.h. A program with one thread can draw the first scene's pictures before its first
// frame and the rest a few at a time after it: the atlas is laid out from the pictures' sizes,
// so every sprite is there from the start and its pixels arrive when its picture is drawn.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/atlas.h"

namespace content {

namespace detail {
struct ArtPlan;
}  // namespace detail

// Every page is this many pixels square (shaders that sample neighbouring texels rely on it).
inline constexpr int kAtlasPageSize = 2048;

struct ArtOptions {
  int threads = 0;  // 0: one per core, up to 8
};

class ArtBook {
 public:
  ArtBook();
  ~ArtBook();
  ArtBook(ArtBook&&) noexcept;
  ArtBook& operator=(ArtBook&&) noexcept;

  // The sprite at `path`, or null (and an error in the log) if there is none.
  const engine::Sprite* Find(const std::string& path) const;
  const std::vector<engine::Image>& Pages() const { return _atlas.pages; }
  // Hands the pages over (to the renderer), leaving none here.
  std::vector<engine::Image> TakePages() { return std::move(_atlas.pages); }
  const std::vector<engine::Sprite>& Sprites() const { return _atlas.sprites; }
  const engine::Atlas& GetAtlas() const { return _atlas; }

  // Where a picture goes: the picture of atlas page `page` to change rows
  // [firstRow, firstRow + rowCount) of, or null to leave it out.
  using PageEditor = std::function<engine::Image*(int page, int firstRow, int rowCount)>;
  // Pictures still to draw, in a book from BuildArtFirst.
  bool Pending() const;
  // Draws the next picture still to draw and puts it, with its outlined twin, on its page
  // through `edit`. False when none was left.
  bool DrawNext(const PageEditor& edit);
  // The same onto the book's own pages (before TakePages).
  bool DrawNext();

 private:
  friend ArtBook BuildArt(const ArtOptions& options);
  friend ArtBook BuildArtFirst(const std::vector<std::string>& first);
  void Put(size_t entry, const engine::Image& picture, const PageEditor& edit);
  // The book's own pages, while it has them.
  PageEditor OwnPages();
  engine::Atlas _atlas;
  std::unique_ptr<detail::ArtPlan> _plan;  // what is still to draw
};

// Every picture drawn, on `options.threads` threads.
ArtBook BuildArt(const ArtOptions& options = {});
// Every picture laid out, and only those named in `first` (by path or alias) drawn; the rest wait
// for DrawNext, which puts each exactly where BuildArt would.
ArtBook BuildArtFirst(const std::vector<std::string>& first);

// Writes every atlas page ("page0.png", ...) and every sprite (at its path, "Sprites/....png")
// under `dir` as straight-alpha PNGs. False (with an error in the log) if a file cannot be written.
bool ExportArt(const ArtBook& art, const std::filesystem::path& dir);

// A labelled sheet of every sprite, and of the purrkins put together from their layouts, as one
// PNG; for reviewing the art.
bool WriteContactSheet(const ArtBook& art, const std::filesystem::path& file);

}  // namespace content
