#pragma once
// A voice on a scene object: one clip at a time with its own volume and loop flag, played,
// paused, resumed, stopped or started at a time on the mixer's DSP clock. A thin face over one
// mixer voice; destroying the component (or its object) stops and frees that voice, and
// disabling it stops playback.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace engine {

class AudioDevice;

class AudioVoice : public Component {
 public:
  AudioVoice();
  ~AudioVoice() override;

  void SetClip(AudioClipPtr clip);
  AudioClipPtr Clip() const;
  void SetVolume(float volume);
  float Volume() const;
  void SetLoop(bool loop);
  bool Loop() const;
  void SetBus(Bus bus);
  Bus GetBus() const;
  // Starts the clip when the component starts (before its first frame), like a scene's
  // ambient loop.
  void SetPlayOnStart(bool play) { _playOnStart = play; }
  bool PlayOnStart() const { return _playOnStart; }

  void Play();
  // Plays the clip through once whatever the loop flag says.
  void PlayOnce();
  // Starts at dspTime seconds on the mixer's clock (see DspTime).
  void PlayScheduled(double dspTime);
  void Pause();
  void Resume();
  void Stop();
  // Playing or waiting for a scheduled start; paused is not playing.
  bool IsPlaying() const;
  bool IsPaused() const;
  // In samples (frames) of the clip.
  int64_t PlayPosition() const;
  void SetPlayPosition(int64_t frame);

  VoiceId Id() const { return _id; }
  // The mixer's clock, in seconds: the time base of PlayScheduled.
  static double DspTime();

 protected:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Release();

  std::shared_ptr<AudioDevice> _device;
  Mixer* _mixer = nullptr;
  VoiceId _id;
  bool _playOnStart = false;
};

}  // namespace engine
