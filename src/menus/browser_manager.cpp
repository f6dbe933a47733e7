/*
 * Hands the given address unchanged to the engine's URL opener; the mouse and keyboard entries act
 * alike.
 */
#include "menus/browser_manager.h"

#include "engine/scene/application.h"

namespace purrkin {

void BrowserManager::OpenNewTabFromMouse(const std::string& url) {
  engine::Application::OpenURL(url);
}

void BrowserManager::OpenNewTabFromKeyboard(const std::string& url) {
  engine::Application::OpenURL(url);
}

}  // namespace purrkin
