#pragma once

#include <string>

#include "engine/scene/component.h"

namespace purrkin {

// Opens web pages from link buttons, in the player's browser.
class BrowserManager : public engine::Component {
 public:
  void OpenNewTabFromMouse(const std::string& url);
  void OpenNewTabFromKeyboard(const std::string& url);
};

}  // namespace purrkin
