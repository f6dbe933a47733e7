#pragma once
// All of the game's pictures, drawn with cairo when the program starts and packed into an atlas.
// Built once by the app before the first scene; scenes look sprites up by the paths in
// art_paths.h.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/atlas.h"

namespace content {

// Every page is this many pixels square (shaders that sample neighbouring texels rely on it).
inline constexpr int kAtlasPageSize = 2048;

struct ArtOptions {
  int threads = 0;  // 0: one per core, up to 8
};

class ArtBook {
 public:
  // The sprite at `path`, or null (and an error in the log) if there is none.
  const engine::Sprite* Find(const std::string& path) const;
  const std::vector<engine::Image>& Pages() const { return _atlas.pages; }
  // Hands the pages over (to the renderer), leaving none here.
  std::vector<engine::Image> TakePages() { return std::move(_atlas.pages); }
  const std::vector<engine::Sprite>& Sprites() const { return _atlas.sprites; }
  const engine::Atlas& GetAtlas() const { return _atlas; }

 private:
  friend ArtBook BuildArt(const ArtOptions& options);
  engine::Atlas _atlas;
};

ArtBook BuildArt(const ArtOptions& options = {});

// Writes every atlas page ("page0.png", ...) and every sprite (at its path, "Sprites/....png")
// under `dir` as straight-alpha PNGs. False (with an error in the log) if a file cannot be written.
bool ExportArt(const ArtBook& art, const std::filesystem::path& dir);

// A labelled sheet of every sprite, and of the purrkins put together from their layouts, as one
// PNG; for reviewing the art.
bool WriteContactSheet(const ArtBook& art, const std::filesystem::path& file);

}  // namespace content
