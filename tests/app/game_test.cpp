#include "app/game.h"

#include <gtest/gtest.h>

#include "content/art/shaders.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "gameplay/game_controller.h"
#include "gameplay/purrkin.h"
#include "presentation/dpi_label.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Game, ADpiLabelInThePlaySceneShowsTheDirectorsFactor) {
  Game game;
  game.StartWave(0);
  game.App().RunFrames(2, kFrame);
  purrkin::GameController* director = purrkin::GameController::Instance.Get();
  ASSERT_NE(director, nullptr);
  director->DpiFactor = 1.5f;
  engine::GameObject* canvas = engine::GameObject::Create("DpiCanvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* label = engine::GameObject::Create("DpiLabel", canvas);
  auto* text = label->AddComponent<engine::Text>();
  label->AddComponent<Vantrel::DpiLabel>();
  game.App().RunFrames(1, kFrame);
  EXPECT_EQ(text->GetText().rfind("DPI: 1.5 from ", 0), 0u) << text->GetText();
}

// The shader the renderer would draw this sprite with in a frame.
std::string DrawnBy(const engine::SpriteRenderer* r) {
  engine::DrawList list;
  engine::detail::AppendWorldDrawables({{r, nullptr, 0, 0, 0}}, list);
  return list.Batches().empty() ? "" : list.Batches()[0].shader;
}

// A purrkin is drawn by one program whatever it shows (dropping in, settled, stinky with its mud,
// clean and glowing), and a glowing one by its parts' outlined twins, which sit where the parts
// did; back in the pool and dropped again it shows its own parts.
TEST(Game, APurrkinIsDrawnByOneProgramAndGlowsWithItsOutlinedParts) {
  Game game;
  game.StartWave(9);
  game.App().RunFrames(2, kFrame);
  purrkin::GameController* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  gc->StopAllRoutines();
  gc->SpawnPurrkin(2);
  purrkin::Purrkin* p = gc->Purrkins.back();
  game.App().RunFrames(1, kFrame);
  ASSERT_FALSE(p->_nonDirtRenderers.empty());
  ASSERT_FALSE(p->_dirtRenderers.empty());
  auto expect = [&](const std::vector<engine::SpriteRenderer*>& renderers, bool glowing) {
    for (const engine::SpriteRenderer* r : renderers) {
      EXPECT_EQ(DrawnBy(r), content::kPurrkinShader) << r->gameObject().Name();
      const std::string& name = r->GetSprite()->name;
      bool twin = name.size() > 4 && name.compare(name.size() - 4, 4, "Glow") == 0;
      EXPECT_EQ(twin, glowing) << name;
    }
  };
  std::vector<engine::Rect> plainRects;
  for (const engine::SpriteRenderer* r : p->_nonDirtRenderers) {
    engine::Rect rect = r->LocalRect();
    plainRects.push_back(rect);
  }
  {
    SCOPED_TRACE("dropping in");
    expect(p->_nonDirtRenderers, false);
    expect(p->_dirtRenderers, false);
  }
  game.App().RunFrames(static_cast<int>(content::kPurrkinFreshSeconds * 60) + 6, kFrame);
  {
    SCOPED_TRACE("settled");
    expect(p->_nonDirtRenderers, false);
    expect(p->_dirtRenderers, false);
  }
  p->DistanceTravelled = 3 * gc->PurrkinCleanDistance;
  game.App().RunFrames(1, kFrame);
  ASSERT_LE(p->Dirt(), 0);
  {
    SCOPED_TRACE("clean");
    expect(p->_nonDirtRenderers, true);
    // The twin is larger by its outline, the part's own picture at the same place inside it.
    for (size_t i = 0; i < p->_nonDirtRenderers.size(); ++i) {
      engine::Rect twin = p->_nonDirtRenderers[i]->LocalRect();
      const engine::Rect& part = plainRects[i];
      EXPECT_LT(twin.x, part.x);
      EXPECT_GT(twin.x + twin.width, part.x + part.width);
      EXPECT_NEAR((twin.x + twin.width) - (part.x + part.width), part.x - twin.x, 0.01f);
      EXPECT_NEAR((twin.y + twin.height) - (part.y + part.height), part.y - twin.y, 0.01f);
    }
  }
  p->Reset();
  p->DistanceTravelled = 0;
  game.App().RunFrames(1, kFrame);
  {
    SCOPED_TRACE("dropped in again");
    expect(p->_nonDirtRenderers, false);
  }
}

// A pile of purrkins in every state at once (stinky with mud, plain, just dropped, clean and
// glowing) is one batch: parts, overlays and twins share the program and the atlas page.
TEST(Game, AMixedPileIsDrawnInOneBatch) {
  Game game;
  game.StartWave(9);
  game.App().RunFrames(2, kFrame);
  purrkin::GameController* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  gc->StopAllRoutines();
  for (int i = 0; i < 12; ++i) gc->SpawnPurrkin(i % 2 == 0 ? 2.0f : 1.0f);
  game.App().RunFrames(static_cast<int>(content::kPurrkinFreshSeconds * 60) + 6, kFrame);
  for (size_t i = 0; i < 4; ++i) gc->Purrkins[i]->DistanceTravelled = 3 * gc->PurrkinCleanDistance;
  gc->SpawnPurrkin(2);
  game.App().RunFrames(2, kFrame);
  engine::DrawList list;
  engine::detail::AppendWorldDrawables(engine::detail::CollectWorldDrawables(), list);
  int purrkinBatches = 0;
  for (const engine::DrawList::Batch& b : list.Batches())
    if (b.shader == content::kPurrkinShader) ++purrkinBatches;
  EXPECT_EQ(purrkinBatches, 1);
}

}  // namespace
}  // namespace app
