#include "app/game.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "gameplay/game_controller.h"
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

}  // namespace
}  // namespace app
