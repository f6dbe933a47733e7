#pragma once
// Shared drawing vocabulary for the art: the palette, the job list, and shape helpers that give
// every picture the same look (flat fill, gentle inner shade, one soft navy outline).

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.h"

namespace content::detail {

// Pixels per world unit for most art: crisp on phones without blowing the atlas budget.
inline constexpr double kDensity = 1.5;

inline constexpr uint32_t kNavy = 0x2a2f5e;  // the one outline colour
inline constexpr double kOutlineWidth = 3.0;

// One picture to draw: `draw` gets a context scaled to world units, y down, origin at the
// picture's top-left, `width` x `height` units large.
struct ArtJob {
  std::string path;
  double width = 0, height = 0;
  double density = kDensity;
  std::function<void(cairo_t*)> draw;
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector4 border;  // nine-slice borders in world units (left, bottom, right, top)
};

struct ArtJobs {
  std::vector<ArtJob> jobs;
  std::vector<std::pair<std::string, std::string>> aliases;  // alias path, drawn path

  ArtJob& Add(std::string path, double width, double height, std::function<void(cairo_t*)> draw,
              double density = kDensity) {
    ArtJob& job = jobs.emplace_back();
    job.path = std::move(path);
    job.width = width;
    job.height = height;
    job.density = density;
    job.draw = std::move(draw);
    return job;
  }
  // The same, with the origin moved to the picture's centre.
  ArtJob& AddCentred(std::string path, double width, double height,
                     std::function<void(cairo_t*)> draw, double density = kDensity) {
    return Add(
        std::move(path), width, height,
        [width, height, draw = std::move(draw)](cairo_t* cr) {
          cairo_translate(cr, width / 2, height / 2);
          draw(cr);
        },
        density);
  }
  void Alias(std::string alias, std::string target) {
    aliases.emplace_back(std::move(alias), std::move(target));
  }
};

void AddPurrkinArt(ArtJobs& jobs);
void AddWasherArt(ArtJobs& jobs);
void AddPlayUiArt(ArtJobs& jobs);
void AddMenuArt(ArtJobs& jobs);
void AddParticleArt(ArtJobs& jobs);
void AddPlaygroundArt(ArtJobs& jobs);
void AddAssistArt(ArtJobs& jobs);

// A purrkin's face (head and eyes) centred on the origin, for menu pictures.
enum class Mood { Happy, Sad, Surprised };
void DrawPurrkinFace(cairo_t* cr, int coat, Mood mood);

// Colours.
void SetHex(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
uint32_t Mix(uint32_t a, uint32_t b, double t);  // t = 0 gives a
uint32_t Darker(uint32_t rgb, double amount);    // towards navy
uint32_t Lighter(uint32_t rgb, double amount);   // towards white

// Paths (they add to the current path).
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A smooth closed curve through the points (Catmull-Rom).
void SmoothClosed(cairo_t* cr, const std::vector<engine::Vector2>& points);
// A wobbly round blob: radius r with bumps, the same for the same seed.
std::vector<engine::Vector2> BlobPoints(double cx, double cy, double rx, double ry, int bumps,
                                        double wobble, unsigned seed);

struct ShapeStyle {
  double shade = 0.22;      // strength of the darker lower half
  double highlight = 0.18;  // strength of the soft light at the upper left
  double outline = kOutlineWidth;
  uint32_t outlineColor = kNavy;
};

// Fills the path made by `path` in `base`, lets `markings` paint inside it (clipped), adds the
// shade and light, and strokes the outline.
void Shape(cairo_t* cr, const std::function<void()>& path, uint32_t base,
           const std::function<void()>& markings = {}, const ShapeStyle& style = {});

// A drop shadow of the path: navy at `alpha`, offset downwards by `dy`.
void DropShadow(cairo_t* cr, const std::function<void()>& path, double dy, double alpha = 0.3);

// A stroke with a navy outline: the path stroked wide in navy, then narrower in `color`.
void OutlinedStroke(cairo_t* cr, const std::function<void()>& path, double width, uint32_t color,
                    double outline = kOutlineWidth);

// A round cartoon hand pointing up with its index finger (fingertip at about (1, -48)), with a
// sleeve cuff in `cuff` at the wrist.
void PointingHand(cairo_t* cr, uint32_t cuff, double outline = 4);

// A four-pointed sparkle star centred at (cx, cy).
void Star(cairo_t* cr, double cx, double cy, double r, double inner);

// DejaVu Sans Bold (fonts-dejavu-core), for the logo and the contact sheet's labels.
inline constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Holds the bold face while lettering is drawn (the art build, the contact sheet); the face
// goes with the last holder, so nothing of it is left when cairo's caches are torn down at exit.
class BoldFont {
 public:
  BoldFont();
  ~BoldFont();
  BoldFont(const BoldFont&) = delete;
  BoldFont& operator=(const BoldFont&) = delete;
};

// The held bold face; with no BoldFont alive, an error and none (cairo's default font).
cairo_font_face_t* BoldFace();

// Adds the path of `text` centred on cx, sitting on `baseline`.
void CenteredText(cairo_t* cr, const char* text, double cx, double baseline, double size);

}  // namespace content::detail
