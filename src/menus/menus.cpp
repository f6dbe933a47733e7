/*
 * Holds the behaviour of the menu scenes. A button action shuts the scene's buttons, plays the
 * click and asks for the next scene, while the intro gets there through a timed routine. The main
 * menu and the level select also test and clear their own enabled flag, so a repeated call does
 * nothing. The chosen wave reaches the play scene through GameController::WaveIndex, and level
 * buttons read the stored progress to see whether they are open.
 */
#include "menus/menus.h"

#include "core/audio_manager.h"
#include "core/scene_transitioner.h"
#include "core/screen_fader.h"
#include "engine/base/settings.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "gameplay/game_controller.h"

namespace purrkin {
namespace {

constexpr const char* kClick = "Sfx/wood3";

}  // namespace

void DisableInteractableButtons() {
  // Buttons already made non-interactable, such as those of locked levels, are skipped.
  for (engine::Button* button : engine::World::Current().FindObjectsOfType<engine::Button>())
    if (button->Interactable()) button->SetEnabled(false);
}

void IntroController::OnStart() {
  StartRoutine(DoIntro());
}

engine::Routine IntroController::DoIntro() {
  co_await engine::NextFrame{};
  Vantrel::ScreenFader::FadeIn(1);
  co_await engine::WaitSeconds(1);
  co_await engine::WaitSeconds(1.333f);
  Vantrel::SceneTransitioner::Transition("MenuScene", engine::Color::Black(), 1, true);
}

void ScrollingIntro::OnUpdate() {
  // At speed 300 a frame of 0.02 seconds moves it 6 units; a time scale of 0 stops it.
  transform().Translate({-Speed * engine::Time::DeltaTime(), 0, 0});
}

void MainMenu::ButtonClicked(int index) {
  if (!Enabled() || (index != 0 && index != 1)) return;
  Vantrel::AudioManager::PlaySound(kClick, 1);
  SetEnabled(false);
  DisableInteractableButtons();
  Vantrel::SceneTransitioner::Transition(index == 0 ? "LevelScene" : "CreditsScene", 1, false);
}

void MainMenu::Quit() {
  if (!Enabled()) return;
  Vantrel::AudioManager::PlaySound(kClick, 1);
  SetEnabled(false);
  DisableInteractableButtons();
  engine::Application::Quit();
}

void BackKey::OnUpdate() {
  if (!Back || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
  // Switched off before the call, so another Escape cannot run the step again.
  SetEnabled(false);
  Back();
}

void LevelMenu::ButtonClicked(int index) {
  // kBackIndex itself passes this test and is handled below, before any wave is set.
  if (!Enabled() || index < 0 || index > kBackIndex) return;
  DisableInteractableButtons();
  Vantrel::AudioManager::PlaySound(kClick, 1);
  SetEnabled(false);
  if (index == kBackIndex) {
    Vantrel::SceneTransitioner::Transition("MenuScene", 1, false);
    return;
  }
  GameController::WaveIndex = index;
  Vantrel::SceneTransitioner::Transition("MainScene", 1, true);
}

void LevelButton::OnStart() {
  _unlockedWave = GameController::StoredUnlockedWave();
  // The locked look is applied only below this line; an open button keeps what the scene gave it.
  if (_unlockedWave >= Index) return;
  if (auto* button = gameObject().Get<engine::Button>()) button->SetInteractable(false);
  if (Padlock) Padlock->SetAlpha(1);
  // The picture is swapped only if a locked sprite was given and the object has an image.
  if (LockedSprite)
    if (auto* image = gameObject().Get<engine::UiImage>()) image->SetSprite(LockedSprite);
}

void MenuController::OnStart() {
  engine::Time::SetTimeScale(1);
}

void GameoverMenu::Retry() {
  DisableInteractableButtons();
  Vantrel::AudioManager::PlaySound(kClick, 1);
  // Keeps the wave index as it stands, unlike the level select, which sets it first.
  Vantrel::SceneTransitioner::Transition("MainScene", 1, true);
}

void GameoverMenu::Exit() {
  DisableInteractableButtons();
  Vantrel::AudioManager::PlaySound(kClick, 1);
  Vantrel::SceneTransitioner::Transition("LevelScene", 1, true);
}

void CreditsController::Back() {
  DisableInteractableButtons();
  Vantrel::AudioManager::PlaySound(kClick, 1);
  SetEnabled(false);
  Vantrel::SceneTransitioner::Transition("MenuScene", 1, false);
}

void BrowserManager::OpenNewTabFromMouse(const std::string& url) {
  engine::Application::OpenURL(url);
}

void BrowserManager::OpenNewTabFromKeyboard(const std::string& url) {
  engine::Application::OpenURL(url);
}

void PreloadObjects::OnStart() {
  gameObject().SetActive(false);
}

}  // namespace purrkin
