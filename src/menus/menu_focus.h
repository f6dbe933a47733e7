#pragma once
// The keyboard's way through a menu. Arrows move the focus to the nearest button that way,
// Tab to the next one in order (round the end), Return and Space press the focused one. A menu
// is one of the layers given here: the topmost layer that shows is the one the keys work in (a
// question over the pause menu over play), and whenever it changes the focus goes to its first
// open button. The ring (scene data) marks the focus while the keyboard is in use.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class GameObject;
class UiImage;
}  // namespace engine

namespace purrkin {

class MenuFocus : public engine::Component {
 public:
  // Later layers lie over earlier ones. A layer may come and go while the scene runs (a panel
  // opened over play): before its object is destroyed, LayerClosing takes the ring back.
  void AddLayer(engine::GameObject* root);
  void LayerClosing(engine::GameObject* root);
  // Set by the scene: the ring drawn round the focused button.
  void SetRing(engine::UiImage* ring);
  // Off where the arrows and Space already steer something else (the credits' playground):
  // then only Tab and Return work.
  bool UseArrowsAndSpace = true;

  engine::Button* Focused() const { return _focus.Get(); }
  // The focused button's object name, or "" when no menu shows.
  std::string FocusedName() const;
  // The buttons of the menu that shows now, in order.
  std::vector<engine::Button*> Buttons() const;
  // Moves the focus like the keys do; a direction is (dx, dy) in screen terms, y down.
  void Move(int dx, int dy);
  void Next();
  void Press();

 protected:
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  engine::GameObject* ShowingLayer() const;
  void Follow();
  void Focus(engine::Button* button);

  std::vector<engine::Ref<engine::GameObject>> _layers;
  engine::Ref<engine::GameObject> _layer;
  engine::Ref<engine::Button> _focus;
  engine::Ref<engine::UiImage> _ring;
};

}  // namespace purrkin
