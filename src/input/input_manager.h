#pragma once
// Player input read by control name ("up", "left", "right") instead of by device. Any number of
// buttons (keys, on-screen touch buttons) can be bound to one name; the name is held, pressed or
// released when any of its buttons is. The answers are right both in the per-frame phase and in
// the physics step: the buttons ask the UpdateTracker which phase is asking.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/component.h"

namespace Vantrel {

// What every kind of button answers. Pressed and Released mean "in this frame" when asked per
// frame and "since the previous physics step" when asked in a physics step.
class IButton {
 public:
  virtual ~IButton() = default;
  virtual void DoUpdate() = 0;
  virtual void DoFixedUpdate() = 0;
  virtual bool Check() = 0;
  virtual bool Pressed() = 0;
  virtual bool Released() = 0;
};

class ButtonGroup {
 public:
  virtual ~ButtonGroup() = default;

  // False when the button is already in the group.
  bool Add(IButton* button);
  // False when the button is not in the group.
  bool Remove(IButton* button);
  void UpdateAll();
  void FixedUpdateAll();
  bool Check() const;
  bool Pressed() const;
  bool Released() const;
  size_t Count() const { return _buttons.size(); }

 private:
  std::unordered_set<IButton*> _buttons;
};

// The group every unbound name answers with: always empty, shared.
class EmptyButtonGroup : public ButtonGroup {
 public:
  static EmptyButtonGroup& Get() { return _instance; }

 private:
  static EmptyButtonGroup _instance;
};

class InputManager : public engine::Component {
 public:
  static constexpr const char* kSettingsKey = "Vantrel.InputManager";
  // After the UpdateTracker, before anything that reads controls.
  static constexpr int kExecutionOrder = -900000;

  static void AddBinding(const std::string& control, IButton* button);
  // Like AddBinding, makes an empty group for a name it has not seen.
  static void RemoveBinding(const std::string& control, IButton* button);
  static bool Check(const std::string& control);
  static bool Pressed(const std::string& control);
  static bool Released(const std::string& control);
  // No stored format exists yet: these keep only a placeholder.
  static std::string Serialize();
  static void SaveToSettings();
  static bool LoadFromSettings();

  // Whether the singleton has been made (asking does not make it).
  static bool Exists();
  // Whether a group, even an empty one, is stored under the name.
  static bool HasGroup(const std::string& control);

  int ExecutionOrder() const override { return kExecutionOrder; }

 protected:
  void ConstructInputManager();
  void OnCreate() override { ConstructInputManager(); }
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  static InputManager& _instance();
  ButtonGroup& GetButtonGroup(const std::string& control, bool addIfNeeded = false);

  std::unordered_map<std::string, ButtonGroup> _inputMapping;
};

}  // namespace Vantrel
