#pragma once
// Whether a UI text's words fit where they are drawn: every glyph inside the text's own
// rectangle, and that rectangle on the screen. For any layout test of text (the lessons at
// every window shape and text size).

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/scene/application.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_transform.h"

// What runs over, in words, or "" when the text fits. `slack` canvas units of antialiasing may
// pass the rectangle's edge.
inline std::string TextOverflow(engine::Text& text, float slack = 0.5f) {
  const engine::UiTransform* ui = text.gameObject().Get<engine::UiTransform>();
  if (!ui) return "no UiTransform";
  const engine::Vector2 size = ui->CanvasRect().Size(), pivot = ui->Pivot();
  const engine::Rect local{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  engine::Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const engine::UiMeshVertex& v : text.Mesh()) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  // fmt rather than a chain of string +, which g++ 12 at -O3 misreads as an overlapping copy.
  auto box = [](engine::Vector2 a, engine::Vector2 b) {
    return fmt::format("({}, {})-({}, {})", a.x, a.y, b.x, b.y);
  };
  if (lo.x < local.x - slack || lo.y < local.y - slack || hi.x > local.x + local.width + slack ||
      hi.y > local.y + local.height + slack)
    return "\"" + text.GetText() + "\" takes " + box(lo, hi) + " in its rectangle " +
           box(local.Min(), local.Max());
  const engine::Rect screen = ui->ScreenRect();
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  if (screen.x < 0 || screen.y < 0 || screen.x + screen.width > w || screen.y + screen.height > h)
    return "\"" + text.GetText() + "\" stands at " + box(screen.Min(), screen.Max()) +
           " pixels, not inside the " + std::to_string(engine::Screen::Width()) + " x " +
           std::to_string(engine::Screen::Height()) + " window";
  return "";
}
