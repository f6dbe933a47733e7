/*
 * Keeps one factor callback for the whole process, which each label calls every frame and formats
 * together with the live screen values.
 */
#include "presentation/dpi_label.h"

#include <fmt/format.h>

#include "core/get_required_component.h"
#include "engine/scene/application.h"

namespace Vantrel {

namespace {
// The static inside the function is built on first use, so a source can be installed before a
// label exists.
std::function<float()>& Source() {
  static std::function<float()> source;
  return source;
}
}  // namespace

// Replaces the source for all labels, and an empty function brings back the 1. Whatever the
// function captures by reference must stay alive while it is installed.
void DpiLabel::SetDpiFactorSource(std::function<float()> source) {
  Source() = std::move(source);
}

std::string DpiLabel::Describe(float dpiFactor, int screenWidth, int screenHeight, float dpi) {
  return engine::Log::Format("DPI: {0} from {1} {2} {3}", fmt::format("{:.7g}", dpiFactor),
                             screenWidth, screenHeight, fmt::format("{:.7g}", dpi));
}

void DpiLabel::OnCreate() {
  _text = GetRequiredComponent<engine::Text>(gameObject());
}

void DpiLabel::OnUpdate() {
  if (!_text) return;
  float factor = Source() ? Source()() : 1.0f;
  _text->SetText(
      Describe(factor, engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi()));
}

}  // namespace Vantrel
