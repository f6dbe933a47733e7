#pragma once
// The drawing state that lives without a GL context. Each World keeps what it draws (its enabled
// cameras, sprite renderers, emitters and overlays); the textures (CPU copies), atlas pages and
// registered shaders are resources, registered once for the process like every other resource.
// Components and game code write here in every run; the GL renderer, when one is installed,
// reads it each frame and uploads what changed. Internal to the render module.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/shader_desc.h"
#include "engine/render/shader_values.h"
#include "engine/scene/world.h"

namespace engine {

class Camera;
class SpriteRenderer;
class ParticleSystem;

namespace detail {

struct TextureEntry {
  Image image;
  uint64_t version = 0;  // grows on every update, so the GL side knows to upload again
  // Rows changed in place since the GL side last looked, [first, first + count) each: it
  // uploads just those (and takes them) while the version stays.
  std::vector<std::pair<int, int>> changedRows;
};

// Sprites whose value `when` is above (or, with `below`, under) `threshold` are drawn by the shader
// named `variant`.
struct ShaderVariantRule {
  std::string when;
  bool below = false;
  float threshold = 0.5f;
  std::string variant;
};

struct ShaderEntry {
  ShaderDesc desc;
  uint64_t version = 0;
  // Tried in order; the first that holds picks the shader, none keeps this one.
  std::vector<ShaderVariantRule> variants;
};

// What one world draws.
class Drawables final : public WorldService {
 public:
  // The current world's (with no world, an empty list that keeps nothing).
  static Drawables& Current();

  // Drawing order ties go to the component made first.
  uint64_t NextSequence() { return ++_sequence; }

  std::vector<Camera*> cameras;
  std::vector<SpriteRenderer*> sprites;
  std::vector<ParticleSystem*> emitters;
  std::vector<OverlayDrawer*> overlays;

 private:
  uint64_t _sequence = 0;
};

class RenderRegistry {
 public:
  static RenderRegistry& Get();

  // Index = TextureId; entry 0 is the white texture.
  std::vector<TextureEntry> textures;
  std::vector<TextureId> pages;      // atlas page -> texture
  std::vector<ShaderEntry> shaders;  // entry 0 is the default sprite shader

  // By value: an atlas page is megabytes, and its owner usually hands it over.
  TextureId CreateTexture(Image image);
  bool UpdateTexture(TextureId id, Image image);
  // The picture of an atlas page to change rows [first, first + count) of in place; null for a
  // page never given or rows outside it.
  Image* EditPageRows(int page, int first, int count);
  // The texture of an atlas page; the white texture for a page that was never given.
  TextureId PageTexture(int page) const;
  // Registers or replaces a shader by name; returns its index.
  int RegisterShader(const ShaderDesc& desc);
  // The index of the shader by name; 0 (the default) for "" or an unknown name.
  int ShaderIndex(const std::string& name) const;
  // Adds a rule to the shader's list, or replaces the rule on the same value and side.
  bool SetVariant(const std::string& shader, const ShaderVariantRule& rule);
  // The entry that draws a sprite of shader `index` with these values: the first variant whose
  // rule holds (an unset value reads as the shader's default for it), else the shader itself.
  const ShaderEntry& EntryFor(int index, const ShaderValues& values) const;

 private:
  RenderRegistry();
  uint64_t _version = 0;
};

template <typename T>
void AddUnique(std::vector<T*>& list, T* item) {
  for (T* t : list)
    if (t == item) return;
  list.push_back(item);
}

template <typename T>
void RemoveItem(std::vector<T*>& list, T* item) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == item) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

}  // namespace detail
}  // namespace engine
