#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/base/log.h"

namespace engine {
namespace {

// ALSA (and the sound servers' client libraries) print their complaints about a machine
// without a sound card straight to standard error, a dozen lines of them. While the device
// opens, standard error goes to /dev/null; the game's own one line says what happened.
class QuietStderr {
 public:
  explicit QuietStderr(bool quiet) {
#if defined(__linux__)
    if (!quiet) return;
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    _saved = dup(STDERR_FILENO);
    if (_saved < 0 || dup2(null, STDERR_FILENO) < 0) {
      if (_saved >= 0) close(_saved);
      _saved = -1;
    }
    close(null);
#else
    (void)quiet;
#endif
  }
  ~QuietStderr() {
#if defined(__linux__)
    if (_saved < 0) return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  [[maybe_unused]] int _saved = -1;  // only Linux redirects stderr
};

std::unique_ptr<AudioDevice> Missing(const std::string& why) {
  Log::Info("No audio device ({0}); running without sound", why);
  return std::make_unique<NullAudioDevice>(48000, true);
}

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(bool verbose) {
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  std::string why;
  if (!device->OpenOutput(0, verbose, why)) return Missing(why);
  return device;
}

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenLater(int rate, bool verbose) {
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  device->_mixer = std::make_unique<Mixer>(rate);
  device->_verbose = verbose;
  return device;
}

bool SdlAudioDevice::Start() {
  if (_device != 0 || _missing) return !_missing;
  std::string why;
  if (OpenOutput(_mixer->Rate(), _verbose, why)) return true;
  Log::Info("No audio device ({0}); running without sound", why);
  _missing = true;
  return false;
}

bool SdlAudioDevice::OpenOutput(int rate, bool verbose, std::string& why) {
  std::optional<QuietStderr> quiet(std::in_place, !verbose);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = rate > 0 ? rate : 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts format and channel count for us; the rate is the device's own unless a mixer
  // already runs at one, which SDL then converts too.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                   rate > 0 ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device opens paused, so the callback cannot run before the mixer exists.
  if (!_mixer) _mixer = std::make_unique<Mixer>(have.freq);
  _device = id;
  SDL_PauseAudioDevice(id, 0);
  return true;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing the device ends the callback, and this body runs before the mixer is destroyed, so no
  // callback can reach a dead mixer.
  if (_device != 0) {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioDevice::Callback(void* userdata, uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  // SDL gives the length in bytes and a stereo float frame takes 8, so 4096 bytes are 512 frames.
  self->_mixer->Mix(reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless, bool verbose) {
  if (headless) {
    Log::Info("Audio: null device (headless)");
    return std::make_unique<NullAudioDevice>();
  }
  return SdlAudioDevice::Open(verbose);
}

std::unique_ptr<AudioDevice> OpenAudioDeviceLater(bool verbose) {
  return SdlAudioDevice::OpenLater(48000, verbose);
}

}  // namespace engine
