#pragma once
// Things the game loads by path: templates (builders that make a scene object), and assets
// (clips, sprites, anything else) registered under a path such as "Sfx/cat3". A folder load
// returns every asset of the type whose path lies under the folder.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

class Resources {
 public:
  // A template builder makes the object (with GameObject::Create) and returns its root.
  using TemplateBuilder = std::function<GameObject*()>;

  static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
  static bool HasTemplate(const std::string& path);
  // Makes a new object from the template; OnCreate runs on its components once it is whole.
  // A missing template logs an error and gives nullptr.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);

  template <typename T>
  static void Add(const std::string& path, std::shared_ptr<T> asset) {
    Assets()[std::type_index(typeid(T))][path] = std::move(asset);
  }
  // The asset at the path, or nullptr.
  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path) {
    auto& table = Assets()[std::type_index(typeid(T))];
    auto it = table.find(path);
    return it == table.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  // Every asset of the type under the folder, in path order.
  template <typename T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> result;
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (auto& [path, asset] : Assets()[std::type_index(typeid(T))])
      if (path.compare(0, prefix.size(), prefix) == 0)
        result.push_back(std::static_pointer_cast<T>(asset));
    return result;
  }
  template <typename T>
  static std::vector<std::string> PathsOf() {
    std::vector<std::string> result;
    for (auto& [path, asset] : Assets()[std::type_index(typeid(T))]) result.push_back(path);
    return result;
  }

 private:
  using AssetTable = std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>>;
  static AssetTable& Assets();
};

}  // namespace engine
