/*
 * Steps the game frame by frame, feeds it input and reads it back as JSON, a digest or progress
 * lines. Pointer and key calls only queue input, which a later Frame takes up. The calls that set
 * up a run (seed, setting, boot, wave, scene) are noted in the active journal before they act, so
 * that a replay can make them again. State is built afresh from the live world on each request,
 * with the play scene's part left out when there is no director. The bot and the renderer are
 * systems the driver owns but the world points to, so they are removed from the world before they
 * are destroyed, and the game must outlive the driver.
 */
#include "app/game_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "app/journal_session.h"
#include "content/scenes/save_notice.h"
#include "content/sound/wav.h"
#include "core/audio_manager.h"
#include "core/player_settings.h"
#include "core/screen_fader.h"
#include "core/singleton_behavior.h"
#include "core/sound_settings.h"
#include "engine/app/sdl_platform.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_voice.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/base/stop_signal.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/bowl_shaker.h"
#include "gameplay/colour_assist_marker.h"
#include "gameplay/detergent.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/leave_confirm.h"
#include "gameplay/overcrowding.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/result_card.h"
#include "gameplay/scrubber.h"
#include "gameplay/soap.h"
#include "gameplay/washer.h"
#include "gameplay/wave_bests.h"
#include "gameplay/wave_schedules.h"
#include "menus/level_menu.h"
#include "menus/menu_focus.h"
#include "menus/playground.h"
#include "menus/settings_menu.h"
#include "music/song.h"
#include "platformer/platformer_physics.h"
#include "tutorials/lessons.h"
#include "tutorials/tutorial.h"

