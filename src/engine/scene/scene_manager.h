#pragma once
// Scenes are builders registered by name. The first registered scene (or the one named with
// SetFirstScene) is the first scene of the build. Loading by name happens at the end of the
// frame; an unknown name logs an error and the current scene stays.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  static const Builder* Find(const std::string& name);
  static void SetFirstScene(const std::string& name);
  static const std::string& FirstScene();
  static std::vector<std::string> Names();

  // Asks the current World to load the scene at the end of this frame.
  static void LoadScene(const std::string& name);
  static const std::string& ActiveSceneName();
};

}  // namespace engine
