#include "app/game.h"

#include <chrono>
#include <future>
#include <memory>

#include "app/description.h"
#include "app/options.h"
#include "content/art/art_book.h"
#include "content/art/shaders.h"
#include "content/scenes/main_scene.h"
#include "content/scenes/menu_scenes.h"
#include "content/scenes/save_notice.h"
#include "content/scenes/settings_scene.h"
#include "content/sound/register.h"
#include "content/sound/sound_bank.h"
#include "core/boot_scene.h"
#include "core/initialization.h"
#include "core/player_settings.h"
#include "core/sound_settings.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/base/threads.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/resources.h"
#include "engine/ui/pointer_router.h"
#include "gameplay/game_controller.h"
#include "gameplay/wave_schedules.h"
#include "presentation/dpi_label.h"

namespace app {

static_assert(kLastWave + 1 == purrkin::kWaveCount, "--wave and `wave` must reach every wave");

// The null audio device's clock follows the frames; a real device runs on its own. The
// player's switches and volumes, the pause and the minimised window reach the mixer here, once
// a frame, and the text size choice reaches the UI.
class Game::AudioClock final : public engine::EngineSystem {
 public:
  void BeginFrame(float realDt) override {
    // The music steps back under the pause menu.
    purrkin::GameController* director = purrkin::GameController::Instance.Get();
    Vantrel::SoundSettings::SetMusicDucked(director && director->Paused);
    Vantrel::SoundSettings::Apply();
    Vantrel::PlayerSettings::ApplyTextScale();
    engine::AudioSystem::GetMixer().SetSuspended(engine::Application::Minimized());
    engine::AudioSystem::Advance(realDt);
  }
};

namespace {

// The pictures left undrawn by RegisterContent(true); null once all are drawn.
std::unique_ptr<content::ArtBook>& ArtToDraw() {
  static std::unique_ptr<content::ArtBook> book;
  return book;
}

void RegisterArt(bool later) {
  auto art = std::make_unique<content::ArtBook>(
      later ? content::BuildArtFirst(content::IntroPictures()) : content::BuildArt());
  for (const engine::Sprite& sprite : art->Sprites())
    engine::Resources::Add<engine::Sprite>(sprite.name, std::make_shared<engine::Sprite>(sprite));
  engine::Renderer::SetAtlasPages(art->TakePages());
  for (const engine::ShaderDesc& shader : content::ArtShaders())
    engine::Renderer::RegisterShader(shader);
  if (art->Pending()) ArtToDraw() = std::move(art);
}

// Draws the next picture still to draw onto the renderer's page; false when none was left.
bool DrawNextPicture() {
  std::unique_ptr<content::ArtBook>& art = ArtToDraw();
  if (!art) return false;
  art->DrawNext(engine::Renderer::EditAtlasPage);
  if (!art->Pending()) art.reset();
  return true;
}

}  // namespace

// Fills what RegisterContent(true) left, from the second frame on: pictures for a few
// milliseconds a frame, and a sound a frame; with the last sound the mixer lets go and the output
// opens. A scene after the intro is drawn with every picture: they are all drawn once it is built.
class Game::LateContent final : public engine::EngineSystem {
 public:
  explicit LateContent(engine::World& world) : _world(world) {}

  void BeginFrame(float /*realDt*/) override {
    if (!_firstFrameSeen) {
      _firstFrameSeen = true;
      return;
    }
    // Room beside the page's own work in a frame at 60 frames a second.
    constexpr auto kPictureTime = std::chrono::milliseconds(6);
    const auto start = std::chrono::steady_clock::now();
    while (DrawNextPicture() && std::chrono::steady_clock::now() - start < kPictureTime) {
    }
    if (!content::SoundsPending()) return;
    content::MakeNextSound();
    if (content::SoundsPending()) return;
    engine::AudioSystem::Device()->Start();
    engine::AudioSystem::GetMixer().SetHeld(false);
  }

  void SceneLoaded() override {
    const std::string& scene = _world.SceneName();
    if (scene == Vantrel::kBootSceneName || scene == Vantrel::StartController::kFirstSceneName)
      return;
    while (DrawNextPicture()) {
    }
  }

 private:
  engine::World& _world;
  bool _firstFrameSeen = false;
};

void RegisterContent(bool later) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  if (later) {
    content::MakeSoundsLater();
    RegisterArt(true);
  } else {
    // The sounds are synthesised while the art is drawn: neither needs the other, and each is
    // about a quarter of the wait for the first frame.
    // A future, not a bare thread: if drawing the art throws, its destructor still waits.
    // Without threads the sounds are made inline when the art is done.
    auto sounds = std::async(engine::kThreadsAvailable ? std::launch::async : std::launch::deferred,
                             [] { content::SoundBank(); });
    RegisterArt(false);
    sounds.get();
  }
  content::RegisterSoundBank();
  Vantrel::RegisterBootScene();
  content::RegisterMainScene();
  content::RegisterMenuScenes();
  content::RegisterSettingsScene();
  // The label belongs to the library, which cannot see the director; outside play it shows 1.
  Vantrel::DpiLabel::SetDpiFactorSource([] {
    purrkin::GameController* director = purrkin::GameController::Instance.Get();
    return director ? director->DpiFactor : 1.0f;
  });
}

Game::Game(const GameOptions& options) {
  DescribeGame();
  // One output for the whole process: voices keep the device they were made on.
  static bool audioOpened = false;
  if (!audioOpened) {
    audioOpened = true;
    // A page opens its output with the sounds, after the first frame.
    engine::AudioSystem::Install(options.contentAfterFirstFrame && !options.headless
                                     ? engine::OpenAudioDeviceLater(options.verbose)
                                     : engine::OpenAudioDevice(options.headless, options.verbose));
  }
  engine::AudioSystem::GetMixer().SetMuted(options.mute);
  RegisterContent(options.contentAfterFirstFrame);
  _app = std::make_unique<engine::App>();
  engine::World& world = _app->world();
  engine::Physics::Install(world);
  engine::PointerRouter::Install(world);
  _audioClock = std::make_unique<AudioClock>();
  world.AddSystem(_audioClock.get());
  if (content::SoundsPending()) engine::AudioSystem::GetMixer().SetHeld(true);
  if (content::SoundsPending() || ArtToDraw()) {
    _lateContent = std::make_unique<LateContent>(world);
    world.AddSystem(_lateContent.get());
  }
  _saveNotice = std::make_unique<content::SaveNotice>();
  world.AddSystem(_saveNotice.get());
}

Game::~Game() {
  if (_lateContent) _app->world().RemoveSystem(_lateContent.get());
  _app->world().RemoveSystem(_saveNotice.get());
  _app->world().RemoveSystem(_audioClock.get());
  _app.reset();
}

void Game::Boot() {
  _app->Boot();
}

void Game::StartWave(int wave) {
  purrkin::StartAtWave(wave);
}

}  // namespace app
