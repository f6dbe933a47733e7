/*
 * Ties one mixer voice to the life of a component: the constructor creates it, the playback calls
 * forward to it by handle, and Release frees it.
 */
#include "engine/audio/audio_voice.h"

#include "engine/audio/audio_system.h"

namespace engine {

// Holding the device keeps the raw _mixer pointer valid even after another device is installed.
AudioVoice::AudioVoice() : _device(AudioSystem::Device()) {
  _mixer = &_device->GetMixer();
  _id = _mixer->CreateVoice();
}

AudioVoice::~AudioVoice() {
  Release();
}

// Runs from both OnDestroy and the destructor. Clearing the handle makes the second run do
// nothing, and the mixer ignores calls made in between.
void AudioVoice::Release() {
  if (_mixer && _id.Valid()) _mixer->DestroyVoice(_id);
  _id = VoiceId{};
}

void AudioVoice::OnStart() {
  if (_playOnStart) Play();
}

// Stop also rewinds, so the play position is lost, unlike with Pause.
void AudioVoice::OnDisable() {
  Stop();
}

void AudioVoice::OnDestroy() {
  Release();
}

void AudioVoice::SetClip(AudioClipPtr clip) {
  _mixer->SetClip(_id, std::move(clip));
}
AudioClipPtr AudioVoice::Clip() const {
  return _mixer->Clip(_id);
}
void AudioVoice::SetVolume(float volume) {
  _mixer->SetVolume(_id, volume);
}
float AudioVoice::Volume() const {
  return _mixer->Volume(_id);
}
void AudioVoice::SetLoop(bool loop) {
  _mixer->SetLoop(_id, loop);
}
bool AudioVoice::Loop() const {
  return _mixer->Loop(_id);
}
void AudioVoice::SetBus(Bus bus) {
  _mixer->SetBus(_id, bus);
}
Bus AudioVoice::GetBus() const {
  return _mixer->GetBus(_id);
}
void AudioVoice::Play() {
  _mixer->Play(_id);
}
void AudioVoice::PlayOnce() {
  _mixer->PlayOnce(_id);
}
void AudioVoice::PlayScheduled(double dspTime) {
  _mixer->PlayScheduled(_id, dspTime);
}
void AudioVoice::Pause() {
  _mixer->Pause(_id);
}
void AudioVoice::Resume() {
  _mixer->Resume(_id);
}
void AudioVoice::Stop() {
  _mixer->Stop(_id);
}
bool AudioVoice::IsPlaying() const {
  return _mixer->IsPlaying(_id);
}
bool AudioVoice::IsPaused() const {
  return _mixer->IsPaused(_id);
}
int64_t AudioVoice::PlayPosition() const {
  return _mixer->PlayPosition(_id);
}
void AudioVoice::SetPlayPosition(int64_t frame) {
  _mixer->SetPlayPosition(_id, frame);
}

// Reads the installed device's clock, which is this voice's own clock while that device stays
// installed.
double AudioVoice::DspTime() {
  return AudioSystem::DspTime();
}

}  // namespace engine
