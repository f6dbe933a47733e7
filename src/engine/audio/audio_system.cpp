/*
 * Keeps one shared device in a function-local static; Device fills an empty slot with a null
 * device, so a call after Shutdown makes a fresh one.
 */
#include "engine/audio/audio_system.h"

namespace engine {
namespace {

std::shared_ptr<AudioDevice>& Current() {
  static std::shared_ptr<AudioDevice> device;
  return device;
}

}  // namespace

void AudioSystem::Install(std::shared_ptr<AudioDevice> device) {
  Current() = std::move(device);
}

std::shared_ptr<AudioDevice> AudioSystem::Device() {
  if (!Current()) Current() = std::make_shared<NullAudioDevice>();
  return Current();
}

void AudioSystem::Shutdown() {
  Current().reset();
}

}  // namespace engine
