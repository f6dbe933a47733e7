/*
 * Builds the screens around play entirely in code, one function for each scene, and registers
 * those functions with the scene manager by name. A builder starts with MenuStage, which makes the
 * camera, backdrop, canvas and music, and then adds its pictures and labels and a controller
 * component. Buttons and the back key reach that controller through an engine::Ref that is tested
 * at call time, so a callback does nothing once its target is gone. AddKeyboard comes after the
 * buttons in the scenes that have them. AddSoundToggles, AddKeyboard and IntroPictures are also
 * offered to callers outside.
 */
#include "content/scenes/menu_scenes.h"

#include <fmt/format.h>

#include <iterator>
#include <string>

#include "content/art/art_paths.h"
#include "content/scenes/playground.h"
#include "content/scenes/scene_kit.h"
#include "core/player_settings.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "gameplay/result_card.h"
#include "gameplay/wave_bests.h"
#include "gameplay/wave_schedules.h"
#include "menus/back_key.h"
#include "menus/browser_manager.h"
#include "menus/credits_controller.h"
#include "menus/gameover_menu.h"
#include "menus/intro_controller.h"
#include "menus/level_button.h"
#include "menus/level_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_controller.h"
#include "menus/menu_focus.h"
#include "menus/mute_key.h"
#include "menus/scrolling_intro.h"
#include "menus/sound_toggle.h"
#include "music/music_player.h"
#include "presentation/platform_dependent.h"
#include "presentation/sine_mover.h"
#include "presentation/tween_fader.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace kit;

constexpr Color kSky = Color::Hex(0x9fd8ef);
constexpr const char* kMenuTune = "Music/Menu";
// The boot's greeting, played once while the intro shows; the transition to the menu fades it.
constexpr const char* kIntroJingle = "Music/Intro";
constexpr const char* kGameoverTune = "Music/Gameover";
// These names are also folder names in the sprite paths, so a coat added here needs a Head picture
// under Sprites/HangingPurrkin. Both the parade and IntroPictures pick it up without further
// change.
constexpr const char* kCoats[] = {"Ginger", "GreyTabby", "Tuxedo", "Calico"};

// Camera, backdrop and a canvas: what every menu scene stands on, with its music (none for
// nullptr).
GameObject* MenuStage(const char* music, bool loop = true) {
  MakeCamera(kSky);
  MakeBackdrop();
  GameObject* canvas = MakeCanvas("Canvas");
  if (music) {
    auto* player = canvas->AddComponent<Vantrel::MusicPlayer>();
    player->SetClip(engine::Resources::Load<engine::AudioClip>(music));
    player->SetLooping(loop);
  }
  return canvas;
}

// The index wraps round the coats, so a row may be longer than the list: with four coats, index 5
// gives GreyTabby again.
std::string ParadeHead(int i) {
  return std::string("Sprites/HangingPurrkin/") + kCoats[i % std::size(kCoats)] + "/Head";
}

// A row of washed purrkins parading across the screen.
void Parade(float y, float speed) {
  GameObject* parade = GameObject::Create("Parade");
  // Here y is a world height, while the labels and buttons use offsets from the canvas centre. The
  // playground converts by taking (320, 568) from a world point, so a parade at 300 runs at canvas
  // height -268. The row starts at x 900 and its last head stands 7 * 150 = 1050 further right.
  parade->transform().SetPosition(Vector3(900, y, 0));
  parade->AddComponent<purrkin::ScrollingIntro>()->Speed = speed;
  for (int i = 0; i < 8; ++i) {
    GameObject* cat = Child("Purrkin", parade, {i * 150.0f, 0, 0});
    auto* head = cat->AddComponent<engine::SpriteRenderer>();
    head->SetSprite(SpriteAt(ParadeHead(i)));
    head->SetSortingOrder(10);
  }
}

void BuildIntro() {
  GameObject* canvas = MenuStage(kIntroJingle, false);
  // A picture added to the intro has to be added to IntroPictures as well, or a program that draws
  // its art late will not have it ready.
  MakeImage(canvas, "Logo", SpritePath::kLogo, {0, 180}, {600, 260});
  MakeLabel(canvas, "Tagline", "Every cat deserves a bath", 34, {0, 10}, {600, 60});
  Parade(300, 300);
  GameObject::Create("Intro")->AddComponent<purrkin::IntroController>();
}

}  // namespace

std::vector<std::string> IntroPictures() {
  std::vector<std::string> pictures = {SpritePath::kBackdrop, SpritePath::kLogo};
  // One head for each coat is enough although the parade has eight cats, since the later ones
  // repeat the same paths.
  for (int i = 0; i < static_cast<int>(std::size(kCoats)); ++i) pictures.push_back(ParadeHead(i));
  return pictures;
}