namespace app {
namespace {

using engine::Vector2;

// These names become the keys of the dump's `music` object, so renaming one breaks every path that
// reads it. A value outside the cases falls through to "Unknown".
const char* SongName(Vantrel::Song::SongType type) {
  switch (type) {
    case Vantrel::Song::SongType::Base:
      return "Base";
    case Vantrel::Song::SongType::Add:
      return "Add";
    case Vantrel::Song::SongType::FasterBase:
      return "FasterBase";
    case Vantrel::Song::SongType::FasterAdd:
      return "FasterAdd";
  }
  return "Unknown";
}

// Every name in kKeyNames, so that what the parser accepts the driver can press.
const std::map<std::string, engine::Key>& KeyNames() {
  // Built on the first call and shared by Key and KeyState. "return" and "enter" are two names for
  // one key.
  static const std::map<std::string, engine::Key> names = {
      {"escape", engine::Key::Escape},
      {"space", engine::Key::Space},
      {"return", engine::Key::Return},
      {"enter", engine::Key::Return},
      {"left", engine::Key::Left},
      {"right", engine::Key::Right},
      {"up", engine::Key::Up},
      {"down", engine::Key::Down},
      {"f11", engine::Key::F11},
      {"tab", engine::Key::Tab},
      {"backspace", engine::Key::Backspace},
      {"a", engine::Key::A},
      {"d", engine::Key::D},
      {"p", engine::Key::P},
      {"m", engine::Key::M},
  };
  return names;
}

// A body whose centre is this far into the wall is outside the bowl; one that stays outside
// this many frames has left it (the scrubber can press a part deep into the wall for a moment,
// and it springs back).
constexpr float kWallDepth = 30;
// Counted in frames, not seconds: at 60 frames a second it is half a second.
constexpr int kEscapeFrames = 30;

// A lost run is told by the scene it ends in. GameOverOrWon and FinishAutoplay both ask here, so
// that the loop and the summary agree.
bool Overflowed(const std::string& scene) {
  return scene == "GameoverScene";
}

// The sections of the state dump, in the order they are written. Each sets its own top-level
// fields; those of the play scene's director come only while a play scene is loaded.

// Whether a lookup reads the named list or group, or the whole state is wanted.
struct Wanted {
  // A reference, not a copy: the string given to StateOf must live until the dump is built.
  const std::string& only;
  // With `only` set to "line", wanted("line") is true and wanted("purrkins") false; with it empty
  // both are true.
  bool operator()(const char* name) const { return only.empty() || only == name; }
};

void AddClocks(Json& s, engine::World& world) {
  s.Set("scene", engine::SceneManager::ActiveSceneName());
  // Right after `wave` or `scene`, before the next frame's end, the scene named there is not
  // built yet and what the state shows is still the scene before it.
  s.Set("loading", world.PendingLoad());
  // The counter goes in as a double, which holds whole numbers exactly up to 2^53.
  s.Set("frame", static_cast<double>(engine::Time::FrameCount()));
  s.Set("time", engine::Time::GameTimeDouble());
  s.Set("unscaledTime", engine::Time::RealTimeDouble());
  s.Set("timeScale", engine::Time::TimeScale());
}

void AddProgress(Json& s, Game& game) {
  s.Set("wave", purrkin::PlaySession::Current().Wave());
  // Read from the stored settings and not from a director, so the menus' dumps have it too; 0 when
  // nothing is stored.
  s.Set("unlockedWave",
        engine::Settings::Current().GetInt(purrkin::WaveDirector::kUnlockedWaveKey, 0));
  s.Set("saveNotice", game.Notice().Text());
  Json bests = Json::MakeArray();
  // One entry for each wave, in order, so that best[3] is always wave index 3.
  for (int wave = 0; wave < purrkin::kWaveCount; ++wave) {
    purrkin::WaveBest stored = purrkin::WaveBests::Read(wave);
    Json best = Json::MakeObject();
    best.Set("peak", stored.peak);
    best.Set("seconds", stored.seconds);
    best.Set("stars", stored.Stars());
    bests.Push(best);
  }
  s.Set("best", bests);
}

// The keyboard focus of the menu that shows, and the level select's word on a locked wave.
void AddMenus(Json& s, engine::World& world) {
  // Both fields are written even where no menu shows, as empty strings, so a path to them still
  // resolves.
  auto* focus = world.FindObjectOfType<purrkin::MenuFocus>();
  s.Set("focus", focus ? focus->FocusedName() : std::string());
  if (auto* levels = purrkin::LevelMenu::Instance.Get())
    s.Set("lockedNotice", levels->NoticeText());
  else
    s.Set("lockedNotice", std::string());
}

void AddFader(Json& s) {
  Json fader = Json::MakeObject();
  fader.Set("alpha", Vantrel::ScreenFader::CoverAlpha());
  fader.Set("showing", Vantrel::ScreenFader::Showing());
  s.Set("fader", fader);
}

// Writes the same buttons twice: `buttons` is a list in the order found, `button` an object keyed
// by name, so that a path such as button.Play.x works without knowing an index. Only the second
// carries the place on screen.
void AddButtons(Json& s, engine::World& world, const Wanted& wanted) {
  Json buttons = Json::MakeArray();
  Json byName = Json::MakeObject();
  // One loop fills both views, so asking for either runs it. For any other lookup both stay
  // present but empty.
  if (wanted("buttons") || wanted("button"))
    for (engine::Button* b : world.FindObjectsOfType<engine::Button>(true)) {
      Json entry = Json::MakeObject();
      entry.Set("name", b->gameObject().Name());
      entry.Set("interactable", b->Interactable());
      entry.Set("enabled", b->Enabled());
      Json named = Json::MakeObject();
      named.Set("interactable", b->Interactable());
      named.Set("enabled", b->Enabled());
      // Where it stands on screen (pixels from the top left), for layouts that move it.
      if (const auto* t = b->gameObject().Get<engine::UiTransform>()) {
        Vector2 c = t->ScreenRect().Center();
        named.Set("x", c.x);
        named.Set("y", c.y);
      }
      byName.Set(b->gameObject().Name(), named);
      buttons.Push(entry);
    }
  s.Set("buttons", buttons);
  s.Set("button", byName);
}

// The player's sound and music toggles and what the mixer has put out.
void AddAudio(Json& s) {
  Json audio = Json::MakeObject();
  audio.Set("sound", Vantrel::SoundSettings::SoundOn());
  audio.Set("music", Vantrel::SoundSettings::MusicOn());
  engine::Mixer& mixer = engine::AudioSystem::GetMixer();
  // True for either cause: the run's own mute, or the suspension that the audio clock sets while
  // the window is minimised.
  audio.Set("muted", mixer.Muted() || mixer.Suspended());
  // One reading of the meter, so that the peak, the loudness and the frame counts belong to the
  // same moment.
  engine::MixMeter meter = mixer.Meter();
  audio.Set("peak", meter.peak);
  audio.Set("framesOver", static_cast<double>(meter.framesOver));
  audio.Set("frames", static_cast<double>(meter.frames));
  audio.Set("loudness", meter.loudness);
  audio.Set("effectsGain", mixer.BusGain(engine::Bus::Effects));
  audio.Set("musicGain", mixer.BusGain(engine::Bus::Music));
  s.Set("audio", audio);
}

// The player's stored choices, and what each has set where it acts.
void AddSettings(Json& s) {
  using Vantrel::PlayerSettings;
  Json settings = Json::MakeObject();
  // Kept in whole percent: as a double, 0.3 reads back as the 0.3 a scenario writes.
  auto percent = [](float v) { return static_cast<double>(std::lround(v * 100)) / 100.0; };
  // The volumes are floats: 0.3f widened to a double is about 0.300000012 and would not equal 0.3.
  // Here it becomes 30, then 30 / 100.0, which does.
  settings.Set("musicVolume", percent(Vantrel::SoundSettings::MusicVolume()));
  settings.Set("effectsVolume", percent(Vantrel::SoundSettings::EffectsVolume()));
  settings.Set("reducedMotion", PlayerSettings::ReducedMotion());
  settings.Set("colourAssist", PlayerSettings::ColourAssist());
  settings.Set("largerText", PlayerSettings::LargerText());
  settings.Set("leftHanded", PlayerSettings::LeftHanded());
  settings.Set("keepJournals", PlayerSettings::KeepJournals());
  settings.Set("fullscreen", PlayerSettings::Fullscreen());
  s.Set("settings", settings);
  Json ui = Json::MakeObject();
  // This is the scale the text uses, while largerText above is the stored choice. The audio
  // clock's system carries the one to the other once a frame, so a change can show here a frame
  // later.
  ui.Set("textScale", engine::Text::SizeScale());
  s.Set("ui", ui);
  Json window = Json::MakeObject();
  window.Set("fullscreen", engine::Application::FullScreen());
  s.Set("window", window);
  s.Set("practice", purrkin::PlaySession::Current().Practice());
}

void AddQuit(Json& s) {
  s.Set("quit", engine::Application::QuitRequested());
}

// Leaves all three fields out while there is no sound manager, so a lookup of them fails then
// instead of reading as silence.
void AddSoundManager(Json& s) {
  // Read without creating the sound manager: a dump must not change what it looks at.
  if (!Vantrel::SingletonBehavior<Vantrel::AudioManager>::Exists()) return;
  engine::AudioVoice* music = Vantrel::AudioManager::MusicSource();
  engine::AudioClipPtr clip = music ? music->Clip() : nullptr;
  s.Set("musicClip", clip ? clip->name : std::string());
  s.Set("musicPlaying", music && music->IsPlaying());
  // The volume of the music voice itself. The player's own choice is settings.musicVolume.
  s.Set("musicVolume", music ? music->Volume() : 0.0f);
}

// The credits playground, when it is loaded.
// Outside the play scene no lesson shows and every flag reads true: nothing is held.
void AddTutorials(Json& s) {
  Json tutorials = Json::MakeObject();
  tutorials.Set("showing", purrkin::Tutorial::ShowingName());
  Json done = Json::MakeObject();
  // Goes by the table of lesson flags, so a lesson added there appears here under its name with no
  // change to this function.
  for (const purrkin::LessonFlag& flag : purrkin::LessonFlags())
    done.Set(flag.name, purrkin::PlaySession::Current().LessonDone(flag.lesson));
  tutorials.Set("done", done);
  s.Set("tutorials", tutorials);
}

void AddPlayground(Json& s, engine::World& world) {
  for (purrkin::Playground* p : world.FindObjectsOfType<purrkin::Playground>()) {
    // A playground whose purrkin is not set writes nothing, so `playground` is missing from the
    // state and not filled with zeros.
    if (!p->Purrkin) continue;
    Json playground = Json::MakeObject();
    engine::Vector3 at = p->Purrkin->transform().Position();
    playground.Set("x", at.x);
    playground.Set("y", at.y);
    playground.Set("grounded", p->Purrkin->IsGrounded());
    Json box = Json::MakeObject();
    // Without a box the object is still written, only with no `x` in it.
    if (p->Box) box.Set("x", p->Box->transform().Position().x);
    playground.Set("box", box);
    s.Set("playground", playground);
  }
}

void AddDirector(Json& s, purrkin::GameController& game) {
  s.Set("lose", game.LOSE);
  s.Set("loseWarning", game.LoseWarning());
  s.Set("paused", game.Paused);
  Json current = Json::MakeObject();
  // A director without a scrubber reads as 0, so the field is there throughout the play scene.
  current.Set("signed", game.Scrubber ? game.Scrubber->CurrentCurrent : 0.0f);
  current.Set("effective", game.EffectiveCurrent());
  s.Set("current", current);
  s.Set("dpiFactor", game.DpiFactor);
  s.Set("cleanDistance", game.PurrkinCleanDistance);
  s.Set("pool", game.Load().PoolSize());
  s.Set("activeCount", game.Load().ActivePurrkinCount());
}

// The bowl check's counts, while the driver watches the bowl.
void AddBowl(Json& s, int outside, int64_t left, int64_t checked, float sway, float swayPeak,
             float shakePeak) {
  Json bowl = Json::MakeObject();
  // `outside` is the count at the last frame alone; `left` and `checkedFrames` are running totals,
  // and the two peaks are the largest values so far.
  bowl.Set("outside", outside);
  bowl.Set("left", static_cast<double>(left));
  bowl.Set("checkedFrames", static_cast<double>(checked));
  bowl.Set("sway", sway);
  bowl.Set("swayPeak", swayPeak);
  bowl.Set("shakePeak", shakePeak);
  s.Set("bowl", bowl);
}

// The colour assist badge a purrkin shows, "" when none.
std::string MarkerOn(engine::GameObject& purrkin) {
  auto* marker = purrkin.GetInChildren<purrkin::ColourAssistMarker>(true);
  return marker ? purrkin::ColourAssistMarker::Name(marker->Shown()) : "";
}

void AddPurrkins(Json& s, purrkin::GameController& game, const Wanted& wanted) {
  Json purrkins = Json::MakeArray();
  // An unwanted list comes out empty, not missing. AddLine differs: it leaves `line` out
  // altogether when it is not wanted or there is no hanger.
  if (wanted("purrkins"))
    for (purrkin::Purrkin* p : game.Load().Purrkins()) {
      Json entry = Json::MakeObject();
      engine::Vector3 at = p->transform().Position();
      entry.Set("id", p->ID);
      entry.Set("dirt", p->Dirt());
      entry.Set("dirtLevels", p->DirtLevels);
      entry.Set("travelled", p->DistanceTravelled);
      entry.Set("landed", p->Landed());
      entry.Set("x", at.x);
      entry.Set("y", at.y);
      entry.Set("z", at.z);
      // Asks for hidden markers too, so the name comes from what the marker says it shows and not
      // from whether its object is active.
      entry.Set("marker", MarkerOn(p->gameObject()));
      purrkins.Push(entry);
    }
  s.Set("purrkins", purrkins);
}

void AddLine(Json& s, purrkin::GameController& game, const Wanted& wanted) {
  if (!game.Hanger || !wanted("line")) return;
  Json line = Json::MakeObject();
  Json free = Json::MakeArray();
  for (int slot : game.Hanger->AvailableSlots) free.Push(slot);
  line.Set("free", free);
  Json hanging = Json::MakeArray();
  for (const auto& h : game.Hanger->Purrkins) {
    Json entry = Json::MakeObject();
    entry.Set("id", h->ID);
    entry.Set("slot", h->Slot);
    // On the line the same Dirt() reading stands for how wet the purrkin is; at 0 or below
    // DryPurrkins counts it as ready for the basket.
    entry.Set("wetness", h->Dirt());
    entry.Set("collecting", h->Collecting());
    entry.Set("marker", MarkerOn(h->gameObject()));
    hanging.Push(entry);
  }
  line.Set("purrkins", hanging);
  s.Set("line", line);
}

// The detergent boosts' timers and buttons, and the blobs out of their pools.
void AddDetergent(Json& s, purrkin::GameController& game, engine::World& world) {
  Json detergent = Json::MakeObject();
  // The field names count from 1 and the boosts from 0: cooldown1 is boost 0, and unlocked1 below
  // is the button with index 0.
  detergent.Set("cooldown1", game.Boosts().CooldownTimer(0));
  detergent.Set("cooldown2", game.Boosts().CooldownTimer(1));
  detergent.Set("remaining1", game.Boosts().RemainingTime(0));
  detergent.Set("remaining2", game.Boosts().RemainingTime(1));
  bool unlocked[2] = {false, false};
  // The bounds test keeps a button with another index from writing past the two flags. An index
  // for which no button is found stays false.
  for (purrkin::DetergentButton* b : world.FindObjectsOfType<purrkin::DetergentButton>())
    if (b->index >= 0 && b->index < 2) unlocked[b->index] = b->Shown() || b->Unlocked();
  detergent.Set("unlocked1", unlocked[0]);
  detergent.Set("unlocked2", unlocked[1]);
  s.Set("detergent", detergent);
  Json blobs = Json::MakeObject();
  blobs.Set("active", static_cast<int>(world.FindObjectsOfType<purrkin::Detergent>().size()));
  s.Set("blobs", blobs);
}

void AddSuds(Json& s, engine::World& world) {
  Json suds = Json::MakeObject();
  suds.Set("count", static_cast<int>(world.FindObjectsOfType<purrkin::SoapSud>().size()));
  s.Set("suds", suds);
}

void AddBanner(Json& s, purrkin::GameController& game) {
  Json banner = Json::MakeObject();
  banner.Set("text", game.Waves().BannerText());
  banner.Set("y", game.Waves().BannerY());
  s.Set("banner", banner);
  Json darken = Json::MakeObject();
  // A scene without the darkening image reads as alpha 0, the same as one where it is fully clear.
  darken.Set("alpha", game.Waves().GetDarken() ? game.Waves().GetDarken()->GetColor().a : 0.0f);
  s.Set("darken", darken);
}

// The washer's load gauge and the overcrowding haze, where the scene has them.
void AddOvercrowding(Json& s) {
  if (auto* gauge = engine::World::Current().FindObjectOfType<purrkin::LoadGauge>()) {
    Json g = Json::MakeObject();
    g.Set("load", gauge->Load());
    g.Set("shown", gauge->Shown());
    g.Set("red", gauge->Red());
    s.Set("gauge", g);
  }
  if (auto* haze = engine::World::Current().FindObjectOfType<purrkin::OvercrowdingHaze>()) {
    Json h = Json::MakeObject();
    h.Set("alpha", haze->Alpha());
    s.Set("haze", h);
  }
}

// The card after a cleared wave and the question before leaving one.
void AddResult(Json& s, purrkin::GameController& game) {
  // With no card the fields are still written, as false and zeros, so `showing` must be read
  // before the numbers mean anything.
  Json result = Json::MakeObject();
  purrkin::ResultCard* card = game.Waves().GetResultCard();
  result.Set("showing", card && card->Showing());
  result.Set("washed", card ? card->Result().washed : 0);
  result.Set("peak", card ? card->Result().peak : 0);
  result.Set("seconds", card ? card->Result().seconds : 0.0f);
  result.Set("best", card && card->IsBest());
  s.Set("result", result);
  Json confirm = Json::MakeObject();
  confirm.Set("showing", game.GetLeaveConfirm() && game.GetLeaveConfirm()->Showing());
  s.Set("confirm", confirm);
}

// The cheer shown when a wave is cleared.
void AddCleared(Json& s, purrkin::GameController& game) {
  Json cleared = Json::MakeObject();
  const engine::CanvasGroup* cheer = game.Waves().GetCleared();
  // Follows whether the object is active and not how visible it is: a cheer that is active but
  // fully faded reads as showing with alpha 0.
  cleared.Set("showing", cheer && cheer->gameObject().ActiveInHierarchy());
  cleared.Set("alpha", cheer ? cheer->Alpha() : 0.0f);
  s.Set("cleared", cleared);
}

// The play scene's song layers and their volumes.
void AddMusic(Json& s, purrkin::GameController& game, const Wanted& wanted) {
  Json music = Json::MakeObject();
  if (wanted("music"))
    for (engine::AudioVoice* voice : game.GetAudioSources()) {
      // Voices that are null or carry no Song are passed over, so `music` holds only the layers
      // that are there.
      if (auto* song = voice ? voice->gameObject().Get<Vantrel::Song>() : nullptr)
        music.Set(SongName(song->songType), voice->Volume());
    }
  s.Set("music", music);
}
}  // namespace

// Makes a renderer only for an open window and only when none is active yet. If one was already
// there, `_renderer` stays empty, Frame does not present, and the destructor leaves that renderer
// alone.
RealGameDriver::RealGameDriver(Game& game, engine::SdlPlatform* platform)
    : _game(game), _platform(platform) {
  if (_platform && _platform->IsOpen() && !engine::Renderer::Active())
    _renderer = engine::Renderer::Install(_game.App().world());
  // The recorder keeps a callback that holds this driver, so the destructor has to detach it.
  if (JournalRecorder* journal = JournalRecorder::Active())
    journal->Attach([this] { return StateDigest(); });
}

// Takes back everything that others hold of this driver: the journal's callback, the mixer's tap
// and the systems in the world. The members are destroyed only after this body, so nothing is left
// pointing at them.
RealGameDriver::~RealGameDriver() {
  if (JournalRecorder* journal = JournalRecorder::Active()) journal->Attach({});
  // Only stops the samples from coming. The file is written by FinishRecording, so a recording
  // that should be kept must be finished before the driver goes.
  if (_recording) engine::AudioSystem::GetMixer().SetTap({});
  if (_bot) _game.App().world().RemoveSystem(_bot.get());
  if (_renderer) _game.App().world().RemoveSystem(_renderer.get());
}

namespace {

// The driver's own commands go into the run's journal beside the input.
void Journal(JournalTag tag, const std::string& text = {}, int number = 0, uint64_t value = 0) {
  // Does nothing when no journal is being recorded, so callers need not ask first. Each command
  // fills only the fields its tag needs and leaves the others at their defaults.
  JournalRecorder* journal = JournalRecorder::Active();
  if (!journal) return;
  JournalRecord r;
  r.tag = tag;
  r.text = text;
  r.number = number;
  r.value = value;
  journal->Command(std::move(r));
}

}  // namespace

// Seeds the game's random source at once and keeps the number for the bot, which gets it in
// StartBot. A seed set while a bot is running therefore reaches the game but not that bot.
void RealGameDriver::Seed(uint64_t seed) {
  Journal(JournalTag::Seed, {}, 0, seed);
  _seed = seed;
  engine::Random::InitState(seed);
}

void RealGameDriver::SetSetting(const std::string& key, int value) {
  Journal(JournalTag::Setting, key, value);
  engine::Settings::Current().SetInt(key, value);
}

void RealGameDriver::Boot() {
  Journal(JournalTag::Boot);
  _game.Boot();
}

void RealGameDriver::StartWave(int wave) {
  Journal(JournalTag::Wave, {}, wave);
  _game.StartWave(wave);
}

// Recorded before the outcome is known, so a name that the load refuses stands in the journal as
// well.
bool RealGameDriver::LoadScene(const std::string& name) {
  Journal(JournalTag::Scene, name);
  return _game.App().LoadScene(name);
}

// Returns 2 when the journal cannot be read, with the reason from LoadJournal. Otherwise it
// returns the replayer's own code, where 0 means the run matched and anything else sets `error`.
int RealGameDriver::Replay(const std::string& file, std::ostream& out, std::string& error) {
  std::optional<JournalContents> journal = LoadJournal(file, &error);
  if (!journal) return 2;
  JournalReplayer replayer(std::move(*journal));
  // Must come before Run, so that the frames are replayed from the start the header describes. The
  // replayer is handed this driver for both steps.
  replayer.ApplyHeader(*this);
  const int code = replayer.Run(*this, _game.App().world(), out);
  if (code != 0) error = "the replay of " + file + " did not match";
  return code;
}

// The order matters: the window's events are polled first so that this frame can see them, the
// picture is presented once the frame has drawn it, and the bowl is checked last, on the places
// the bodies ended the frame in. Without a platform only the game's frame and the check run.
void RealGameDriver::Frame(float frameTime) {
  if (_platform) _platform->PollEvents();
  _game.App().Frame(frameTime);
  if (_platform && _renderer) _platform->Present();
  if (_watchBowl) CheckBowl();
}

// Measures how far the bowl sways and shakes, then counts the bodies outside it. Each body has a
// streak of consecutive frames outside in `_outsideFor`, and reaching kEscapeFrames counts it as
// having left. The map's pointers serve only as keys and are not followed.
void RealGameDriver::CheckBowl() {
  auto* game = purrkin::GameController::Instance.Get();
  // Cleared before anything can return, so that `outside` reads 0 when there is no play scene.
  _outside = 0;
  if (game && game->Bowl) {
    engine::Transform& bowl = game->Bowl->transform();
    engine::GameObject* rest = game->Bowl->gameObject().Parent();
    // The sway is measured from the bowl's parent, so moving the whole washer does not count as
    // sway. With no parent it is the bowl's plain x.
    _sway = bowl.Position().x - (rest ? rest->transform().Position().x : 0);
    _swayPeak = std::max(_swayPeak, std::fabs(_sway));
  }
  if (game && game->GetLoseShake()) {
    Vector2 shake = game->GetLoseShake()->transform().LocalPosition().xy();
    _shakePeak = std::max(_shakePeak, std::hypot(shake.x, shake.y));
  }
  // After a loss, or without a washer, nothing is counted. The streaks are dropped as well, so
  // that a body made later at the same address does not inherit one.
  if (!game || !game->Washer || game->LOSE) {
    _outsideFor.clear();
    return;
  }
  // Collects only the bodies outside in this frame and replaces the old map at the end. A body
  // that is back inside, or gone, falls out of it, and its next streak starts from 1.
  std::map<const engine::RigidBody2D*, int> outsideFor;
  auto check = [&](const engine::RigidBody2D* body) {
    if (!body || game->Washer->InsideBowl(body->Position(), kWallDepth)) return;
    ++_outside;
    int frames = _outsideFor[body] + 1;
    // Equality, not "at least", so a streak counts once: a body outside for 100 frames adds 1 at
    // its 30th. If it comes back in and leaves again for as long, it counts again.
    if (frames == kEscapeFrames) ++_left;
    outsideFor[body] = frames;
  };
  for (purrkin::Purrkin* p : game->Load().Purrkins()) {
    // A purrkin that has not landed may still be outside the bowl on its way in, which is not an
    // escape.
    if (!p->Landed()) continue;
    // Every body of the purrkin is tested by itself, so one purrkin can add several to `outside`
    // and to `left`.
    for (engine::RigidBody2D* body : p->gameObject().GetAllInChildren<engine::RigidBody2D>())
      check(body);
  }
  if (game->Scrubber && game->Scrubber->_scrubber &&
      game->Scrubber->_scrubber->gameObject().ActiveInHierarchy())
    check(game->Scrubber->_scrubber);
  _outsideFor.swap(outsideFor);
  ++_checked;
}

// Turns a world place into pixels unless `screen` says it already is in pixels. With no main
// camera the place is passed on unchanged.
Vector2 RealGameDriver::ToScreen(Vector2 at, bool screen) const {
  if (screen) return at;
  engine::Camera* camera = engine::Camera::Main();
  return camera ? camera->WorldToScreen(at) : at;
}

// Keeps one entry for each pointer, with its last place in pixels, because PointerUp is given no
// place of its own.
void RealGameDriver::SetPointer(int id, Vector2 at) {
  for (auto& [pointer, where] : _pointers)
    if (pointer == id) {
      where = at;
      return;
    }
  _pointers.emplace_back(id, at);
}

// The place is turned into pixels now, with the camera as it stands, and the event waits in the
// queue until a frame is run.
void RealGameDriver::PointerDown(int id, Vector2 at, bool screen) {
  Vector2 p = ToScreen(at, screen);
  SetPointer(id, p);
  engine::Input::QueuePointer({engine::PointerInput::Type::Down, id, p});
}

void RealGameDriver::PointerMove(int id, Vector2 at, bool screen) {
  Vector2 p = ToScreen(at, screen);
  SetPointer(id, p);
  engine::Input::QueuePointer({engine::PointerInput::Type::Move, id, p});
}

// Lifts the pointer where it was last put down or moved to, and forgets it. For an id with no
// entry the event still goes out, with a default place.
void RealGameDriver::PointerUp(int id) {
  Vector2 p;
  for (size_t i = 0; i < _pointers.size(); ++i)
    if (_pointers[i].first == id) {
      p = _pointers[i].second;
      _pointers.erase(_pointers.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  engine::Input::QueuePointer({engine::PointerInput::Type::Up, id, p});
}

namespace {

// A UI element a press acts on: a button, or an element with pointer handlers of its own (the
// playground's touch buttons).
bool Pressable(engine::GameObject& object) {
  if (object.Get<engine::Button>()) return true;
  for (const auto& c : object.Components())
    if (dynamic_cast<engine::IPointerHandler*>(c.get())) return true;
  return false;
}

std::string Pixels(Vector2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
  return text;
}

}  // namespace

// Finds the place to press, in screen pixels, so the caller passes it on with `screen` true. It
// looks first for what the pointer router finds, then for a button of that name in any state, then
// for another element that takes presses. On false, `error` says why.
bool RealGameDriver::ButtonCenter(const std::string& name, Vector2& at, std::string& error) {
  const engine::GameObject* element = nullptr;
  if (engine::Button* button = engine::PointerRouter::FindButton(name))
    element = &button->gameObject();
  // A button that is there but shut (disabled, or on a hidden menu) is pressed all the same, as
  // a player's tap at its place would be; what that tap reaches is for the game to decide.
  if (!element && engine::World::HasCurrent())
    for (engine::Button* b : engine::World::Current().FindObjectsOfType<engine::Button>(true))
      if (b->gameObject().Name() == name) {
        element = &b->gameObject();
        break;
      }
  // Unlike the search above, this one takes only elements that are active. Those being destroyed
  // are skipped, as their names may still be in the list.
  if (!element && engine::World::HasCurrent())
    for (const auto& o : engine::World::Current().Objects())
      if (!o->IsDestroying() && o->Name() == name && o->ActiveInHierarchy() &&
          o->Get<engine::UiTransform>() && Pressable(*o)) {
        element = o.get();
        break;
      }
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (!element) {
    error = "no button or other pressable UI element named " + name + " in " + scene;
    return false;
  }
  // Needed for the first two searches, which look for a button by name alone; the third has
  // already asked for a UiTransform.
  const auto* rect = element->Get<engine::UiTransform>();
  if (!rect) {
    error = "button " + name + " has no UiTransform to press";
    return false;
  }
  // A finger reaches only what the window shows: the centre, or else the middle of the part of
  // the element inside the window.
  engine::Rect r = rect->ScreenRect();
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  // `lo` and `hi` are the corners of the part of the element inside the window. With x = -80 and a
  // width of 100 the centre is at -30, outside; the part from 0 to 20 shows, so x becomes 10. With
  // a width of 50, hi.x is -30, below lo.x, and nothing can be pressed.
  Vector2 lo{std::max(r.x, 0.0f), std::max(r.y, 0.0f)};
  Vector2 hi{std::min(r.x + r.width, width), std::min(r.y + r.height, height)};
  at = r.Center();
  // The far edges are excluded: in a window 576 wide the last column is 575.
  if (at.x >= 0 && at.x < width && at.y >= 0 && at.y < height) return true;
  if (lo.x < hi.x && lo.y < hi.y) {
    at = (lo + hi) * 0.5f;
    return true;
  }
  error = name + " in " + scene + " lies outside the window (its centre at " + Pixels(r.Center()) +
          " px, the window " + std::to_string(engine::Screen::Width()) + " x " +
          std::to_string(engine::Screen::Height()) + "): no finger can press it";
  return false;
}

// Gives screen pixels for either kind of object: a UI element's rectangle is in pixels already,
// while a collider's bounds are in the world and go through the camera. It does not ask whether
// the place lies inside the window, as ButtonCenter does.
bool RealGameDriver::ObjectCenter(const std::string& name, Vector2& at, std::string& error) {
  engine::GameObject* object = _game.App().world().Find(name);
  if (object) {
    if (auto* ui = object->Get<engine::UiTransform>()) {
      at = ui->ScreenRect().Center();
      return true;
    }
    if (auto* collider = object->Get<engine::Collider2D>()) {
      at = ToScreen(collider->GetBounds().Center(), false);
      return true;
    }
  }
  error =
      "no UI element or collider named " + name + " in " + engine::SceneManager::ActiveSceneName();
  return false;
}

bool RealGameDriver::SliderPoint(const std::string& name, float value, Vector2& at,
                                 std::string& error) {
  // The slider itself says where a value lies on it, so the place follows its layout. The first
  // slider with the name is taken.
  if (engine::World::HasCurrent())
    for (purrkin::VolumeSlider* s :
         engine::World::Current().FindObjectsOfType<purrkin::VolumeSlider>())
      if (s->gameObject().Name() == name) {
        at = s->PointFor(value);
        return true;
      }
  error = "no slider named " + name + " in " + engine::SceneManager::ActiveSceneName();
  return false;
}

// Gives two world places for a stroke along the whole line, to be passed on with `screen` false.
// Returns false, with both left as they were, when there is no hanger.
bool RealGameDriver::LineEnds(Vector2& left, Vector2& right) {
  auto* game = purrkin::GameController::Instance.Get();
  if (!game || !game->Hanger) return false;
  const purrkin::Hanger& line = *game->Hanger;
  // Through the middle of the hanging figures, a little beyond the outer slots.
  float y = line.transform().Position().y - 85;
  float half = line.width / 2 + 40;
  float x = line.transform().Position().x;
  left = {x - half, y};
  right = {x + half, y};
  return true;
}

// Queues the press and the release together, as a short tap. To hold a key over several frames use
// KeyState, once for down and once for up.
bool RealGameDriver::Key(const std::string& name) {
  auto it = KeyNames().find(name);
  if (it == KeyNames().end()) return false;
  engine::Input::QueueKey(it->second, true);
  engine::Input::QueueKey(it->second, false);
  return true;
}

// Queues one change only, so whoever sends the press must also send the release.
bool RealGameDriver::KeyState(const std::string& name, bool down) {
  auto it = KeyNames().find(name);
  if (it == KeyNames().end()) return false;
  engine::Input::QueueKey(it->second, down);
  return true;
}

bool RealGameDriver::WindowEvent(const std::string& name) {
  static const std::map<std::string, engine::WindowEvent> events = {
      {"focus-lost", engine::WindowEvent::FocusLost},
      {"focus-gained", engine::WindowEvent::FocusGained},
      {"minimise", engine::WindowEvent::Minimized},
      {"restore", engine::WindowEvent::Restored},
      {"background", engine::WindowEvent::EnteredBackground},
      {"foreground", engine::WindowEvent::EnteredForeground},
  };
  // The player closes the window: the same request the window's close button makes.
  if (name == "close") {
    engine::Application::RequestClose();
    return true;
  }
  // An unknown name returns false and nothing is sent. "close" is dealt with above because it is a
  // request to the application and has no entry in the table.
  auto it = events.find(name);
  if (it == events.end()) return false;
  engine::Application::NotifyWindowEvent(it->second);
  return true;
}

// Outside the play scene a fixed place is returned, so callers need not handle a missing washer.
Vector2 RealGameDriver::WasherCenter() {
  auto* game = purrkin::GameController::Instance.Get();
  return game ? game->WasherCenter() : Vector2{320, 430};
}

std::vector<int> RealGameDriver::CleanPurrkins() {
  std::vector<std::pair<float, int>> found;
  if (auto* game = purrkin::GameController::Instance.Get())
    for (purrkin::Purrkin* p : game->Load().Purrkins())
      if (p->Landed() && p->Dirt() <= 0) found.push_back({p->transform().Position().z, p->ID});
  // Sorts by depth and then by ID, so equal depths still give one fixed order: (2, 7), (1, 9), (2,
  // 3) come out as 9, 3, 7. Without this the order would hang on the load's list.
  std::sort(found.begin(), found.end());
  std::vector<int> result;
  for (auto& f : found) result.push_back(f.second);
  return result;
}

// Finds only purrkins that have landed; for any other id it returns false and leaves `at` alone.
bool RealGameDriver::PurrkinAt(int id, Vector2& at) {
  if (auto* game = purrkin::GameController::Instance.Get())
    for (purrkin::Purrkin* p : game->Load().Purrkins())
      if (p->ID == id && p->Landed()) {
        at = p->transform().Position().xy();
        return true;
      }
  return false;
}

// World places of the purrkins ready to be taken off the line. Those already being collected are
// left out, so that a second tap is not spent on them.
std::vector<Vector2> RealGameDriver::DryPurrkins() {
  std::vector<Vector2> result;
  auto* game = purrkin::GameController::Instance.Get();
  if (game && game->Hanger)
    for (const auto& h : game->Hanger->Purrkins)
      if (h->Dirt() <= 0 && !h->Collecting()) result.push_back(h->transform().Position().xy());
  return result;
}

// The skill counts only when this call starts the bot; one that is running keeps its own until
// StopAutoplay. The bot joins the world before the frame, so it can act in that same frame.
void RealGameDriver::AutoplayStep(float frameTime, BotSkill skill) {
  if (!_bot) _botSkill = skill;
  StartBot();
  Frame(frameTime);
}

// The bot first lets go of its pointers, or they would stay pressed with nobody to lift them. Then
// it leaves the world, which holds a plain pointer to it, and only then is it destroyed.
void RealGameDriver::StopAutoplay() {
  if (!_bot) return;
  _bot->Release();
  _game.App().world().RemoveSystem(_bot.get());
  _bot.reset();
}

bool RealGameDriver::GameOverOrWon() {
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  return scene == "WinScene" || Overflowed(scene);
}

// Returns false without touching `error` when there is no renderer, as in a headless run; only a
// failed write fills it in.
bool RealGameDriver::Screenshot(const std::string& file, std::string& error) {
  engine::Renderer* renderer = engine::Renderer::Active();
  if (!renderer) return false;
  if (!engine::WritePng(file, renderer->CaptureFrame())) {
    error = "cannot write the screenshot " + file;
    return false;
  }
  return true;
}

bool RealGameDriver::RecordAudio(const std::string& file, std::string& error) {
  // A real device mixes in real time while the scenario runs as fast as it can: its output
  // would not be the run's.
  if (!engine::AudioSystem::Device()->IsNull()) {
    error = "record-audio needs --headless (the null audio device)";
    return false;
  }
  // Writes out a recording still in progress before starting the next. If that fails the new one
  // is not begun.
  if (!FinishRecording(error)) return false;
  _recording = std::make_shared<std::vector<float>>();
  _recordingFile = file;
  // The tap holds its own share of the buffer, so the samples stay alive for as long as the mixer
  // can call it.
  engine::AudioSystem::GetMixer().SetTap([samples = _recording](const float* stereo, int frames) {
    // Left and right alternate, so each frame is two values: 800 frames append 1600.
    samples->insert(samples->end(), stereo, stereo + 2 * frames);
  });
  return true;
}

// Returns true when nothing is being recorded, so it can be called at any time.
bool RealGameDriver::FinishRecording(std::string& error) {
  if (!_recording) return true;
  // The tap goes first, so that no samples arrive in a buffer that is being moved out.
  engine::AudioSystem::GetMixer().SetTap({});
  engine::AudioClip clip;
  clip.name = _recordingFile;
  clip.channels = 2;
  clip.frequency = engine::AudioSystem::GetMixer().Rate();
  clip.samples = std::move(*_recording);
  // Cleared before the write, so the recording is over whether or not the file could be written,
  // and a later call does not try again.
  _recording.reset();
  if (content::WriteWav(_recordingFile, clip)) return true;
  error = "cannot write the recording " + _recordingFile;
  return false;
}

double RealGameDriver::RealTime() {
  return engine::Time::RealTimeDouble();
}

Json RealGameDriver::State() {
  return StateOf({});
}

bool RealGameDriver::Lookup(const std::string& path, Json& value) {
  // The part before the first "." or "[" names the section: "button.Play.x" gives "button" and
  // "purrkins[0].dirt" gives "purrkins". A path with neither is taken whole. The full path is then
  // looked up in what was built.
  return StateOf(path.substr(0, path.find_first_of(".["))).Find(path, value);
}

// Builds the state, in full when `only` is empty. The cheap sections are written whatever is asked
// for; only the lists pass through `wanted`.
Json RealGameDriver::StateOf(const std::string& only) {
  // The lists cost the most; a lookup builds only the one it reads.
  Wanted wanted{only};
  engine::World& world = _game.App().world();
  Json s = Json::MakeObject();
  AddClocks(s, world);
  AddProgress(s, _game);
  AddFader(s);
  AddButtons(s, world, wanted);
  AddAudio(s);
  AddSettings(s);
  AddQuit(s);
  AddSoundManager(s);
  AddTutorials(s);
  AddMenus(s, world);
  AddPlayground(s, world);
  auto* game = purrkin::GameController::Instance.Get();
  // In the menus the state ends here, so a path to any field below is not found there.
  if (!game) return s;
  AddDirector(s, *game);
  if (_watchBowl) AddBowl(s, _outside, _left, _checked, _sway, _swayPeak, _shakePeak);
  AddPurrkins(s, *game, wanted);
  AddLine(s, *game, wanted);
  AddDetergent(s, *game, world);
  AddSuds(s, world);
  AddBanner(s, *game);
  AddOvercrowding(s);
  AddCleared(s, *game);
  AddResult(s, *game);
  AddMusic(s, *game, wanted);
  return s;
}

namespace {

// FNV-1a over the bytes of each value.
struct Digest {
  uint64_t h = 0xcbf29ce484222325ull;
  void Bytes(const void* p, size_t n) {
    for (const auto* b = static_cast<const uint8_t*>(p); n > 0; --n, ++b)
      h = (h ^ *b) * 0x100000001b3ull;
  }
  // Hashes the value's own bytes, so it suits only plain values: padding or a pointer inside would
  // make equal states differ. It also tells 0.0 from -0.0.
  template <typename T>
  void Add(T v) {
    Bytes(&v, sizeof v);
  }
  // The length goes in first, so that "ab" then "c" does not hash like "a" then "bc". Strings need
  // this overload, since the template would hash the string object and not its text.
  void Add(const std::string& text) {
    Add(text.size());
    Bytes(text.data(), text.size());
  }
};

}  // namespace

// Both the values and their order make the digest. Adding, dropping or moving one here changes the
// result for the same play, so digests in journals already recorded would no longer compare equal.
uint64_t RealGameDriver::StateDigest() {
  // What the play is made of, value by value, without building the dump: the journal takes one
  // every second of play, and this costs about a hundredth of the dump.
  Digest d;
  engine::World& world = _game.App().world();
  d.Add(engine::SceneManager::ActiveSceneName());
  d.Add(world.PendingLoad());
  d.Add(engine::Time::FrameCount());
  d.Add(engine::Time::GameTimeDouble());
  d.Add(engine::Time::RealTimeDouble());
  d.Add(engine::Time::TimeScale());
  d.Add(purrkin::PlaySession::Current().Wave());
  // With the state of the random source in the digest, one draw too many shows at once, before it
  // has changed anything else.
  d.Add(engine::Random::Global().GetState());
  d.Add(Vantrel::ScreenFader::CoverAlpha());
  // Made into a std::string so that the text overload is chosen and the characters are hashed.
  d.Add(std::string(purrkin::Tutorial::ShowingName()));
  auto* game = purrkin::GameController::Instance.Get();
  if (!game) return d.h;
  d.Add(game->LOSE);
  d.Add(game->LoseWarning());
  d.Add(game->Paused);
  d.Add(game->Scrubber ? game->Scrubber->CurrentCurrent : 0.0f);
  d.Add(game->Load().PoolSize());
  d.Add(game->Boosts().CooldownTimer(0));
  d.Add(game->Boosts().CooldownTimer(1));
  d.Add(game->Boosts().RemainingTime(0));
  d.Add(game->Boosts().RemainingTime(1));
  for (purrkin::Purrkin* p : game->Load().Purrkins()) {
    d.Add(p->ID);
    d.Add(p->DistanceTravelled);
    d.Add(p->Landed());
    d.Add(p->transform().Position());
  }
  if (game->Hanger) {
    // Taken in the order of the list, so the same free slots in another order give another digest.
    for (int slot : game->Hanger->AvailableSlots) d.Add(slot);
    for (const auto& h : game->Hanger->Purrkins) {
      d.Add(h->ID);
      d.Add(h->Slot);
      d.Add(h->Dirt());
      d.Add(h->Collecting());
    }
  }
  return d.h;
}

// Writes the whole state to a file, or to standard output when the name is "-". Both ways flush
// before the result is judged, since a full disk may show only then.
bool RealGameDriver::DumpState(const std::string& file, std::string& error) {
  std::string text = State().Dump();
  bool written = false;
  if (file == "-") {
    written = std::printf("%s\n", text.c_str()) >= 0 && std::fflush(stdout) == 0;
  } else {
    // Closed here so that a failure to flush counts too.
    std::ofstream out(file);
    out << text << "\n";
    out.close();
    written = !out.fail();
  }
  if (!written) error = "cannot write the state to " + file;
  return written;
}

// Does nothing while a bot is there. A new one takes the skill and the seed as they stand now, so
// both must be set before.
void RealGameDriver::StartBot() {
  if (_bot) return;
  _bot = std::make_unique<AutoplayBot>(_botSkill, _seed);
  _game.App().world().AddSystem(_bot.get());
}

// Plays until the run is won or lost, the time is up or a stop is asked for. The limit is counted
// on the engine's clock from this call. The stop signal is looked at between frames, so an
// interrupted run still prints its summary.
int RealGameDriver::RunAutoplay(std::ostream& out, double maxSeconds) {
  double end = RealTime() + maxSeconds;
  StartBot();
  while (RealTime() < end && !GameOverOrWon() && !engine::StopSignal()) {
    AutoplayStep(1.0f / 60.0f, _botSkill);
    ReportAutoplay(out);
  }
  return FinishAutoplay(out);
}

void RealGameDriver::ReportAutoplay(std::ostream& out) {
  if (!_bot) return;
  // `_reported` counts the waves already printed, so this can be called after every frame and
  // still prints each wave once.
  for (; _reported < _bot->Finished().size(); ++_reported) {
    const AutoplayBot::WaveRecord& r = _bot->Finished()[_reported];
    char line[160];
    std::snprintf(line, sizeof line, "wave %d cleared in %.1f s: %d purrkins washed, peak load %d",
                  r.wave, r.seconds, r.washed, r.peakLoad);
    out << line << std::endl;
  }
}

// Prints the waves not yet reported and the summary, and returns the exit code: 0 for a win, 1 for
// a loss, a stop or when no bot was started. The bot lets go of its pointers but stays in the
// world until StopAutoplay or the destructor.
int RealGameDriver::FinishAutoplay(std::ostream& out) {
  if (!_bot) return 1;
  ReportAutoplay(out);
  _bot->Release();
  int peak = 0, washed = 0;
  for (const AutoplayBot::WaveRecord& r : _bot->Finished()) {
    peak = std::max(peak, r.peakLoad);
    washed += r.washed;
  }
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  bool won = scene == "WinScene";
  const AutoplayBot::WaveRecord& c = _bot->Current();
  // A run that was not won has a wave still in progress, which is not among the finished ones.
  // With 20 and 30 washed in finished waves and 5 in the current one, the total is 55.
  if (!won) {
    peak = std::max(peak, c.peakLoad);
    washed += c.washed;
  }
  char summary[200];
  std::snprintf(summary, sizeof summary,
                "%s: %zu waves cleared, %d purrkins washed, peak load %d, %.1f s of game time",
                won ? "won" : (Overflowed(scene) ? "lost (the washer overflowed)" : "stopped"),
                _bot->Finished().size(), washed, peak, engine::Time::GameTimeDouble());
  out << summary << std::endl;
  return won ? 0 : 1;
}

}  // namespace app
