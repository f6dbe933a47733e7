/*
 * Keeps a group of buttons for each control name and answers a question about a name by asking its
 * buttons in turn. The static calls go through the singleton, which also passes the per-frame and
 * physics updates on to the buttons of every group. Binding makes a group when needed, while a
 * query for an unknown name gets the shared empty group.
 */
#include "input/input_manager.h"

#include "core/singleton_behavior.h"
#include "core/update_tracker.h"
#include "engine/base/settings.h"

namespace Vantrel {

EmptyButtonGroup EmptyButtonGroup::_instance;

// The group stores bare pointers and never deletes them, so a button must be removed before it is
// destroyed, or the next update would call a dead object.
bool ButtonGroup::Add(IButton* button) {
  return _buttons.insert(button).second;
}

bool ButtonGroup::Remove(IButton* button) {
  return _buttons.erase(button) > 0;
}

// The set has no fixed order, and a button must not add or remove members of this group during its
// update, as that can invalidate the loop's iterator.
void ButtonGroup::UpdateAll() {
  for (IButton* b : _buttons) b->DoUpdate();
}

void ButtonGroup::FixedUpdateAll() {
  for (IButton* b : _buttons) b->DoFixedUpdate();
}

bool ButtonGroup::Check() const {
  for (IButton* b : _buttons)
    if (b->Check()) return true;
  return false;
}

bool ButtonGroup::Pressed() const {
  for (IButton* b : _buttons)
    if (b->Pressed()) return true;
  return false;
}

bool ButtonGroup::Released() const {
  for (IButton* b : _buttons)
    if (b->Released()) return true;
  return false;
}

InputManager& InputManager::_instance() {
  return *SingletonBehavior<InputManager>::Get();
}

bool InputManager::Exists() {
  return SingletonBehavior<InputManager>::Exists();
}

ButtonGroup& InputManager::GetButtonGroup(const std::string& control, bool addIfNeeded) {
  auto it = _inputMapping.find(control);
  if (it != _inputMapping.end()) return it->second;
  if (addIfNeeded) return _inputMapping[control];
  // A query adds nothing to the map, so asking about a name does not make HasGroup true for it.
  return EmptyButtonGroup::Get();
}

void InputManager::AddBinding(const std::string& control, IButton* button) {
  _instance().GetButtonGroup(control, true).Add(button);
}

void InputManager::RemoveBinding(const std::string& control, IButton* button) {
  _instance().GetButtonGroup(control, true).Remove(button);
}

bool InputManager::Check(const std::string& control) {
  return _instance().GetButtonGroup(control).Check();
}

bool InputManager::Pressed(const std::string& control) {
  return _instance().GetButtonGroup(control).Pressed();
}

bool InputManager::Released(const std::string& control) {
  return _instance().GetButtonGroup(control).Released();
}

bool InputManager::HasGroup(const std::string& control) {
  return _instance()._inputMapping.count(control) > 0;
}

std::string InputManager::Serialize() {
  return "arst";
}

void InputManager::SaveToSettings() {
  engine::Settings::Current().SetString(kSettingsKey, "arst");
}

bool InputManager::LoadFromSettings() {
  return false;
}

// The buttons ask the tracker which phase is running. Made only on the first question, it
// would miss the physics step in which a key first goes down and read that press a step late.
void InputManager::ConstructInputManager() {
  UpdateTracker::CurrentType();
}

void InputManager::OnUpdate() {
  for (auto& [name, group] : _inputMapping) group.UpdateAll();
}

void InputManager::OnFixedUpdate() {
  for (auto& [name, group] : _inputMapping) group.FixedUpdateAll();
}

}  // namespace Vantrel
