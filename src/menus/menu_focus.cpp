#include "menus/menu_focus.h"

#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"

namespace purrkin {
namespace {

engine::Vector2 CenterOf(const engine::Button& b) {
  const auto* ui = b.gameObject().Get<engine::UiTransform>();
  return ui ? ui->ScreenRect().Center() : engine::Vector2{};
}

// How far off the way a button may lie counts three times its distance along it, so a move
// goes to the button straight ahead before one nearer but off to the side.
constexpr float kSidePenalty = 3;
// The ring stands this many canvas units out from the button on each side.
constexpr float kRingMargin = 14;

}  // namespace

void MenuFocus::AddLayer(engine::GameObject* root) {
  _layers.emplace_back(root);
}

void MenuFocus::LayerClosing(engine::GameObject* root) {
  if (_ring) {
    engine::GameObject& ring = _ring->gameObject();
    for (engine::GameObject* o = ring.Parent(); o; o = o->Parent())
      if (o == root) {
        ring.SetParent(&gameObject(), false);
        ring.SetActive(false);
        break;
      }
  }
  std::erase_if(_layers, [root](const engine::Ref<engine::GameObject>& layer) {
    return !layer || layer.Get() == root;
  });
  _layer = nullptr;
  _focus = nullptr;
}

void MenuFocus::SetRing(engine::UiImage* ring) {
  _ring = ring;
  if (ring) ring->SetBlocksPointer(false);
}

std::string MenuFocus::FocusedName() const {
  return _focus ? _focus->gameObject().Name() : std::string();
}

engine::GameObject* MenuFocus::ShowingLayer() const {
  for (auto it = _layers.rbegin(); it != _layers.rend(); ++it)
    if (*it && (*it)->ActiveInHierarchy()) return it->Get();
  return nullptr;
}

std::vector<engine::Button*> MenuFocus::Buttons() const {
  std::vector<engine::Button*> result;
  engine::GameObject* layer = ShowingLayer();
  if (!layer) return result;
  // A shut button (a locked level) keeps its place: pressing it says why it is shut.
  for (engine::Button* b : layer->GetAllInChildren<engine::Button>())
    if (b->Enabled()) result.push_back(b);
  return result;
}

void MenuFocus::Focus(engine::Button* button) {
  _focus = button;
}

// A new layer, or a focused button that has gone, puts the focus on the first open button.
void MenuFocus::Follow() {
  engine::GameObject* layer = ShowingLayer();
  std::vector<engine::Button*> buttons = Buttons();
  bool gone = !_focus || !_focus->IsActiveAndEnabled();
  if (layer == _layer.Get() && !gone) return;
  _layer = layer;
  engine::Button* first = nullptr;
  for (engine::Button* b : buttons)
    if (b->IsInteractable()) {
      first = b;
      break;
    }
  if (!first && !buttons.empty()) first = buttons.front();
  Focus(first);
}

void MenuFocus::Move(int dx, int dy) {
  Follow();
  if (!_focus) return;
  const engine::Vector2 from = CenterOf(*_focus);
  engine::Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (engine::Button* b : Buttons()) {
    if (b == _focus.Get()) continue;
    engine::Vector2 d = CenterOf(*b) - from;
    float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
    float side = std::fabs(d.x * static_cast<float>(dy)) + std::fabs(d.y * static_cast<float>(dx));
    if (along < 1) continue;
    float score = along + kSidePenalty * side;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) Focus(best);
}

void MenuFocus::Next() {
  Follow();
  std::vector<engine::Button*> buttons = Buttons();
  if (buttons.empty()) return;
  size_t at = 0;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == _focus.Get()) at = i + 1;
  Focus(buttons[at % buttons.size()]);
}

void MenuFocus::Press() {
  Follow();
  if (_focus) _focus->Submit();
}

void MenuFocus::OnUpdate() {
  using engine::Input;
  using engine::Key;
  Follow();
  if (!_focus) return;
  if (Input::GetKeyDown(Key::Tab)) Next();
  if (UseArrowsAndSpace) {
    if (Input::GetKeyDown(Key::Left)) Move(-1, 0);
    if (Input::GetKeyDown(Key::Right)) Move(1, 0);
    if (Input::GetKeyDown(Key::Up)) Move(0, -1);
    if (Input::GetKeyDown(Key::Down)) Move(0, 1);
  }
  if (Input::GetKeyDown(Key::Return) || (UseArrowsAndSpace && Input::GetKeyDown(Key::Space)))
    Press();
}

// After the frame's clicks, which may open or close a layer, the ring goes where the focus is.
void MenuFocus::OnLateUpdate() {
  Follow();
  if (!_ring) return;
  engine::GameObject& ring = _ring->gameObject();
  bool show = _focus && engine::Input::KeyboardInUse();
  if (show && ring.Parent() != &_focus->gameObject()) {
    ring.SetParent(&_focus->gameObject(), false);
    if (auto* ui = ring.Get<engine::UiTransform>()) {
      ui->StretchToParent();
      ui->SetSizeDelta({2 * kRingMargin, 2 * kRingMargin});
    }
  }
  if (ring.ActiveSelf() != show) ring.SetActive(show);
}

}  // namespace purrkin
