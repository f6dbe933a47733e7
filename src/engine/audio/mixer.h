#pragma once
// The one software mixer: any number of voices, each playing one clip with its own volume and
// loop flag, summed into float stereo at the device's rate. The device's thread calls Mix; the
// game thread calls everything else. A single lock guards the voices, and the audio thread holds
// it only while it mixes one block (a few microseconds), so neither side waits for long.
//
// A voice is named by a VoiceId handle; a stale handle (its voice destroyed) is ignored by every
// call, so a component that outlives its mixer entry does no harm.
//
// Nothing the game does jumps the output in one sample, which would click: a change of a voice's
// volume, of a bus gain, of the master gain, mute and suspend move over kFadeSeconds, and a voice
// that is paused, stopped, restarted, given another clip or destroyed while it sounds plays on
// from where it was for that long while it fades out (its state changes at once). Resume fades
// in. Only a clip's own start is left sharp, as it was recorded.

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/loudness_meter.h"

namespace engine {

// Where a voice's sound goes before the sum: each bus has its own gain, so the music and the
// effects can be levelled against each other and switched off one at a time.
enum class Bus : uint8_t { Effects = 0, Music = 1 };
inline constexpr int kBusCount = 2;

// What the sum looked like before the limiter since the last reset: the loudest sample and how
// many frames went above kCeiling (-1 dBFS). The limiter is for rare peaks; ordinary play
// stays under the ceiling.
// The loudness is what comes out of the limiter (before mute), as an EBU R128 meter reads it.
struct MixMeter {
  static constexpr float kCeiling = 0.891251f;
  float peak = 0;
  int64_t framesOver = 0;
  int64_t frames = 0;
  float loudness = LoudnessMeter::kSilence;  // integrated, LUFS
};

struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live voice

  bool Valid() const { return generation != 0; }
  friend bool operator==(VoiceId a, VoiceId b) = default;
};

