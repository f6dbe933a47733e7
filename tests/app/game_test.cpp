#include "app/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/art/art_book.h"
#include "content/art/art_paths.h"
#include "content/art/shaders.h"
#include "content/scenes/menu_scenes.h"
#include "content/sound/sound_bank.h"
#include "core/sound_settings.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "gameplay/game_controller.h"
#include "gameplay/purrkin.h"
#include "input/touch_button.h"
#include "menus/playground.h"
#include "platformer/platformer_physics.h"
#include "presentation/dpi_label.h"
#include "presentation/platform_utils.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The page's start: the first frame waits for no sound. Every clip is there but empty and the
// mixer held; from the second frame on one sound is made a frame, and with the last the mixer
// lets go. In a fresh process of its own: the sounds are made once per process.
TEST(GameDeathTest, SoundsAfterTheFirstFrameAreMadeOneAFrameWithTheMixerHeldTillTheLast) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto fail = [](int code) { std::_Exit(code); };
        Game game({.headless = true, .contentAfterFirstFrame = true});
        auto menu = engine::Resources::Load<engine::AudioClip>("Music/Menu");
        if (!menu || menu->Frames() != 0) fail(2);
        if (!engine::AudioSystem::GetMixer().Held()) fail(3);
        game.Boot();
        game.App().RunFrames(1, kFrame);
        if (menu->Frames() != 0) fail(4);
        const size_t sounds = content::SoundPaths().size();
        game.App().RunFrames(static_cast<int>(sounds) - 1, kFrame);
        if (!engine::AudioSystem::GetMixer().Held()) fail(5);
        game.App().RunFrames(1, kFrame);
        if (engine::AudioSystem::GetMixer().Held()) fail(6);
        for (const std::string& path : content::SoundPaths())
          if (engine::Resources::Load<engine::AudioClip>(path)->Frames() == 0) fail(7);
        if (content::SoundsPending()) fail(8);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The page's start draws what the boot and the intro show before its first frame, the rest a few
// milliseconds a frame from the second frame on, and the intro's end waits for whatever is left:
// the menu is built on the very pages of drawing everything at once. In a process of its own:
// the art is registered once per process.
TEST(GameDeathTest, TheFirstFrameHasTheIntrosPicturesAndTheMenuHasThemAll) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto fail = [](int code) { std::_Exit(code); };
        const content::ArtBook whole = content::BuildArt();
        Game game({.headless = true, .contentAfterFirstFrame = true});
        const engine::detail::RenderRegistry& reg = engine::detail::RenderRegistry::Get();
        auto page = [&](int i) -> const engine::Image& {
          return reg.textures[static_cast<size_t>(engine::Renderer::PageTexture(i))].image;
        };
        auto drawn = [&](const std::string& path) {
          const engine::Sprite* s = whole.Find(path);
          const engine::Image& mine = page(s->page);
          const engine::Image& theirs = whole.Pages()[static_cast<size_t>(s->page)];
          for (int y = static_cast<int>(s->pixelRect.y); y < s->pixelRect.Max().y; ++y)
            for (int x = static_cast<int>(s->pixelRect.x); x < s->pixelRect.Max().x; ++x)
              if (!std::equal(mine.Pixel(x, y), mine.Pixel(x, y) + 4, theirs.Pixel(x, y)))
                return false;
          return true;
        };
        auto allDrawn = [&] {
          for (size_t i = 0; i < whole.Pages().size(); ++i)
            if (page(static_cast<int>(i)).rgba != whole.Pages()[i].rgba) return false;
          return true;
        };
        for (const std::string& path : content::IntroPictures())
          if (!drawn(path)) fail(2);
        if (drawn(content::SpritePath::kGameOver)) fail(3);
        for (const engine::Sprite& s : whole.Sprites())
          if (!engine::Resources::Load<engine::Sprite>(s.name)) fail(4);
        game.Boot();
        game.App().RunFrames(1, kFrame);  // the intro is built at this frame's end
        if (game.App().world().SceneName() != "IntroScene" || allDrawn()) fail(5);
        auto pages = [&] {
          std::vector<std::vector<uint8_t>> all;
          for (size_t i = 0; i < whole.Pages().size(); ++i)
            all.push_back(page(static_cast<int>(i)).rgba);
          return all;
        };
        const auto before = pages();
        game.App().RunFrames(1, kFrame);
        if (pages() == before || allDrawn()) fail(6);
        if (!game.App().LoadScene("MenuScene") || !allDrawn()) fail(7);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The pictures drawn before the page's first frame are exactly those the boot and the intro show.
