/*
 * Gathers a template's active renderers, leaves out those on the dirt layer, and writes DirtColor
 * into the rest at start.
 */
#include "gameplay/dirt_color_setter.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "gameplay/figure.h"

namespace purrkin {

void DirtColorSetter::OnCreate() {
  _renderers = ActiveRenderers(gameObject());
  // Runs backwards so that an erase does not shift entries still to be checked.
  for (int i = static_cast<int>(_renderers.size()) - 1; i >= 0; --i)
    if (_renderers[i]->gameObject().Layer() == DirtLayer())
      _renderers.erase(_renderers.begin() + i);
}

void DirtColorSetter::OnStart() {
  for (engine::SpriteRenderer* r : _renderers) r->Values().SetColor("_DirtColor", DirtColor);
}

}  // namespace purrkin
