/*
 * Keeps one program-wide table of scene builders, the order of their names and the first scene's
 * name; loading and the active scene's name are passed on to the current World.
 */
#include "engine/scene/scene_manager.h"

#include <map>

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct Registry {
  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::string> order;
  std::string first;
};

Registry& TheRegistry() {
  // Built on first use, so Register works even during static initialisation.
  static Registry registry;
  return registry;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
  Registry& r = TheRegistry();
  // Registering a name again replaces its builder but keeps its place in the order.
  if (!r.builders.count(name)) r.order.push_back(name);
  r.builders[name] = std::move(builder);
  if (r.first.empty()) r.first = name;
}

bool SceneManager::Has(const std::string& name) {
  return TheRegistry().builders.count(name) > 0;
}

const SceneManager::Builder* SceneManager::Find(const std::string& name) {
  auto& builders = TheRegistry().builders;
  auto it = builders.find(name);
  // The pointer survives later registrations of other names, since map entries do not move.
  return it == builders.end() ? nullptr : &it->second;
}

void SceneManager::SetFirstScene(const std::string& name) {
  TheRegistry().first = name;
}

const std::string& SceneManager::FirstScene() {
  return TheRegistry().first;
}

std::vector<std::string> SceneManager::Names() {
  return TheRegistry().order;
}

void SceneManager::LoadScene(const std::string& name) {
  World::Current().RequestLoad(name);
}

const std::string& SceneManager::ActiveSceneName() {
  return World::Current().SceneName();
}

}  // namespace engine
