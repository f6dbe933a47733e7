/*
 * Holds the process-wide textures, atlas pages and shaders, and finds the lists of things the
 * current world draws. One counter stamps each texture or shader as it is added or replaced, and
 * the GL side compares those stamps with its own to see what to upload or build again. Ids are
 * indices into lists that these methods only append to, so they stay good when an entry is
 * replaced. Entry 0 of textures and of shaders is made in the constructor and is the fallback for
 * failed lookups.
 */
#include "engine/render/render_registry.h"

#include <utility>

#include "engine/base/log.h"

namespace engine::detail {
namespace {

// The default sprite shader: texture (premultiplied) times the vertex colour made premultiplied.
const char* kSpriteVertex = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_viewProj;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
  gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
}
)";

// Both factors are premultiplied, so the product is too, as the renderer's blending expects.
const char* kSpriteFragment = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

}  // namespace

// Without a world the shared list is emptied on every call, so whatever was added through the
// previous call is gone.
Drawables& Drawables::Current() {
  if (World::HasCurrent()) return World::Current().Service<Drawables>();
  static Drawables none;
  none = {};
  return none;
}

RenderRegistry& RenderRegistry::Get() {
  static RenderRegistry registry;
  return registry;
}

RenderRegistry::RenderRegistry() {
  Image white(1, 1);
  white.rgba = {255, 255, 255, 255};
  // The counter is raised before use, so the first stamp is 1; 0 is left to mean "not uploaded
  // yet" on the GL side.
  textures.push_back({std::move(white), ++_version, {}});
  shaders.push_back({ShaderDesc{"Sprite", kSpriteVertex, kSpriteFragment, {}}, ++_version, {}});
}

TextureId RenderRegistry::CreateTexture(Image image) {
  textures.push_back({std::move(image), ++_version, {}});
  return static_cast<TextureId>(textures.size() - 1);
}

bool RenderRegistry::UpdateTexture(TextureId id, Image image) {
  if (id <= kWhiteTexture || id >= static_cast<TextureId>(textures.size())) {
    Log::Warning("UpdateTexture: no texture {0}", id);
    return false;
  }
  // Replacing the whole entry also drops its pending row changes, which the full upload covers.
  textures[static_cast<size_t>(id)] = {std::move(image), ++_version, {}};
  return true;
}

Image* RenderRegistry::EditPageRows(int page, int first, int count) {
  if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
  TextureEntry& entry = textures[static_cast<size_t>(pages[static_cast<size_t>(page)])];
  if (first < 0 || count <= 0 || first + count > entry.image.height) return nullptr;
  // The rows are noted before the caller writes them, so the writing must be done before the next
  // sync.
  entry.changedRows.emplace_back(first, count);
  return &entry.image;
}

TextureId RenderRegistry::PageTexture(int page) const {
  if (page < 0 || page >= static_cast<int>(pages.size())) return kWhiteTexture;
  return pages[static_cast<size_t>(page)];
}

int RenderRegistry::RegisterShader(const ShaderDesc& desc) {
  for (size_t i = 0; i < shaders.size(); ++i)
    if (shaders[i].desc.name == desc.name) {
      // The index and the variant rules survive a replacement.
      shaders[i].desc = desc;
      shaders[i].version = ++_version;
      return static_cast<int>(i);
    }
  shaders.push_back({desc, ++_version, {}});
  return static_cast<int>(shaders.size() - 1);
}

bool RenderRegistry::SetVariant(const std::string& shader, const ShaderVariantRule& rule) {
  int i = ShaderIndex(shader);
  // Index 0 also stands for "not found", so the name tells the two apart.
  if (i == 0 && shader != shaders[0].desc.name) return false;
  std::vector<ShaderVariantRule>& rules = shaders[static_cast<size_t>(i)].variants;
  for (ShaderVariantRule& r : rules)
    if (r.when == rule.when && r.below == rule.below) {
      r = rule;
      return true;
    }
  rules.push_back(rule);
  return true;
}

const ShaderEntry& RenderRegistry::EntryFor(int index, const ShaderValues& values) const {
  const ShaderEntry& entry = shaders[static_cast<size_t>(index)];
  for (const ShaderVariantRule& rule : entry.variants) {
    // An unset value reads as the shader's own default for it, as its sprites are drawn.
    float fallback = 0;
    for (const ShaderValueSlot& slot : entry.desc.values)
      if (slot.name == rule.when) fallback = slot.defaultValue[0];
    float v = values.GetFloat(rule.when, fallback);
    // Both tests are strict: with threshold 0.5, a value of exactly 0.5 meets neither kind of
    // rule.
    if (rule.below ? v < rule.threshold : v > rule.threshold)
      return shaders[static_cast<size_t>(ShaderIndex(rule.variant))];
  }
  return entry;
}

int RenderRegistry::ShaderIndex(const std::string& name) const {
  if (name.empty()) return 0;
  for (size_t i = 0; i < shaders.size(); ++i)
    if (shaders[i].desc.name == name) return static_cast<int>(i);
  return 0;
}

}  // namespace engine::detail