class Mixer {
 public:
  // rate: the output's frames per second, usually 44100 or 48000.
  explicit Mixer(int rate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int Rate() const { return _rate; }

  VoiceId CreateVoice();
  // Stops the voice and frees its slot; the handle reads as stale afterwards.
  void DestroyVoice(VoiceId id);
  bool Exists(VoiceId id) const;
  int VoiceCount() const;

  // Assigning a clip stops the voice and rewinds it. nullptr clears the clip.
  void SetClip(VoiceId id, AudioClipPtr clip);
  AudioClipPtr Clip(VoiceId id) const;
  // Linear gain, 1 = the clip as recorded. Negative values read as 0.
  void SetVolume(VoiceId id, float volume);
  float Volume(VoiceId id) const;
  void SetLoop(VoiceId id, bool loop);
  bool Loop(VoiceId id) const;
  // New voices play on Bus::Effects.
  void SetBus(VoiceId id, Bus bus);
  Bus GetBus(VoiceId id) const;
  // Linear gain of a whole bus, applied to every voice on it; 1 by default.
  void SetBusGain(Bus bus, float gain);
  float BusGain(Bus bus) const;
  // Linear gain of the sum of the buses, before the limiter; 1 by default.
  void SetMasterGain(float gain);
  float MasterGain() const;
  // How long every change of gain takes; at 1000 frames a second, 15 frames.
  static constexpr float kFadeSeconds = 0.015f;
  int FadeFrames() const { return _fadeFrames; }

  // Starts from the beginning now (on the next mixed sample).
  void Play(VoiceId id);
  // Starts from the beginning and plays the clip through once whatever the loop flag says.
  void PlayOnce(VoiceId id);
  // Starts from the beginning when the DSP clock reaches dspTime (seconds); a time already
  // passed starts at once. The voice counts as playing while it waits.
  void PlayScheduled(VoiceId id, double dspTime);
  // Pause keeps the play position; Resume goes on from it. Resume of a voice that is not paused
  // does nothing.
  void Pause(VoiceId id);
  void Resume(VoiceId id);
  // Stops and rewinds.
  void Stop(VoiceId id);
  // Playing or waiting for a scheduled start; a paused or finished voice is not playing.
  bool IsPlaying(VoiceId id) const;
  bool IsPaused(VoiceId id) const;

  // The play position in frames of the clip (not of the device).
  int64_t PlayPosition(VoiceId id) const;
  void SetPlayPosition(VoiceId id, int64_t frame);

  // Seconds of output mixed so far: the clock that scheduled starts use.
  double DspTime() const;
  int64_t DspFrames() const;

  // Mute silences the output only; voices go on playing and keep their state.
  void SetMuted(bool muted);
  bool Muted() const;
  // The same silence for a while the window is minimised; kept apart from SetMuted so that
  // coming back never unmutes a run started muted.
  void SetSuspended(bool suspended);
  bool Suspended() const;
  // Held: Mix writes silence and Skip does nothing, so no voice, fade or clock moves, as if no
  // output pulled. For clips still being made: a voice started meanwhile waits at its first
  // sample instead of finding its clip empty and stopping.
  void SetHeld(bool held);
  bool Held() const;

  MixMeter Meter() const;
  void ResetMeter();

  // Audio thread: writes frames * 2 interleaved stereo floats and advances the DSP clock.
  void Mix(float* out, int frames);
  // What Mix does to the voices and the clock, without making the sound: positions move on,
  // clips end, scheduled starts begin and every fade goes its way, exactly as Mix would move
  // them; the meters and the tap see none of it.
  void Skip(int frames);
  // Called at the end of every Mix with what it wrote (a recording of the output); the empty
  // function takes the tap away. It runs on the thread that mixes, under the mixer's lock.
  using Tap = std::function<void(const float* stereo, int frames)>;
  void SetTap(Tap tap);

  // The output stage: unchanged up to 0.8, then bent smoothly so it never reaches full scale.
  static float SoftLimit(float sample);
  static constexpr float kKnee = 0.8f;  // where SoftLimit starts to bend

 private:
  enum class State : uint8_t { Stopped, Scheduled, Playing, Paused };

  // A gain that moves to its target in straight steps, one a sample.
  struct Ramp {
    float value = 1, target = 1, step = 0;
    void Jump(float to) {
      value = target = to;
      step = 0;
    }
    void To(float to, int frames);
    float Next();
    bool Still() const { return step == 0; }
  };

  // The sound of a voice that was cut off, played on while it fades to nothing.
  struct Tail {
    AudioClipPtr clip;
    double position = 0.0;
    bool loop = false;
    Bus bus = Bus::Effects;
    float gain = 0, step = 0;
    bool active = false;
  };

  struct Voice {
    uint32_t generation = 0;
    bool alive = false;
    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    bool once = false;
    Bus bus = Bus::Effects;
    State state = State::Stopped;
    State pausedFrom = State::Stopped;
    double position = 0.0;   // in clip frames, fractional while resampling
    int64_t startFrame = 0;  // DSP frame of a scheduled start
    Ramp gain;               // the volume as applied, sample by sample
    Tail tail;
  };

  // Mixed in chunks of at most this many frames, in buffers kept from call to call.
  static constexpr int kChunk = 256;

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  // Whether the voice is making sound now (not waiting, paused or silent).
  static bool Sounding(const Voice& voice);
  // What the voice sounds like now goes on as its tail, fading out. Returns the clip of the
  // tail it replaces, for the caller to release outside the lock.
  AudioClipPtr CutOff(Voice& voice);
  void MixVoice(Voice& voice, int frames, int64_t blockStart);
  void MixTail(Tail& tail, int frames);
  void MixChunk(float* out, int frames);
  void SkipChunk(int frames);

  const int _rate;
  const int _fadeFrames;
  mutable std::mutex _mutex;
  std::vector<Voice> _voices;
  std::vector<uint32_t> _free;
  int64_t _dspFrames = 0;
  bool _muted = false;
  bool _held = false;
  bool _suspended = false;
  float _busGain[kBusCount] = {1, 1};
  float _masterGain = 1;
  Ramp _busLevel[kBusCount];
  Ramp _masterLevel;
  Ramp _outputLevel;  // 0 while muted or suspended
  // Tails of voices destroyed while they sounded; a finished one is dropped on the game thread.
  std::vector<Tail> _orphans;
  std::array<std::array<float, 2 * kChunk>, kBusCount> _busSum{};
  std::array<float, 2 * kChunk> _scratch{};
  MixMeter _meter;
  LoudnessMeter _loudness;
  Tap _tap;
  int _liveCount = 0;
  bool _rendering = true;  // false while Skip moves the voices on without sound
};

}  // namespace engine