void AddSoundToggles(GameObject* parent, float y, float width, float height, int fontSize) {
  // x is the distance of each button's centre from the middle, leaving the gap between them. For a
  // width of 230 it is 125, so the buttons cover -240 to -10 and 10 to 240.
  const float gap = 20, x = (width + gap) / 2;
  for (auto kind : {purrkin::SoundToggle::Kind::Sound, purrkin::SoundToggle::Kind::Music}) {
    const bool sound = kind == purrkin::SoundToggle::Kind::Sound;
    engine::Button* button = MakeButton(parent, sound ? "SoundToggle" : "MusicToggle", " ",
                                        {sound ? -x : x, y}, {width, height}, nullptr);
    auto* toggle = button->gameObject().AddComponent<purrkin::SoundToggle>();
    toggle->kind = kind;
    // The toggle needs the text that belongs to its button, which is found among the direct
    // children by the name "Label". If none has that name, the font size is left alone.
    for (GameObject* child : button->gameObject().Children())
      if (child->Name() == "Label") toggle->Label = child->Get<engine::Text>();
    if (toggle->Label) toggle->Label->SetFontSize(fontSize);
    engine::Ref<purrkin::SoundToggle> ref(toggle);
    button->onClick.AddListener([ref] {
      if (ref) ref->Toggle();
    });
  }
}

purrkin::MenuFocus* AddKeyboard(GameObject* canvas, std::initializer_list<GameObject*> layers) {
  canvas->AddComponent<purrkin::MuteKey>();
  auto* focus = canvas->AddComponent<purrkin::MenuFocus>();
  for (GameObject* layer : layers) focus->AddLayer(layer);
  engine::UiImage* ring = MakeImage(canvas, "FocusRing", SpritePath::kFocusRing, {}, {100, 100});
  // Slicing keeps the border's thickness when the picture is stretched, so one ring can suit
  // buttons of different sizes.
  ring->SetType(engine::ImageType::Sliced);
  ring->gameObject().SetActive(false);
  focus->SetRing(ring);
  return focus;
}

