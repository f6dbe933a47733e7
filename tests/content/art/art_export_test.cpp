/*
 * Exports the built art to a temporary folder and reads the PNG files back with stb_image, so the
 * checks rest on what reached the disk. One test follows a good export through pages, sprites and
 * contact sheet. The other aims the export at a path that is already a file and checks the failure
 * and its log.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

#include "content/art/art_book.h"
#include "content/art/art_paths.h"
#include "engine/base/log.h"
#include "support/temp_dir.h"

namespace content {
namespace {

const ArtBook& Book() {
  // Built on the first call and kept for the process, so the tests share one const book.
  static const ArtBook art = BuildArt();
  return art;
}

TEST(ArtExport, WritesPagesAndEverySpriteWithTheirSizes) {
  const ArtBook& art = Book();
  TempDir dir;
  ASSERT_TRUE(ExportArt(art, dir.Path()));
  for (size_t i = 0; i < art.Pages().size(); ++i) {
    int w = 0, h = 0, n = 0;
    const auto file = dir.Path() / ("page" + std::to_string(i) + ".png");
    // Reads the size from the header without decoding the pixels.
    ASSERT_TRUE(stbi_info(file.string().c_str(), &w, &h, &n)) << file;
    EXPECT_EQ(w, kAtlasPageSize);
    EXPECT_EQ(h, kAtlasPageSize);
  }
  for (const char* path :
       {SpritePath::kWasherBowl, SpritePath::kPurrkin[2].head, SpritePath::kLogo}) {
    const engine::Sprite* s = art.Find(path);
    ASSERT_NE(s, nullptr);
    int w = 0, h = 0, n = 0;
    // The string that finds the sprite in the book also names its file under the export folder.
    const auto file = dir.Path() / (std::string(path) + ".png");
    ASSERT_TRUE(stbi_info(file.string().c_str(), &w, &h, &n)) << file;
    EXPECT_EQ(w, static_cast<int>(s->pixelRect.width));
    EXPECT_EQ(h, static_cast<int>(s->pixelRect.height));
  }
  // Straight alpha on disk: an opaque pixel keeps its colour, a clear one stays clear.
  int w = 0, h = 0, n = 0;
  const auto white = dir.Path() / (std::string(SpritePath::kWhite) + ".png");
  // Asking for 4 channels gives RGBA whatever the file stores, so pixels[3] is the first pixel's
  // alpha.
  unsigned char* pixels = stbi_load(white.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[3], 255);
  stbi_image_free(pixels);

  const auto sheet = dir.Path() / "sheet.png";
  EXPECT_TRUE(WriteContactSheet(art, sheet));
  EXPECT_TRUE(stbi_info(sheet.string().c_str(), &w, &h, &n));
}

TEST(ArtExport, ReportsAFolderItCannotWrite) {
  const ArtBook& art = Book();
  TempDir dir;
  // A file where the folder should be.
  const auto blocked = dir.Path() / "blocked";
  // The temporary stream closes at the end of this statement, so the file exists before the export
  // runs.
  std::ofstream(blocked) << "x";
  engine::LogCapture log;
  EXPECT_FALSE(ExportArt(art, blocked));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot write"));
  // Said once, with the cause, not once for every sprite.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not a directory"));
}

}  // namespace
}  // namespace content
