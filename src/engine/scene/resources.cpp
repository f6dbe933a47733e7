#include "engine/scene/resources.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::map<std::string, Resources::TemplateBuilder>& Templates() {
  static std::map<std::string, Resources::TemplateBuilder> templates;
  return templates;
}

}  // namespace

Resources::AssetTable& Resources::Assets() {
  static AssetTable assets;
  return assets;
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
  Templates()[path] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& path) {
  return Templates().count(path) > 0;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
  auto it = Templates().find(path);
  if (it == Templates().end()) {
    Log::Error("No template at resource path {0}", path);
    return nullptr;
  }
  World& world = World::Current();
  world.BeginBuild();
  GameObject* root = nullptr;
  // A faulty builder must not leave the world building for ever (nothing made later would get
  // OnCreate); what it made before the fault is created as usual.
  try {
    root = it->second();
    if (root && parent) root->SetParent(parent, false);
  } catch (const std::exception& e) {
    Log::Error("Building template {0} failed: {1}", path, e.what());
    root = nullptr;
  } catch (...) {
    Log::Error("Building template {0} failed", path);
    root = nullptr;
  }
  world.EndBuild();
  return root;
}

}  // namespace engine