namespace {

// Callers pass the same action as their on-screen way out, such as Quit in the main menu or Exit
// after a lost game, so the key and the button leave by one route.
void AddBackKey(GameObject* canvas, std::function<void()> back) {
  canvas->AddComponent<purrkin::BackKey>()->Back = std::move(back);
}

void BuildMenu() {
  GameObject* canvas = MenuStage(kMenuTune);
  canvas->AddComponent<purrkin::MenuController>();
  auto* menu = canvas->AddComponent<purrkin::MainMenu>();
  engine::UiImage* logo = MakeImage(canvas, "Logo", SpritePath::kLogo, {0, 290}, {600, 260});
  // Read once while the scene is built, so the bob and the pulse keep these values until the scene
  // is built again.
  const bool calm = Vantrel::PlayerSettings::ReducedMotion();
  // The title bobs gently, as if afloat (and stays still for reduced motion).
  auto* bob = logo->gameObject().AddComponent<Vantrel::SineMover>();
  bob->_amount = {0, calm ? 0.0f : 12, 0};
  bob->_period = 3.2f;
  // A soft halo pulses behind Play: the one thing to press.
  engine::UiImage* glow = MakeImage(canvas, "PlayGlow", SpritePath::kPanel, {0, 42}, {356, 140});
  glow->SetType(engine::ImageType::Sliced);
  glow->SetColor(engine::Color::Hex(0xfff7b0));
  auto* pulse = glow->gameObject().AddComponent<Vantrel::TweenFader>();
  // Reduced motion softens the pulse instead of stopping it: the alpha stays between 0.6 and 1,
  // and each fade takes 2.4 s instead of 0.9 s.
  pulse->_minAlpha = calm ? 0.6f : 0.2f;
  pulse->_maxAlpha = 1;
  pulse->_fadeDuration = calm ? 2.4f : 0.9f;
  engine::Ref<purrkin::MainMenu> ref(menu);
  // The numbers given to ButtonClicked have to match what MainMenu expects. They do not follow the
  // order on screen: Settings is 2 although it stands above Credits, which is 1.
  MakeButton(canvas, "PlayButton", "Play", {0, 40}, {320, 110}, [ref] {
    if (ref) ref->ButtonClicked(0);
  });
  MakeButton(canvas, "SettingsButton", "Settings", {0, -76}, {320, 100}, [ref] {
    if (ref) ref->ButtonClicked(2);
  });
  MakeButton(canvas, "CreditsButton", "Credits", {0, -186}, {320, 100}, [ref] {
    if (ref) ref->ButtonClicked(1);
  });
  // Phones and the web do not let an app quit itself; there the button goes.
  engine::Button* quit = MakeButton(canvas, "QuitButton", "Quit", {0, -296}, {320, 100}, [ref] {
    if (ref) ref->Quit();
  });
  quit->gameObject().AddComponent<Vantrel::PlatformDependent>()->activeTargets =
      Vantrel::BuildTarget::Windows | Vantrel::BuildTarget::Osx | Vantrel::BuildTarget::Linux;
  AddSoundToggles(canvas, -404, 230, 84, 30);
  AddBackKey(canvas, [ref] {
    if (ref) ref->Quit();
  });
  AddKeyboard(canvas, {canvas});
  // Low enough to pass under the switches.
  Parade(70, 120);
}

void BuildLevels() {
  GameObject* canvas = MenuStage(kMenuTune);
  canvas->AddComponent<purrkin::MenuController>();
  auto* menu = canvas->AddComponent<purrkin::LevelMenu>();
  engine::Ref<purrkin::LevelMenu> ref(menu);
  MakeLabel(canvas, "Title", "Choose a wave", 52, {0, 440}, {600, 90});
  for (int wave = 0; wave < 10; ++wave) {
    // Three to a row, 170 units apart: wave 4 gets column 1, row 1 and lands at (0, 100). Wave 9
    // would begin a fourth row at the left, so it is centred instead. That special case goes with
    // the literal ten in the loop, and a different count needs both reconsidered.
    int column = wave % 3, row = wave / 3;
    Vector2 at{(column - 1) * 170.0f, 270.0f - row * 170.0f};
    if (wave == 9) at.x = 0;
    // Waves count from 0 in the code and from 1 on screen, so wave 0 is "LevelButton1". The
    // callback takes the number by value because the loop variable moves on.
    engine::Button* button = MakeButton(
        canvas, "LevelButton" + std::to_string(wave + 1), std::to_string(wave + 1), at, {140, 140},
        [ref, wave] {
          if (ref) ref->ButtonClicked(wave);
        },
        SpritePath::kLevelButton);
    auto* gate = button->gameObject().AddComponent<purrkin::LevelButton>();
    gate->Index = wave;
    gate->Padlock =
        MakeImage(&button->gameObject(), "Padlock", SpritePath::kPadlock, {40, -40}, {50, 56});
    // The padlock starts fully transparent, not inactive, so the button looks open until its alpha
    // is raised.
    gate->Padlock->SetAlpha(0);
    gate->LockedSprite = SpriteAt(SpritePath::kLevelButtonLocked);
    engine::Ref<purrkin::LevelButton> gateRef(gate);
    // Refused presses have their own event and go to this button's gate, while accepted ones go to
    // the menu.
    button->onRefused.AddListener([gateRef] {
      if (gateRef) gateRef->Refused();
    });
    // The best clear's stars along the bottom of the button.
    gate->StarSprite = SpriteAt(SpritePath::kStar);
    gate->NoStarSprite = SpriteAt(SpritePath::kStarEmpty);
    for (int i = 0; i < 3; ++i) {
      engine::UiImage* star = MakeImage(&button->gameObject(), "Star" + std::to_string(i + 1),
                                        SpritePath::kStarEmpty, {(i - 1) * 34.0f, -52}, {36, 36});
      // The stars lie within the button's own area, so they must let the pointer through for a
      // press on one to reach the button.
      star->SetBlocksPointer(false);
      gate->Stars.push_back(star);
    }
  }
  engine::Text* notice = MakeLabel(canvas, "LockedNotice", "", 34, {0, -350}, {600, 60}, kInk);
  // Hidden and empty at first; the menu gets the pointer below. It has the space between the tenth
  // button, which ends at -310, and Back, which begins at -420.
  notice->gameObject().SetActive(false);
  menu->Notice = notice;
  MakeButton(canvas, "BackButton", "Back", {0, -470}, {260, 100}, [ref] {
    if (ref) ref->ButtonClicked(purrkin::LevelMenu::kBackIndex);
  });
  AddBackKey(canvas, [ref] {
    if (ref) ref->ButtonClicked(purrkin::LevelMenu::kBackIndex);
  });
  AddKeyboard(canvas, {canvas});
}

void BuildCredits() {
  GameObject* canvas = MenuStage(kMenuTune);
  auto* credits = canvas->AddComponent<purrkin::CreditsController>();
  canvas->AddComponent<purrkin::BrowserManager>();
  // The card sits high, leaving the lower part of the screen to the playground.
  engine::UiImage* panel =
      MakeImage(canvas, "Panel", SpritePath::kCreditsPanel, {0, 270}, {560, 520});
  panel->SetType(engine::ImageType::Sliced);
  MakeLabel(canvas, "Title", "Credits", 56, {0, 470}, {500, 90});
  MakeLabel(canvas, "Makers",
            "Purrkin Wash\n\nMade by the Purrkin Wash team:\ngame design, code, pictures,\n"
            "sounds and music.\n\nEvery picture is drawn and\nevery sound is played by\nthe "
            "game itself.\n\n"
            "Thank you for washing!",
            26, {0, 240}, {480, 400});
  // The mat and its purrkin are world objects, but the touch buttons, hint and prompt go on this
  // canvas at about -332, so Back has to stay below them.
  BuildPlayground(canvas);
  engine::Ref<purrkin::CreditsController> ref(credits);
  MakeButton(canvas, "BackButton", "Back", {0, -420}, {260, 100}, [ref] {
    if (ref) ref->Back();
  });
  AddBackKey(canvas, [ref] {
    if (ref) ref->Back();
  });
  // The arrows and Space walk the playground's purrkin here.
  AddKeyboard(canvas, {canvas})->UseArrowsAndSpace = false;
}

void BuildGameover() {
  GameObject* canvas = MenuStage(kGameoverTune);
  auto* menu = canvas->AddComponent<purrkin::GameoverMenu>();
  MakeImage(canvas, "GameOver", SpritePath::kGameOver, {0, 200}, {560, 400});
  MakeLabel(canvas, "Title", "The washer overflowed!", 44, {0, -60}, {600, 80});
  engine::Ref<purrkin::GameoverMenu> ref(menu);
  MakeButton(canvas, "RetryButton", "Retry", {0, -200}, {320, 110}, [ref] {
    if (ref) ref->Retry();
  });
  MakeButton(canvas, "ExitButton", "Exit", {0, -340}, {320, 110}, [ref] {
    if (ref) ref->Exit();
  });
  AddBackKey(canvas, [ref] {
    if (ref) ref->Exit();
  });
  AddKeyboard(canvas, {canvas});
}

// The player's bests over all ten waves: purrkins, stars and the time of the best clears.
std::string WinTotals() {
  int stars = 0, washed = 0, seconds = 0, cleared = 0;
  for (int wave = 0; wave < purrkin::kWaveCount; ++wave) {
    purrkin::WaveBest best = purrkin::WaveBests::Read(wave);
    // Waves without a clear add nothing, so with no clears at all the text shows zeros.
    if (!best.Cleared()) continue;
    ++cleared;
    stars += best.Stars();
    seconds += best.seconds;
    // Counts the purrkins in the wave's schedule, not a stored score, so changing a schedule
    // changes this total for old clears too.
    washed += static_cast<int>(purrkin::GetLevelPurrkins(wave).size());
  }
  // The star maximum covers all the waves, cleared or not, while the time is the sum over cleared
  // ones. Two clears of 70 s and 80 s with 3 and 2 stars give 5 stars and 150 seconds.
  return fmt::format("{0} purrkins washed in {1} waves\nStars: {2} of {3}, best times in all {4}",
                     washed, cleared, stars, 3 * purrkin::kWaveCount,
                     purrkin::MinutesAndSeconds(static_cast<float>(seconds)));
}

void BuildWin() {
  GameObject* canvas = MenuStage(kMenuTune);
  canvas->AddComponent<purrkin::MenuController>();
  // Used here just for its Back action, which the button and the back key share.
  auto* credits = canvas->AddComponent<purrkin::CreditsController>();
  MakeImage(canvas, "Win", SpritePath::kWin, {0, 220}, {560, 400});
  MakeLabel(canvas, "Title", "Every purrkin is clean!", 46, {0, -40}, {600, 80});
  MakeLabel(canvas, "Thanks", "You washed all ten waves.", 32, {0, -110}, {600, 60});
  // The totals are worked out as the scene is built, so the last wave's result must be stored
  // before this scene loads to be counted.
  MakeLabel(canvas, "Totals", WinTotals(), 28, {0, -195}, {600, 100});
  engine::Ref<purrkin::CreditsController> ref(credits);
  MakeButton(canvas, "BackButton", "Main menu", {0, -330}, {340, 110}, [ref] {
    if (ref) ref->Back();
  });
  AddBackKey(canvas, [ref] {
    if (ref) ref->Back();
  });
  AddKeyboard(canvas, {canvas});
}

}  // namespace

// The names are the keys the scenes are registered under, so renaming one means changing the code
// that loads it.
void RegisterMenuScenes() {
  engine::SceneManager::Register("IntroScene", BuildIntro);
  engine::SceneManager::Register("MenuScene", BuildMenu);
  engine::SceneManager::Register("LevelScene", BuildLevels);
  engine::SceneManager::Register("CreditsScene", BuildCredits);
  engine::SceneManager::Register("GameoverScene", BuildGameover);
  engine::SceneManager::Register("WinScene", BuildWin);
}

}  // namespace content
