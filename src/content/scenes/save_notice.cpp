#include "content/scenes/save_notice.h"

#include "content/scenes/scene_kit.h"
#include "engine/base/settings.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace content {

void SaveNotice::BeginFrame(float realDt) {
  // The count starts again with each store, so only a rise means a new failure.
  int failures = engine::Settings::Current().FailedSaves();
  if (failures > _seenFailures) Show();
  _seenFailures = failures;
  if (engine::GameObject* canvas = _canvas.Get()) {
    _left -= realDt;
    if (_left <= 0) {
      engine::GameObject::Destroy(canvas);
      _canvas.Reset();
    }
  }
}

std::string SaveNotice::Text() const {
  return _canvas ? kText : "";
}

void SaveNotice::Show() {
  _left = kSeconds;
  if (_canvas) return;
  // Above every scene's own canvases, and kept across loads so a scene change does not cut it.
  engine::GameObject* canvas = kit::MakeCanvas("SaveNotice", 1000);
  engine::GameObject::KeepAcrossLoads(canvas);
  engine::GameObject* panel = kit::Child("Panel", canvas);
  kit::Place(panel, {0.5f, 1}, {0, -70}, {520, 64});
  auto* image = panel->AddComponent<engine::UiImage>();
  image->SetColor(kit::kInk.WithAlpha(0.85f));
  image->SetBlocksPointer(false);
  kit::MakeLabel(panel, "Text", kText, 30, {0, 0}, {500, 56}, engine::Color::White());
  _canvas = canvas;
}

}  // namespace content