TEST(Game, TheIntrosPicturesAreWhatTheBootAndTheIntroShow) {
  Game game;
  std::set<std::string> shown;
  auto look = [&] {
    engine::World& world = game.App().world();
    for (auto* r : world.FindObjectsOfType<engine::SpriteRenderer>())
      if (r->GetSprite()) shown.insert(r->GetSprite()->name);
    for (auto* image : world.FindObjectsOfType<engine::UiImage>())
      if (image->GetSprite()) shown.insert(image->GetSprite()->name);
  };
  game.Boot();
  look();
  for (int frame = 0; frame < 200; ++frame) {
    game.App().RunFrames(1, kFrame);
    if (game.App().world().SceneName() != "IntroScene") continue;
    look();
  }
  const std::vector<std::string> listed = content::IntroPictures();
  EXPECT_EQ(shown, std::set<std::string>(listed.begin(), listed.end()));
}

// A machine without a sound device: the menu's switches say so and take no click, and the
// stored switches are left as they were.
TEST(Game, WithoutASoundDeviceTheSwitchesShowNone) {
  Game game;
  engine::AudioSystem::Install(std::make_shared<engine::NullAudioDevice>(48000, true));
  ASSERT_TRUE(engine::AudioSystem::OutputMissing());
  ASSERT_TRUE(game.App().LoadScene("MenuScene"));
  game.App().RunFrames(3, kFrame);
  int toggles = 0;
  for (engine::Button* b : game.App().world().FindObjectsOfType<engine::Button>()) {
    const std::string& name = b->gameObject().Name();
    if (name != "SoundToggle" && name != "MusicToggle") continue;
    ++toggles;
    EXPECT_FALSE(b->Interactable()) << name;
    const engine::Text* label = b->gameObject().FindChild("Label")->Get<engine::Text>();
    EXPECT_EQ(label->GetText(), name == "SoundToggle" ? "Sound: none" : "Music: none");
  }
  EXPECT_EQ(toggles, 2);
  EXPECT_TRUE(Vantrel::SoundSettings::SoundOn());
  engine::AudioSystem::Install(std::make_shared<engine::NullAudioDevice>());
  EXPECT_FALSE(engine::AudioSystem::OutputMissing());
}

// The credits playground, loaded and settled, with its purrkin standing on the mat.
class PlaygroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.App().LoadScene("CreditsScene"));
    game.App().RunFrames(30, kFrame);
    auto found = game.App().world().FindObjectsOfType<purrkin::Playground>();
    ASSERT_EQ(found.size(), 1u);
    playground = found[0];
    ASSERT_TRUE(playground->Purrkin && playground->Look);
  }
  void TearDown() override {
    for (engine::Key k : {engine::Key::Right, engine::Key::Space})
      engine::Input::QueueKey(k, false);
    game.App().RunFrames(1, kFrame);
  }
  float Y() const { return playground->Purrkin->transform().Position().y; }
  // The purrkin's highest point above where it stood, pressing Space for `held` frames and,
  // when `second` is not 0, again from that frame after the first press, for 30 frames.
  float JumpHeight(int held, int second = 0) {
    const float ground = Y();
    float top = ground;
    for (int f = 0; f < 150; ++f) {
      if (f == 0 || (second && f == second)) engine::Input::QueueKey(engine::Key::Space, true);
      if (f == held || (second && f == second + 30))
        engine::Input::QueueKey(engine::Key::Space, false);
      game.App().RunFrames(1, kFrame);
      top = std::max(top, Y());
    }
    return top - ground;
  }

  Game game;
  purrkin::Playground* playground = nullptr;
};

