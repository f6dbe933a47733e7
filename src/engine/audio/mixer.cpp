/*
 * Sums voices into interleaved stereo blocks, resampling clips whose rate differs from the
 * output's. Control calls find a voice by its handle and change its slot under _mutex; the next
 * Mix sees the change once it takes the same lock. Mix hands playing and scheduled voices to
 * MixVoice, which adds their samples to the block and moves them on. It then advances the DSP
 * clock, meters the sum, and silences or limits it. The clock moves only there, so it stands still
 * while Mix is not called.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// A rate of zero or less becomes 48000, so the divisions by _rate are well defined.
Mixer::Mixer(int rate) : _rate(rate > 0 ? rate : 48000) {}

// The caller must hold _mutex, and may use the pointer only while it does: CreateVoice can grow
// _voices and move the slots. The generation must match as well as the index, because a freed slot
// is used again.
Mixer::Voice* Mixer::Find(VoiceId id) {
  if (id.index >= _voices.size()) return nullptr;
  Voice& voice = _voices[id.index];
  return voice.alive && voice.generation == id.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
  return const_cast<Mixer*>(this)->Find(id);
}

VoiceId Mixer::CreateVoice() {
  std::lock_guard lock(_mutex);
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = uint32_t(_voices.size());
    _voices.emplace_back();
  }
  Voice& voice = _voices[index];
  // Read before the slot is reset below, which would clear it. Raising it makes handles to the
  // slot's earlier voice stale; on wrap-around 0 is skipped, since it marks an invalid handle.
  uint32_t generation = voice.generation + 1;
  if (generation == 0) generation = 1;
  voice = Voice{};
  voice.generation = generation;
  voice.alive = true;
  ++_liveCount;
  return VoiceId{index, generation};
}

void Mixer::DestroyVoice(VoiceId id) {
  // The clip reference is dropped here, on the caller's thread, never inside Mix.
  AudioClipPtr released;
  // Locked after `released` is declared: locals die in reverse order, so the mutex is free again
  // before the clip's memory may be released, and Mix does not wait for that.
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice) return;
  released = std::move(voice->clip);
  voice->alive = false;
  voice->state = State::Stopped;
  _free.push_back(id.index);
  --_liveCount;
}

bool Mixer::Exists(VoiceId id) const {
  std::lock_guard lock(_mutex);
  return Find(id) != nullptr;
}

int Mixer::VoiceCount() const {
  std::lock_guard lock(_mutex);
  return _liveCount;
}

void Mixer::SetClip(VoiceId id, AudioClipPtr clip) {
  AudioClipPtr released;
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice) return;
  // Swapped out under the lock but dropped after it, as in DestroyVoice.
  released = std::move(voice->clip);
  voice->clip = std::move(clip);
  voice->state = State::Stopped;
  voice->position = 0.0;
}

AudioClipPtr Mixer::Clip(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* voice = Find(id);
  return voice ? voice->clip : nullptr;
}

void Mixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(_mutex);
  // With 0 as the first argument, a NaN volume also ends up as 0.
  if (Voice* voice = Find(id)) voice->volume = std::max(0.0f, volume);
}

void Mixer::SetBus(VoiceId id, Bus bus) {
  std::lock_guard lock(_mutex);
  if (Voice* voice = Find(id)) voice->bus = bus;
}

Bus Mixer::GetBus(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* voice = Find(id);
  return voice ? voice->bus : Bus::Effects;
}

void Mixer::SetBusGain(Bus bus, float gain) {
  std::lock_guard lock(_mutex);
  _busGain[static_cast<int>(bus)] = std::max(0.0f, gain);
}

float Mixer::BusGain(Bus bus) const {
  std::lock_guard lock(_mutex);
  return _busGain[static_cast<int>(bus)];
}

void Mixer::SetSuspended(bool suspended) {
  std::lock_guard lock(_mutex);
  _suspended = suspended;
}

bool Mixer::Suspended() const {
  std::lock_guard lock(_mutex);
  return _suspended;
}

MixMeter Mixer::Meter() const {
  std::lock_guard lock(_mutex);
  return _meter;
}

void Mixer::ResetMeter() {
  std::lock_guard lock(_mutex);
  _meter = {};
}

float Mixer::Volume(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* voice = Find(id);
  return voice ? voice->volume : 0.0f;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(_mutex);
  if (Voice* voice = Find(id)) voice->loop = loop;
}

bool Mixer::Loop(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* voice = Find(id);
  return voice && voice->loop;
}

void Mixer::Play(VoiceId id) {
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || !voice->clip) return;
  voice->state = State::Playing;
  voice->once = false;
  voice->position = 0.0;
}

void Mixer::PlayOnce(VoiceId id) {
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || !voice->clip) return;
  voice->state = State::Playing;
  // Overrides the loop flag without changing it, until Play or PlayScheduled clears it.
  voice->once = true;
  voice->position = 0.0;
}

void Mixer::PlayScheduled(VoiceId id, double dspTime) {
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || !voice->clip) return;
  voice->state = State::Scheduled;
  voice->once = false;
  voice->position = 0.0;
  // Seconds become a DSP frame: 1.5 s at 48000 is frame 72000. A time already passed is raised to
  // the current frame, the start of the next block.
  voice->startFrame = std::max<int64_t>(_dspFrames, int64_t(std::llround(dspTime * _rate)));
}

void Mixer::Pause(VoiceId id) {
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || (voice->state != State::Playing && voice->state != State::Scheduled)) return;
  // Remembered so that a voice paused while waiting goes back to waiting. Its startFrame is
  // unchanged; if that has passed by then, the voice starts with the next block.
  voice->pausedFrom = voice->state;
  voice->state = State::Paused;
}

void Mixer::Resume(VoiceId id) {
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || voice->state != State::Paused) return;
  voice->state = voice->pausedFrom;
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice) return;
  voice->state = State::Stopped;
  voice->position = 0.0;
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* voice = Find(id);
  return voice && (voice->state == State::Playing || voice->state == State::Scheduled);
}

bool Mixer::IsPaused(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* voice = Find(id);
  return voice && voice->state == State::Paused;
}

int64_t Mixer::PlayPosition(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* voice = Find(id);
  // The fraction left by resampling is cut off.
  return voice ? int64_t(voice->position) : 0;
}

void Mixer::SetPlayPosition(VoiceId id, int64_t frame) {
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice) return;
  int64_t frames = voice->clip ? voice->clip->Frames() : 0;
  // Kept on an existing frame, because MixVoice reads there without a check: in a 100-frame clip,
  // 250 becomes 99. With no clip it is 0. A scheduled voice goes back to 0 when it starts,
  // whatever is set here.
  voice->position = double(std::clamp<int64_t>(frame, 0, std::max<int64_t>(0, frames - 1)));
}

double Mixer::DspTime() const {
  std::lock_guard lock(_mutex);
  return double(_dspFrames) / _rate;
}

int64_t Mixer::DspFrames() const {
  std::lock_guard lock(_mutex);
  return _dspFrames;
}

void Mixer::SetMuted(bool muted) {
  std::lock_guard lock(_mutex);
  _muted = muted;
}

bool Mixer::Muted() const {
  std::lock_guard lock(_mutex);
  return _muted;
}

void Mixer::Mix(float* out, int frames) {
  // The clamp comes before the cast, as a negative count would turn into a huge size. Voices add
  // to the buffer, so it must start at zero.
  std::memset(out, 0, sizeof(float) * 2 * size_t(std::max(frames, 0)));
  if (frames <= 0) return;
  std::lock_guard lock(_mutex);
  for (Voice& voice : _voices) {
    if (!voice.alive || !voice.clip) continue;
    if (voice.state == State::Playing || voice.state == State::Scheduled) {
      // The clock is not advanced until the loop ends, so voices scheduled for the same frame
      // start on the same sample.
      MixVoice(voice, out, frames, _dspFrames);
    }
  }
  _dspFrames += frames;
  float blockPeak = 0;
  for (int i = 0; i < frames; ++i) {
    const float loudest = std::max(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1]));
    blockPeak = std::max(blockPeak, loudest);
    // Counted per stereo frame, by its louder side, before muting and limiting change the buffer.
    if (loudest > MixMeter::kCeiling) ++_meter.framesOver;
  }
  _meter.peak = std::max(_meter.peak, blockPeak);
  _meter.frames += frames;
  // Silenced after mixing, so positions, scheduled starts and the meter go on as if the sound were
  // heard.
  if (_muted || _suspended) {
    std::memset(out, 0, sizeof(float) * 2 * size_t(frames));
    return;
  }
  // A block that stays under the knee, as ordinary play does, passes the limiter untouched.
  if (blockPeak > kKnee)
    for (int i = 0; i < frames * 2; ++i) out[i] = SoftLimit(out[i]);
}

float Mixer::SoftLimit(float sample) {
  // Below the knee the sum passes untouched; above it, it bends smoothly towards full scale, so
  // many loud voices at once saturate gently instead of crackling at a hard clip.
  constexpr float kRoom = 1.0f - kKnee;
  const float magnitude = std::fabs(sample);
  if (magnitude <= kKnee) return sample;
  // The curve leaves the knee with slope 1, so there is no corner. For 1.2: 0.8 + 0.2 * tanh(2) is
  // about 0.993; copysign gives -1.2 the mirrored result.
  return std::copysign(kKnee + kRoom * std::tanh((magnitude - kKnee) / kRoom), sample);
}

// Needs _mutex held. Adds to `out`, whose first frame is DSP frame blockStart, and leaves the
// voice's state and position ready for the next block.
void Mixer::MixVoice(Voice& voice, float* out, int frames, int64_t blockStart) {
  const AudioClip& clip = *voice.clip;
  const int64_t length = clip.Frames();
  const int channels = clip.channels;
  // An empty clip must stop here: when looping, the run loop below would never advance.
  if (length == 0 || channels < 1 || channels > 2 || clip.frequency <= 0) {
    voice.state = State::Stopped;
    voice.position = 0.0;
    return;
  }
  int i = 0;
  if (voice.state == State::Scheduled) {
    // With blockStart 48000 and 512 frames, a start at 48100 leaves 100 frames untouched and
    // begins at i = 100; a start at 48512 waits for the next block.
    if (voice.startFrame >= blockStart + frames) return;
    i = int(std::max<int64_t>(0, voice.startFrame - blockStart));
    voice.state = State::Playing;
    voice.position = 0.0;
  }
  const float gain = voice.volume * _busGain[static_cast<int>(voice.bus)];
  const bool loop = voice.loop && !voice.once;
  const float* samples = clip.samples.data();
  // Clip frames per output frame: 22050 Hz into 44100 Hz gives 0.5.
  const double step = double(clip.frequency) / _rate;

  // Same rate: whole-frame runs straight from the clip up to its end.
  if (clip.frequency == _rate && voice.position == std::floor(voice.position)) {
    int64_t p = int64_t(voice.position);
    while (i < frames) {
      // A run ends at the block's end or the clip's, whichever is nearer. From p = 900 in a
      // looping 1000-frame clip, a 256-frame block takes 100 frames, wraps, takes 156 and leaves p
      // at 156.
      const int run = int(std::min<int64_t>(frames - i, length - p));
      float* dst = out + 2 * i;
      // A voice faded out to nothing (a music layer not in use) adds nothing; it only goes on.
      if (gain != 0 && channels == 1) {
        const float* src = samples + p;
        for (int k = 0; k < run; ++k) {
          const float s = src[k] * gain;
          dst[2 * k] += s;
          dst[2 * k + 1] += s;
        }
      } else if (gain != 0) {
        const float* src = samples + 2 * p;
        for (int k = 0; k < run * 2; ++k) dst[k] += src[k] * gain;
      }
      i += run;
      p += run;
      if (p >= length) {
        if (!loop) {
          // The rest of the block keeps what other voices have added.
          voice.state = State::Stopped;
          voice.position = 0.0;
          return;
        }
        p = 0;
      }
    }
    voice.position = double(p);
    return;
  }

  // Different rate: linear interpolation; the frame after the last is the first when looping.
  double pos = voice.position;
  for (; i < frames; ++i) {
    const int64_t p0 = int64_t(pos);
    // The weight of the later frame: at 10.25 the result is three quarters of frame 10 and one
    // quarter of frame 11.
    const float t = float(pos - double(p0));
    int64_t p1 = p0 + 1;
    bool p1Silent = false;
    if (p1 >= length) {
      p1 = 0;
      // Without looping, the last frame fades towards silence rather than towards the clip's
      // beginning.
      p1Silent = !loop;
    }
    float left, right;
    if (channels == 1) {
      const float a = samples[p0];
      const float b = p1Silent ? 0.0f : samples[p1];
      left = right = a + (b - a) * t;
    } else {
      const float al = samples[2 * p0], ar = samples[2 * p0 + 1];
      const float bl = p1Silent ? 0.0f : samples[2 * p1];
      const float br = p1Silent ? 0.0f : samples[2 * p1 + 1];
      left = al + (bl - al) * t;
      right = ar + (br - ar) * t;
    }
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    pos += step;
    if (pos >= double(length)) {
      if (!loop) {
        voice.state = State::Stopped;
        voice.position = 0.0;
        return;
      }
      // Keeps the overshoot, so the loop's timing does not slip: 100.5 in a 100-frame clip goes on
      // at 0.5. fmod also covers a step longer than the whole clip.
      pos = std::fmod(pos, double(length));
    }
  }
  // Saved with its fraction, so the next block continues without a jump.
  voice.position = pos;
}

}  // namespace engine
