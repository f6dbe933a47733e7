/*
 * Opens SDL's default output and lets SDL's callback pull frames from the mixer; a headless run or
 * a failed start gets a NullAudioDevice instead.
 */
#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace engine {

std::unique_ptr<AudioDevice> SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("No audio device ({0}); running without sound", SDL_GetError());
    return std::make_unique<NullAudioDevice>();
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudioDevice::Callback;
  // The callback keeps this raw pointer; returning the unique_ptr moves ownership but not the
  // object, so it stays valid.
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // SDL converts format and channel count for us; only the rate is the device's own.
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    Log::Info("No audio device ({0}); running without sound", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioDevice>();
  }
  // The device opens paused, so the callback cannot run before the mixer exists.
  device->_mixer = std::make_unique<Mixer>(have.freq);
  device->_device = id;
  SDL_PauseAudioDevice(id, 0);
  return device;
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

std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless) {
  if (headless) {
    Log::Info("Audio: null device (headless)");
    return std::make_unique<NullAudioDevice>();
  }
  return SdlAudioDevice::Open();
}

}  // namespace engine
