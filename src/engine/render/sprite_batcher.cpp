/*
 * Turns a world's visible sprites and particle systems into textured quads, ordered so that later
 * ones cover earlier ones. CollectWorldDrawables filters and sorts the registered components;
 * AppendWorldDrawables then walks that list in order and adds quads to a DrawList, taking textures
 * and shaders from the shared RenderRegistry. The collected items hold plain pointers to the
 * components, so the list must be used before any of those are destroyed.
 */
#include "engine/render/sprite_batcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace engine::detail {
namespace {

// More tiles than this in one renderer is a scene mistake; the rest are left out.
constexpr int kMaxTiles = 16384;

// Any index outside 0..2 lands on w, so PackValues checks the range before calling.
float& Component(Vector4& v, int i) {
  switch (i) {
    case 0:
      return v.x;
    case 1:
      return v.y;
    case 2:
      return v.z;
    default:
      return v.w;
  }
}

Vector4& Slot(UiVertex& v, int slot) {
  return slot == 0 ? v.value0 : (slot == 1 ? v.value1 : v.value2);
}

// The renderer's named values placed where its shader reads them; defaults for the unset ones.
void PackValues(const ShaderDesc& desc, const ShaderValues& values, UiVertex& v) {
  // Floats write a single component, so up to four of them can share a slot: one at slot 1,
  // component 2 goes to value1.z. A Vector4 overwrites its whole slot.
  for (const ShaderValueSlot& s : desc.values) {
    if (s.slot < 0 || s.slot > 2) continue;
    Vector4& slot = Slot(v, s.slot);
    if (s.type == ShaderValueType::Vector4) {
      slot = values.Has(s.name) ? values.GetVector(s.name)
                                : Vector4{s.defaultValue[0], s.defaultValue[1], s.defaultValue[2],
                                          s.defaultValue[3]};
    } else if (s.component >= 0 && s.component <= 3) {
      Component(slot, s.component) = values.GetFloat(s.name, s.defaultValue[0]);
    }
  }
}

// A null sprite, or one whose uvMin equals uvMax, shows the whole texture.
void SpriteUv(const Sprite* sprite, Vector2& uvMin, Vector2& uvMax) {
  if (sprite && (sprite->uvMin.x != sprite->uvMax.x || sprite->uvMin.y != sprite->uvMax.y)) {
    uvMin = sprite->uvMin;
    uvMax = sprite->uvMax;
  } else {
    uvMin = {0, 0};
    uvMax = {1, 1};
  }
}

// The sprite must not be null; CollectWorldDrawables drops renderers without one.
void AppendSprite(const SpriteRenderer& r, DrawList& list) {
  RenderRegistry& reg = RenderRegistry::Get();
  const Sprite* sprite = r.GetSprite();
  TextureId texture = reg.PageTexture(sprite->page);
  // The renderer's values take part in choosing the entry, so a variant may be picked; packing and
  // batching below both use that entry's description.
  const ShaderDesc& desc = reg.EntryFor(reg.ShaderIndex(r.ShaderName()), r.Values()).desc;
  const Affine2D& m = r.transform().World();
  // Flipping negates local coordinates, which mirrors about the local origin rather than the
  // rectangle's centre.
  float sx = r.FlipX() ? -1.0f : 1.0f, sy = r.FlipY() ? -1.0f : 1.0f;

  UiVertex base;
  base.color = r.GetColor();
  PackValues(desc, r.Values(), base);

  Vector2 uvMin, uvMax;
  SpriteUv(sprite, uvMin, uvMax);
  Rect rect = r.LocalRect();
  if (rect.width == 0 || rect.height == 0) return;

  // One quad of local rectangle [x0, x1] x [y0, y1] showing the region fraction [f0, f1]
  // (fractions measured from the sprite's bottom-left).
  auto quad = [&](float x0, float y0, float x1, float y1, Vector2 f0, Vector2 f1) {
    float u0 = uvMin.x + (uvMax.x - uvMin.x) * f0.x, u1 = uvMin.x + (uvMax.x - uvMin.x) * f1.x;
    // uvMin is the top of the region, so the bottom fraction reads from uvMax.y upwards.
    float vb = uvMax.y + (uvMin.y - uvMax.y) * f0.y, vt = uvMax.y + (uvMin.y - uvMax.y) * f1.y;
    UiVertex c[4] = {base, base, base, base};
    // Corners run top-left, top-right, bottom-right, bottom-left before any flip. The UVs stay
    // with their corners, so a flip mirrors the picture too.
    c[0].position = m.Apply({x0 * sx, y1 * sy});
    c[0].uv = {u0, vt};
    c[1].position = m.Apply({x1 * sx, y1 * sy});
    c[1].uv = {u1, vt};
    c[2].position = m.Apply({x1 * sx, y0 * sy});
    c[2].uv = {u1, vb};
    c[3].position = m.Apply({x0 * sx, y0 * sy});
    c[3].uv = {u0, vb};
    list.AddQuad(texture, desc.name, c);
  };

  Vector2 tile = sprite->size;
  // Without a positive tile size the divisions below would fail, so the sprite is stretched as one
  // quad.
  if (r.Mode() == DrawMode::Simple || tile.x <= 0 || tile.y <= 0) {
    quad(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, {0, 0}, {1, 1});
    return;
  }
  // Tiled: whole sprites from the rectangle's bottom-left corner, the last row and column cut.
  int nx = static_cast<int>(std::ceil(std::fabs(rect.width) / tile.x - 1e-4f));
  // Height 2.5 with tiles 1 high gives 3 rows. The small subtraction keeps a rounding error such
  // as 2.00001 from adding a sliver of a third row.
  int ny = static_cast<int>(std::ceil(std::fabs(rect.height) / tile.y - 1e-4f));
  // Counts across all rows, so at the limit the upper rows are the ones left out.
  int tiles = 0;
  for (int j = 0; j < ny; ++j) {
    float y0 = rect.y + static_cast<float>(j) * tile.y;
    float y1 = std::min(y0 + tile.y, rect.y + rect.height);
    for (int i = 0; i < nx && tiles < kMaxTiles; ++i, ++tiles) {
      float x0 = rect.x + static_cast<float>(i) * tile.x;
      float x1 = std::min(x0 + tile.x, rect.x + rect.width);
      // A tile cut to half its width gets the fraction 0.5 and shows its left half at normal scale
      // instead of being squeezed.
      quad(x0, y0, x1, y1, {0, 0}, {(x1 - x0) / tile.x, (y1 - y0) / tile.y});
    }
  }
}

// Particle positions are used as they are, without the emitter's transform, and no named shader
// values are packed.
void AppendParticles(const ParticleSystem& ps, DrawList& list) {
  RenderRegistry& reg = RenderRegistry::Get();
  const Sprite* sprite = ps.GetSprite();
  TextureId texture = sprite ? reg.PageTexture(sprite->page) : kWhiteTexture;
  const std::string& shader = reg.shaders[0].desc.name;
  Vector2 uvMin, uvMax;
  SpriteUv(sprite, uvMin, uvMax);
  // A particle's size is its width; the height follows the sprite's shape, so a 2 by 1 sprite
  // gives 0.5.
  float aspect = sprite && sprite->size.x > 0 ? sprite->size.y / sprite->size.x : 1.0f;
  const ParticleSystem::Settings& s = ps.Main();
  for (const Particle& p : ps.Particles()) {
    // A particle without a positive lifetime is drawn in its end state.
    float t = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
    // With size 2 and endSizeFactor 0.5, a particle halfway through its life is 1.5 wide.
    float size = p.size * Mathf::LerpUnclamped(1.0f, s.endSizeFactor, t);
    Color color = p.color * Mathf::Lerp(Color::White(), s.endColor, t);
    color.a *= Mathf::LerpUnclamped(1.0f, s.endAlpha, t);
    // Half-extent vectors along the particle's own rotated axes; adding and subtracting them gives
    // the four corners.
    Vector2 ax = Vector2{1, 0}.Rotated(p.rotation) * (size * 0.5f);
    Vector2 ay = Vector2{0, 1}.Rotated(p.rotation) * (size * aspect * 0.5f);
    UiVertex c[4];
    for (UiVertex& v : c) v.color = color;
    c[0].position = p.position - ax + ay;
    c[0].uv = {uvMin.x, uvMin.y};
    c[1].position = p.position + ax + ay;
    c[1].uv = {uvMax.x, uvMin.y};
    c[2].position = p.position + ax - ay;
    c[2].uv = {uvMax.x, uvMax.y};
    c[3].position = p.position - ax - ay;
    c[3].uv = {uvMin.x, uvMax.y};
    list.AddQuad(texture, shader, c);
  }
}

// A NaN depth would break the sort's ordering (every comparison false): it sorts as 0.
float SortDepth(float z) {
  return std::isnan(z) ? 0.0f : z;
}

}  // namespace