// Walking drawn frame by frame: every frame shows the purrkin a little further on, evenly,
// though it moves in 0.02 s steps and one frame in six has none.
TEST_F(PlaygroundTest, TheWalkIsDrawnMovingInEveryFrame) {
  engine::Input::QueueKey(engine::Key::Right, true);
  game.App().RunFrames(6, kFrame);
  float last = playground->Look->transform().Position().x;
  float slowest = 1e9f, fastest = 0;
  for (int f = 0; f < 36; ++f) {
    game.App().RunFrames(1, kFrame);
    const float x = playground->Look->transform().Position().x;
    slowest = std::min(slowest, x - last);
    fastest = std::max(fastest, x - last);
    last = x;
  }
  // 170 units a second: 2.83 a frame.
  EXPECT_GT(slowest, 2.3f);
  EXPECT_LT(fastest, 3.4f);
  // The drawing stays with the purrkin: never more than one step's walk behind.
  EXPECT_NEAR(last, playground->Purrkin->transform().Position().x, 170 * 0.02f + 0.01f);
}

// The feel of the jump: a tap, a held press and a double jump reach their own heights.
TEST_F(PlaygroundTest, JumpsKeepTheirHeights) {
  struct Case {
    const char* name;
    int held, second;
    float height;
  };
  // The double jump as the credits scenario makes it: 12 frames held, one up, 30 held again.
  const Case cases[] = {{"tap", 1, 0, 57}, {"held", 60, 0, 93}, {"double", 12, 13, 161}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(JumpHeight(c.held, c.second), c.height, 2.0f);
    game.App().RunFrames(60, kFrame);
    EXPECT_TRUE(playground->Purrkin->IsGrounded());
  }
}

// The hint names what the player has: keys on a desktop, the round buttons on a touch screen.
TEST_F(PlaygroundTest, TheHintNamesKeysOnlyWhereThereAreKeys) {
  struct Case {
    Vantrel::BuildTarget target;
    bool keys;
  };
  for (const Case& c :
       {Case{Vantrel::BuildTarget::Linux, true}, Case{Vantrel::BuildTarget::Windows, true},
        Case{Vantrel::BuildTarget::Android, false}, Case{Vantrel::BuildTarget::Ios, false},
        Case{Vantrel::BuildTarget::WebGl, false}}) {
    SCOPED_TRACE(static_cast<int>(c.target));
    Vantrel::PlatformUtils::OverrideCurrentTarget(c.target);
    ASSERT_TRUE(game.App().LoadScene("CreditsScene"));
    game.App().RunFrames(2, kFrame);
    engine::Text* hint = nullptr;
    for (engine::Text* t : game.App().world().FindObjectsOfType<engine::Text>())
      if (t->gameObject().Name() == "PlaygroundHint") hint = t;
    ASSERT_NE(hint, nullptr);
    const std::string& text = hint->GetText();
    EXPECT_EQ(text.find("Space") != std::string::npos, c.keys) << text;
    EXPECT_EQ(text.find("A D") != std::string::npos, c.keys) << text;
  }
  Vantrel::PlatformUtils::OverrideCurrentTarget(std::nullopt);
}

// A finger on a touch button sees it change while it holds it, and back when it lets go.
TEST_F(PlaygroundTest, TouchButtonsAreTintedWhileHeld) {
  ASSERT_EQ(playground->Buttons.size(), 3u);
  for (const purrkin::Playground::HeldButton& b : playground->Buttons) {
    SCOPED_TRACE(b.image->gameObject().Name());
    EXPECT_EQ(b.image->GetColor(), engine::Color::Hex(0xffffff));
    b.button->OnPointerDown({});
    game.App().RunFrames(1, kFrame);
    EXPECT_EQ(b.image->GetColor(), purrkin::Playground::kHeldTint);
    b.button->OnPointerUp({});
    game.App().RunFrames(1, kFrame);
    EXPECT_EQ(b.image->GetColor(), engine::Color::Hex(0xffffff));
  }
}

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
  gc->Waves().SpawnPurrkin(2);
  purrkin::Purrkin* p = gc->Load().Purrkins().back();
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
  for (int i = 0; i < 12; ++i) gc->Waves().SpawnPurrkin(i % 2 == 0 ? 2.0f : 1.0f);
  game.App().RunFrames(static_cast<int>(content::kPurrkinFreshSeconds * 60) + 6, kFrame);
  for (size_t i = 0; i < 4; ++i)
    gc->Load().Purrkins()[i]->DistanceTravelled = 3 * gc->PurrkinCleanDistance;
  gc->Waves().SpawnPurrkin(2);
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
