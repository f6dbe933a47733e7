/*
 * Plays many clips at once into one interleaved stereo stream. Control calls change voices under a
 * single mutex, and Mix and Skip take the same one, so a change lands between blocks and never
 * inside one. For each chunk, MixVoice and MixTail read clips through ReadClip and add them to the
 * bus sums; MixChunk then applies the bus and master levels, the limiter and the output level.
 * Where a sounding voice is cut, CutOff first copies it to a tail that fades out while the voice
 * itself is already free to do something else.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Reads up to `frames` frames of the clip from `position` at the output rate into dst (stereo,
// added to nothing: dst is overwritten), or only moves the position on when dst is null. Returns
// how many frames it read; fewer when a clip that does not loop ends, and then `ended` is set
// and the position is back at 0.
int ReadClip(const AudioClip& clip, int rate, double& position, bool loop, float* dst, int frames,
             bool& ended) {
  ended = false;
  const int64_t length = clip.Frames();
  const int channels = clip.channels;
  const float* samples = clip.samples.data();
  // Same rate: whole-frame runs straight from the clip up to its end.
  if (clip.frequency == rate && position == std::floor(position)) {
    int64_t p = int64_t(position);
    int i = 0;
    while (i < frames) {
      // A run ends at the block's end or the clip's, whichever is nearer. Looping a 1000-frame
      // clip from 900 with 256 frames wanted copies 100, wraps, copies 156 and leaves the position
      // at 156.
      const int run = int(std::min<int64_t>(frames - i, length - p));
      if (dst && channels == 1) {
        const float* src = samples + p;
        for (int k = 0; k < run; ++k) dst[2 * (i + k)] = dst[2 * (i + k) + 1] = src[k];
      } else if (dst) {
        std::memcpy(dst + 2 * i, samples + 2 * p, sizeof(float) * 2 * size_t(run));
      }
      i += run;
      p += run;
      // Tested even when the block is exactly full, so the stored position never rests on the
      // clip's length and a clip ending on a block's edge reports its end at once.
      if (p >= length) {
        if (!loop) {
          position = 0.0;
          ended = true;
          return i;
        }
        p = 0;
      }
    }
    position = double(p);
    return frames;
  }

  // Different rate: linear interpolation; the frame after the last is the first when looping.
  const double step = double(clip.frequency) / rate;
  // Positions are fractional here. A 24000 Hz clip on a 48000 Hz output moves half a clip frame
  // per output frame: 0, 0.5, 1 and so on.
  double pos = position;
  for (int i = 0; i < frames; ++i) {
    if (dst) {
      const int64_t p0 = int64_t(pos);
      const float t = float(pos - double(p0));
      int64_t p1 = p0 + 1;
      bool p1Silent = false;
      // The last frame has no successor. A loop blends it into frame 0; a clip played once blends
      // it into silence, and p1 becomes 0 only to stay a valid index.
      if (p1 >= length) {
        p1 = 0;
        p1Silent = !loop;
      }
      if (channels == 1) {
        const float a = samples[p0];
        const float b = p1Silent ? 0.0f : samples[p1];
        dst[2 * i] = dst[2 * i + 1] = a + (b - a) * t;
      } else {
        const float al = samples[2 * p0], ar = samples[2 * p0 + 1];
        const float bl = p1Silent ? 0.0f : samples[2 * p1];
        const float br = p1Silent ? 0.0f : samples[2 * p1 + 1];
        dst[2 * i] = al + (bl - al) * t;
        dst[2 * i + 1] = ar + (br - ar) * t;
      }
    }
    pos += step;
    if (pos >= double(length)) {
      if (!loop) {
        position = 0.0;
        ended = true;
        return i + 1;
      }
      // The fraction past the end is kept, so loops do not drift: 100.25 in a 100-frame clip
      // becomes 0.25. The remainder also copes with a step longer than the whole clip.
      pos = std::fmod(pos, double(length));
    }
  }
  position = pos;
  return frames;
}

// MixVoice asks this before it reads. ReadClip handles one or two channels only, and an empty
// looping clip would give it runs of 0 frames without end.
bool Playable(const AudioClip& clip) {
  return clip.Frames() > 0 && clip.channels >= 1 && clip.channels <= 2 && clip.frequency > 0;
}

}  // namespace

// Sets a straight line from the current value, wherever an earlier ramp has got to, so a change of
// mind midway makes no jump. Asking again for the same target returns early; otherwise repeated
// calls would keep stretching the fade.
void Mixer::Ramp::To(float to, int frames) {
  if (to == target) return;
  target = to;
  step = (to - value) / float(std::max(frames, 1));
  if (step == 0) value = to;
}

float Mixer::Ramp::Next() {
  if (step != 0) {
    value += step;
    // One test for both directions: a rising ramp stops at or above its target, a falling one
    // below it. The value then snaps to the exact target, which the comparisons with 0 and 1 in
    // MixVoice and MixChunk depend on.
    if ((step > 0) == (value >= target)) {
      value = target;
      step = 0;
    }
  }
  return value;
}

Mixer::Mixer(int rate)
    : _rate(rate > 0 ? rate : 48000),
      _fadeFrames(std::max(1, int(std::lround(kFadeSeconds * _rate)))),
      _loudness(_rate) {
  // Room is set aside once. DestroyVoice adds a tail only while there is spare capacity, so the
  // list never reallocates.
  _orphans.reserve(16);
}

// The caller must hold _mutex, and may use the pointer only while it does. The generation tells a
// reused slot from its former owner: once slot 3 goes from generation 1 to 2, an id of {3, 1}
// finds nothing.
Mixer::Voice* Mixer::Find(VoiceId id) {
  if (id.index >= _voices.size()) return nullptr;
  Voice& voice = _voices[id.index];
  return voice.alive && voice.generation == id.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
  return const_cast<Mixer*>(this)->Find(id);
}

// A gain of 0 that is still moving counts as sounding, since a voice just resumed begins there.
// Scheduled and paused voices do not count.
bool Mixer::Sounding(const Voice& voice) {
  return voice.clip && voice.state == State::Playing &&
         (voice.gain.value > 0 || !voice.gain.Still());
}

// Call this with _mutex held and before changing the voice's clip, state, position or gain,
// because the tail copies them. A voice has one tail, so a second cut during a fade replaces the
// first. The replaced tail's clip is returned for the caller to release.
AudioClipPtr Mixer::CutOff(Voice& voice) {
  AudioClipPtr released = std::move(voice.tail.clip);
  voice.tail = Tail{};
  if (!Sounding(voice) || voice.gain.value <= 0) return released;
  Tail& tail = voice.tail;
  tail.clip = voice.clip;
  tail.position = voice.position;
  tail.loop = voice.loop && !voice.once;
  tail.bus = voice.bus;
  tail.gain = voice.gain.value;
  // The fade takes _fadeFrames from any starting gain, so a quiet voice has a smaller step, not a
  // shorter fade.
  tail.step = tail.gain / float(_fadeFrames);
  tail.active = true;
  return released;
}

VoiceId Mixer::CreateVoice() {
  // Declared before the lock and therefore destroyed after it: a clip whose last reference goes
  // here is freed once the mutex is open again. The other methods that replace a clip use the same
  // order.
  std::vector<AudioClipPtr> released;
  std::lock_guard lock(_mutex);
  // Finished tails of destroyed voices let go of their clips here, on the game thread.
  for (Tail& t : _orphans)
    if (!t.active) released.push_back(std::move(t.clip));
  std::erase_if(_orphans, [](const Tail& t) { return !t.active; });
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = uint32_t(_voices.size());
    _voices.emplace_back();
  }
  Voice& voice = _voices[index];
  uint32_t generation = voice.generation + 1;
  // When the counter wraps round, 0 is skipped, so no live voice ever has generation 0.
  if (generation == 0) generation = 1;
  released.push_back(std::move(voice.tail.clip));
  voice = Voice{};
  voice.generation = generation;
  voice.alive = true;
  ++_liveCount;
  return VoiceId{index, generation};
}

void Mixer::DestroyVoice(VoiceId id) {
  // The clip references are dropped here, on the caller's thread, never inside Mix.
  AudioClipPtr released, tailClip;
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice) return;
  tailClip = CutOff(*voice);
  // A voice that goes while it sounds fades out all the same, on the mixer's own list.
  if (voice->tail.active && _orphans.size() < _orphans.capacity())
    _orphans.push_back(std::move(voice->tail));
  // If the list was full, the sound ends without a fade. Dropping the tail cannot free the clip
  // here, as voice->clip still refers to it until the next line.
  voice->tail = Tail{};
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

// Stops the voice and rewinds it, even when given the clip it already has; volume, loop flag and
// bus stay. A null clip leaves the voice alive, and the play calls then do nothing.
void Mixer::SetClip(VoiceId id, AudioClipPtr clip) {
  AudioClipPtr released, tailClip;
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice) return;
  tailClip = CutOff(*voice);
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
  Voice* voice = Find(id);
  if (!voice) return;
  // volume is the value asked for, which Volume reports at once; gain is what the mix applies and
  // may still be on its way there. Negative values become 0, but there is no upper bound.
  voice->volume = std::max(0.0f, volume);
  // A silent voice takes its new volume at once; one that sounds moves to it.
  if (Sounding(*voice))
    voice->gain.To(voice->volume, _fadeFrames);
  else
    voice->gain.Jump(voice->volume);
}

void Mixer::SetBus(VoiceId id, Bus bus) {
  std::lock_guard lock(_mutex);
  // Only the voice moves, from the next chunk on; a tail already fading stays on the bus it was
  // cut from.
  if (Voice* voice = Find(id)) voice->bus = bus;
}

Bus Mixer::GetBus(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* voice = Find(id);
  return voice ? voice->bus : Bus::Effects;
}

void Mixer::SetBusGain(Bus bus, float gain) {
  std::lock_guard lock(_mutex);
  const int b = static_cast<int>(bus);
  _busGain[b] = std::max(0.0f, gain);
  _busLevel[b].To(_busGain[b], _fadeFrames);
}

float Mixer::BusGain(Bus bus) const {
  std::lock_guard lock(_mutex);
  return _busGain[static_cast<int>(bus)];
}

void Mixer::SetMasterGain(float gain) {
  std::lock_guard lock(_mutex);
  _masterGain = std::max(0.0f, gain);
  _masterLevel.To(_masterGain, _fadeFrames);
}

float Mixer::MasterGain() const {
  std::lock_guard lock(_mutex);
  return _masterGain;
}

void Mixer::SetSuspended(bool suspended) {
  std::lock_guard lock(_mutex);
  _suspended = suspended;
  // Mute and suspend share one output level, so lifting either leaves silence while the other is
  // set. Voices and clock run on underneath, unlike under SetHeld.
  _outputLevel.To(_muted || _suspended ? 0.0f : 1.0f, _fadeFrames);
}

bool Mixer::Suspended() const {
  std::lock_guard lock(_mutex);
  return _suspended;
}

// Holding freezes everything: Mix writes zeros and Skip returns before any chunk, so clock,
// positions and fades stay where they are, and the tap is not called.
void Mixer::SetHeld(bool held) {
  std::lock_guard lock(_mutex);
  _held = held;
}

bool Mixer::Held() const {
  std::lock_guard lock(_mutex);
  return _held;
}

void Mixer::SetMuted(bool muted) {
  std::lock_guard lock(_mutex);
  _muted = muted;
  _outputLevel.To(_muted || _suspended ? 0.0f : 1.0f, _fadeFrames);
}

bool Mixer::Muted() const {
  std::lock_guard lock(_mutex);
  return _muted;
}

MixMeter Mixer::Meter() const {
  std::lock_guard lock(_mutex);
  MixMeter meter = _meter;
  meter.loudness = _loudness.Integrated();
  return meter;
}

void Mixer::ResetMeter() {
  std::lock_guard lock(_mutex);
  _meter = {};
  _loudness.Reset();
}

// The tap runs inside Mix with _mutex held, so the time it takes delays every other call on the
// mixer. The old one is destroyed after the lock is released.
void Mixer::SetTap(Tap tap) {
  Tap released;
  std::lock_guard lock(_mutex);
  released = std::move(_tap);
  _tap = std::move(tap);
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
  AudioClipPtr tailClip;
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || !voice->clip) return;
  tailClip = CutOff(*voice);
  voice->state = State::Playing;
  voice->once = false;
  voice->position = 0.0;
  // A start from the top takes its full volume at once, which keeps the clip's attack; only Resume
  // and a jump in mid-sound fade in.
  voice->gain.Jump(voice->volume);
}

void Mixer::PlayOnce(VoiceId id) {
  AudioClipPtr tailClip;
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || !voice->clip) return;
  tailClip = CutOff(*voice);
  voice->state = State::Playing;
  // Overrides the loop flag for this run without changing it; the next Play or PlayScheduled
  // clears it.
  voice->once = true;
  voice->position = 0.0;
  voice->gain.Jump(voice->volume);
}

void Mixer::PlayScheduled(VoiceId id, double dspTime) {
  AudioClipPtr tailClip;
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || !voice->clip) return;
  tailClip = CutOff(*voice);
  voice->state = State::Scheduled;
  voice->once = false;
  voice->position = 0.0;
  // Seconds become a frame on the clock: 2.5 at 48000 Hz is frame 120000. A time already past
  // becomes the present one, so the voice starts with the next chunk.
  voice->startFrame = std::max<int64_t>(_dspFrames, int64_t(std::llround(dspTime * _rate)));
}

void Mixer::Pause(VoiceId id) {
  AudioClipPtr tailClip;
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || (voice->state != State::Playing && voice->state != State::Scheduled)) return;
  tailClip = CutOff(*voice);
  // Remembered so that a voice paused while waiting goes back to waiting. Its startFrame is
  // unchanged; if that has passed by then, it starts in the next chunk mixed.
  voice->pausedFrom = voice->state;
  voice->state = State::Paused;
}

void Mixer::Resume(VoiceId id) {
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice || voice->state != State::Paused) return;
  voice->state = voice->pausedFrom;
  // It goes on from where it stopped, faded in.
  voice->gain.Jump(0);
  voice->gain.To(voice->volume, _fadeFrames);
}

void Mixer::Stop(VoiceId id) {
  AudioClipPtr tailClip;
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice) return;
  tailClip = CutOff(*voice);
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
  return voice ? int64_t(voice->position) : 0;
}

void Mixer::SetPlayPosition(VoiceId id, int64_t frame) {
  AudioClipPtr tailClip;
  std::lock_guard lock(_mutex);
  Voice* voice = Find(id);
  if (!voice) return;
  int64_t frames = voice->clip ? voice->clip->Frames() : 0;
  // Held to the clip's last frame: 5000 in a 1000-frame clip becomes 999. With no clip or an empty
  // one the result is 0.
  const double to = double(std::clamp<int64_t>(frame, 0, std::max<int64_t>(0, frames - 1)));
  if (to == voice->position) return;
  // A jump in the middle of a sound is a cut too: the old place fades out, the new one in.
  const bool sounding = Sounding(*voice);
  tailClip = CutOff(*voice);
  voice->position = to;
  if (sounding) {
    voice->gain.Jump(0);
    voice->gain.To(voice->volume, _fadeFrames);
  }
}

double Mixer::DspTime() const {
  std::lock_guard lock(_mutex);
  return double(_dspFrames) / _rate;
}

int64_t Mixer::DspFrames() const {
  std::lock_guard lock(_mutex);
  return _dspFrames;
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(_mutex);
  if (_held) {
    std::fill_n(out, 2 * frames, 0.0f);
    return;
  }
  for (int done = 0; done < frames; done += kChunk)
    MixChunk(out + 2 * done, std::min(kChunk, frames - done));
  if (_tap) _tap(out, frames);
}

void Mixer::Skip(int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(_mutex);
  if (_held) return;
  // MixVoice and MixTail read this flag: they move positions and gains on but write no samples. It
  // is set back before the lock opens, so Mix never sees it off.
  _rendering = false;
  for (int done = 0; done < frames; done += kChunk) SkipChunk(std::min(kChunk, frames - done));
  _rendering = true;
}

// MixChunk's steps that change state, in the same chunks, without a sample.
void Mixer::SkipChunk(int frames) {
  const int64_t blockStart = _dspFrames;
  for (Voice& voice : _voices) {
    if (!voice.alive) continue;
    if (voice.tail.active) MixTail(voice.tail, frames);
    if (voice.clip && (voice.state == State::Playing || voice.state == State::Scheduled))
      MixVoice(voice, frames, blockStart);
  }
  for (Tail& tail : _orphans)
    if (tail.active) MixTail(tail, frames);
  _dspFrames += frames;
  Ramp& effectsLevel = _busLevel[static_cast<int>(Bus::Effects)];
  Ramp& musicLevel = _busLevel[static_cast<int>(Bus::Music)];
  for (Ramp* ramp : {&effectsLevel, &musicLevel, &_masterLevel, &_outputLevel})
    for (int i = 0; i < frames && !ramp->Still(); ++i) ramp->Next();
}

void Mixer::MixChunk(float* out, int frames) {
  for (auto& sum : _busSum) std::fill_n(sum.data(), 2 * frames, 0.0f);
  // The clock at the chunk's first frame, taken before _dspFrames moves on; scheduled starts are
  // measured from it.
  const int64_t blockStart = _dspFrames;
  for (Voice& voice : _voices) {
    if (!voice.alive) continue;
    if (voice.tail.active) MixTail(voice.tail, frames);
    if (voice.clip && (voice.state == State::Playing || voice.state == State::Scheduled))
      MixVoice(voice, frames, blockStart);
  }
  for (Tail& tail : _orphans)
    if (tail.active) MixTail(tail, frames);
  _dspFrames += frames;

  const float* effects = _busSum[static_cast<int>(Bus::Effects)].data();
  const float* music = _busSum[static_cast<int>(Bus::Music)].data();
  Ramp& effectsLevel = _busLevel[static_cast<int>(Bus::Effects)];
  Ramp& musicLevel = _busLevel[static_cast<int>(Bus::Music)];
  float blockPeak = 0;
  for (int i = 0; i < frames; ++i) {
    const float e = effectsLevel.Next(), m = musicLevel.Next(), master = _masterLevel.Next();
    const float left = (effects[2 * i] * e + music[2 * i] * m) * master;
    const float right = (effects[2 * i + 1] * e + music[2 * i + 1] * m) * master;
    out[2 * i] = left;
    out[2 * i + 1] = right;
    const float loudest = std::max(std::fabs(left), std::fabs(right));
    blockPeak = std::max(blockPeak, loudest);
    // Peak and overs are counted before the limiter, so they show how far the raw sum went; the
    // loudness below is measured after it.
    if (loudest > MixMeter::kCeiling) ++_meter.framesOver;
  }
  _meter.peak = std::max(_meter.peak, blockPeak);
  _meter.frames += frames;
  // A block that stays under the knee, as ordinary play does, passes the limiter untouched.
  if (blockPeak > kKnee)
    for (int i = 0; i < frames * 2; ++i) out[i] = SoftLimit(out[i]);
  _loudness.Add(out, frames);
  // Mute and suspend act last, so the meters still read a silent headless run's levels.
  if (_outputLevel.Still() && _outputLevel.value == 1) return;
  for (int i = 0; i < frames; ++i) {
    const float g = _outputLevel.Next();
    out[2 * i] *= g;
    out[2 * i + 1] *= g;
  }
}

float Mixer::SoftLimit(float sample) {
  // Below the knee the sum passes untouched; above it, it bends smoothly towards full scale, so
  // many loud voices at once saturate gently instead of crackling at a hard clip.
  constexpr float kRoom = 1.0f - kKnee;
  const float magnitude = std::fabs(sample);
  if (magnitude <= kKnee) return sample;
  // tanh starts with a slope of 1, so the curve leaves the knee without a corner, and its limit of
  // 1 keeps the result within full scale. With a knee of 0.8, for example, an input of 1.0 would
  // give about 0.95.
  return std::copysign(kKnee + kRoom * std::tanh((magnitude - kKnee) / kRoom), sample);
}

void Mixer::MixVoice(Voice& voice, int frames, int64_t blockStart) {
  const AudioClip& clip = *voice.clip;
  if (!Playable(clip)) {
    voice.state = State::Stopped;
    voice.position = 0.0;
    return;
  }
  int i = 0;
  if (voice.state == State::Scheduled) {
    // A start at exactly blockStart + frames belongs to the next chunk's first frame.
    if (voice.startFrame >= blockStart + frames) return;
    // Starts are exact to the frame: with a chunk of 256 from frame 1000 and a start at 1100, i is
    // 100, and 156 frames are read and added from there.
    i = int(std::max<int64_t>(0, voice.startFrame - blockStart));
    voice.state = State::Playing;
    voice.position = 0.0;
    voice.gain.Jump(voice.volume);
  }
  const bool loop = voice.loop && !voice.once;
  // A voice faded out to nothing (a music layer not in use) adds nothing; it only goes on.
  const bool silent = voice.gain.Still() && voice.gain.value == 0;
  bool ended = false;
  const bool sounds = !silent && _rendering;
  // Silent voices are read too, with no destination, so their positions keep step with the voices
  // that are heard.
  const int read = ReadClip(clip, _rate, voice.position, loop, sounds ? _scratch.data() : nullptr,
                            frames - i, ended);
  if (!silent && !_rendering) {
    // The gain moves only by the frames actually read, just as the mixing loop below would move
    // it.
    for (int k = 0; k < read && !voice.gain.Still(); ++k) voice.gain.Next();
  } else if (!silent) {
    float* sum = _busSum[static_cast<int>(voice.bus)].data() + 2 * i;
    const float* src = _scratch.data();
    if (voice.gain.Still()) {
      const float g = voice.gain.value;
      for (int k = 0; k < 2 * read; ++k) sum[k] += src[k] * g;
    } else {
      for (int k = 0; k < read; ++k) {
        const float g = voice.gain.Next();
        sum[2 * k] += src[2 * k] * g;
        sum[2 * k + 1] += src[2 * k + 1] * g;
      }
    }
  }
  if (ended) voice.state = State::Stopped;
}

void Mixer::MixTail(Tail& tail, int frames) {
  bool ended = false;
  // Reads no further than the fade needs: a gain of 0.5 with a step of 0.125 has 4 frames left,
  // however long the chunk.
  const int wanted = std::min(frames, int(std::ceil(tail.gain / tail.step)));
  const int read = ReadClip(*tail.clip, _rate, tail.position, tail.loop,
                            _rendering ? _scratch.data() : nullptr, std::max(wanted, 0), ended);
  float* sum = _busSum[static_cast<int>(tail.bus)].data();
  for (int k = 0; k < read; ++k) {
    // Lowered before use, so the fade's last frame is already at 0, and the clamp stops rounding
    // from turning the gain negative.
    tail.gain = std::max(0.0f, tail.gain - tail.step);
    if (!_rendering) continue;
    sum[2 * k] += _scratch[2 * k] * tail.gain;
    sum[2 * k + 1] += _scratch[2 * k + 1] * tail.gain;
  }
  // The clip reference stays until the game thread next touches the voice: never freed here.
  if (ended || tail.gain <= 0) tail.active = false;
}

}  // namespace engine