std::vector<WorldDrawable> CollectWorldDrawables() {
  std::vector<WorldDrawable> items;
  CollectWorldDrawables(items);
  return items;
}

// Clearing keeps the vector's capacity, so a caller that passes the same one again avoids most
// allocations.
void CollectWorldDrawables(std::vector<WorldDrawable>& items) {
  const Drawables& reg = Drawables::Current();
  items.clear();
  items.reserve(reg.sprites.size() + reg.emitters.size());
  for (const SpriteRenderer* r : reg.sprites)
    if (r->GetSprite() && r->IsActiveAndEnabled())
      items.push_back({r, nullptr, r->SortingOrder(), SortDepth(r->transform().Position().z),
                       r->DrawSequence()});
  for (const ParticleSystem* ps : reg.emitters)
    if (!ps->Particles().empty() && ps->IsActiveAndEnabled())
      items.push_back({nullptr, ps, ps->SortingOrder(), SortDepth(ps->transform().Position().z),
                       ps->DrawSequence()});
  // Lower sorting orders come first, then larger z: at equal order, z 5 is drawn before z 1 and
  // ends up beneath it. std::sort is not stable, so the sequence settles ties and keeps
  // overlapping sprites from swapping between frames.
  std::sort(items.begin(), items.end(), [](const WorldDrawable& a, const WorldDrawable& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });
}

void AppendWorldDrawables(const std::vector<WorldDrawable>& drawables, DrawList& list) {
  for (const WorldDrawable& d : drawables) {
    if (d.sprite)
      AppendSprite(*d.sprite, list);
    else if (d.emitter)
      AppendParticles(*d.emitter, list);
  }
}

}  // namespace engine::detail
