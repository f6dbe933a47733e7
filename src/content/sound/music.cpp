#include "content/sound/music.h"

#include <string_view>

#include "content/sound/synth.h"

namespace content {

using namespace synth;

namespace {

// One bar of 4/4: chord symbols ("C", "Am", or two of them for two beats each) and the melody
// as note:eighths tokens ("E5:1 G5:2", "r:2" is a rest).
struct Bar {
  std::string_view chords;
  std::string_view melody;
};

// The play-scene tune in C major: A (bars 1-8) then B (bars 9-16).
constexpr Bar kPlayTune[] = {
    {"C", "E5:1 G5:1 C6:2 G5:1 E5:1 D5:1 E5:1"},
    {"Am", "C5:1 E5:1 A5:2 G5:2 E5:2"},
    {"F", "F5:1 A5:1 C6:2 A5:1 G5:1 F5:1 A5:1"},
    {"G", "G5:3 F5:1 E5:2 D5:2"},
    {"C", "E5:1 G5:1 C6:2 D6:1 C6:1 B5:1 C6:1"},
    {"Am", "A5:2 E5:2 C5:1 D5:1 E5:2"},
    {"Dm G", "F5:1 E5:1 D5:2 B4:1 C5:1 D5:2"},
    {"C", "C5:4 r:2 G4:1 B4:1"},
    {"F", "C5:1 F5:1 A5:2 A5:1 G5:1 F5:2"},
    {"G", "D5:1 G5:1 B5:2 B5:1 A5:1 G5:2"},
    {"Em", "E5:1 G5:1 B5:2 A5:1 G5:1 E5:2"},
    {"Am", "A5:3 G5:1 A5:2 C6:2"},
    {"F", "C6:1 A5:1 F5:2 A5:1 C6:1 D6:2"},
    {"G", "B5:1 G5:1 D5:2 G5:1 A5:1 B5:2"},
    {"C Dm", "C6:2 G5:2 F5:2 A5:2"},
    {"G", "G5:2 D5:1 E5:1 F5:1 E5:1 D5:1 B4:1"},
};

// The menu tune in F major, slower and gentler.
constexpr Bar kMenuTune[] = {
    {"F", "A5:2 C6:2 A5:1 G5:1 F5:2"},     {"Dm", "D5:2 F5:2 A5:4"},
    {"Bb", "Bb5:2 A5:1 G5:1 F5:2 D5:2"},   {"C", "E5:2 G5:2 C6:2 Bb5:2"},
    {"F", "A5:2 C6:2 F6:2 E6:1 D6:1"},     {"Dm", "C6:2 A5:2 F5:2 A5:2"},
    {"Gm C", "G5:2 Bb5:2 A5:1 G5:1 E5:2"}, {"F", "F5:6 C5:2"},
};

// The game-over screen's loop in A minor: a sigh that turns hopeful on the way round.
constexpr Bar kGameoverTune[] = {
    {"Am", "E5:2 C5:2 A4:4"},
    {"F", "A4:2 C5:2 F5:2 E5:2"},
    {"Dm G", "D5:2 F5:2 B4:2 D5:2"},
    {"C E", "C5:4 B4:2 r:2"},
};

struct Chord {
  int root;  // pitch class 0..11
  bool minor;
};

int PitchClass(std::string_view& s) {
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  int pc = kLetters[s[0] - 'A'];
  s.remove_prefix(1);
  if (!s.empty() && s[0] == 'b') {
    --pc;
    s.remove_prefix(1);
  } else if (!s.empty() && s[0] == '#') {
    ++pc;
    s.remove_prefix(1);
  }
  return (pc + 12) % 12;
}

std::vector<Chord> ParseChords(std::string_view s) {
  std::vector<Chord> chords;
  while (!s.empty()) {
    if (s[0] == ' ') {
      s.remove_prefix(1);
      continue;
    }
    Chord c{PitchClass(s), false};
    if (!s.empty() && s[0] == 'm') {
      c.minor = true;
      s.remove_prefix(1);
    }
    chords.push_back(c);
  }
  return chords;
}

struct Note {
  int midi;   // -1 for a rest
  int start;  // eighths from the bar's start
  int length;
};

std::vector<Note> ParseMelody(std::string_view s) {
  std::vector<Note> notes;
  int at = 0;
  while (!s.empty()) {
    if (s[0] == ' ') {
      s.remove_prefix(1);
      continue;
    }
    int midi = -1;
    if (s[0] == 'r') {
      s.remove_prefix(1);
    } else {
      const int pc = PitchClass(s);
      midi = pc + 12 * (s[0] - '0' + 1);
      s.remove_prefix(1);
    }
    s.remove_prefix(1);  // ':'
    const int length = s[0] - '0';
    s.remove_prefix(1);
    if (midi >= 0) notes.push_back({midi, at, length});
    at += length;
  }
  return notes;
}

// A buffer that wraps: a note that rings past the loop's end sounds at its start, which is
// what a listener hears when the loop comes round, so the seam is inaudible.
class LoopTrack {
 public:
  explicit LoopTrack(int64_t length) : _buffer(size_t(length), 0.0f) {}
  int64_t Length() const { return int64_t(_buffer.size()); }
  float& At(int64_t i) {
    const int64_t n = Length();
    return _buffer[size_t(i >= n ? i - n : i)];
  }
  std::vector<float> Take() { return std::move(_buffer); }

 private:
  std::vector<float> _buffer;
};

// A struck bar: a warm fundamental, the fourth-ish overtone of a marimba and a soft knock.
void Marimba(LoopTrack& track, int64_t start, int midi, float seconds, float amp) {
  const float f = MidiToHz(float(midi));
  const float decay = std::clamp(0.55f * std::sqrt(440.0f / f), 0.18f, 0.6f);
  const int count = Samples(std::min(seconds + 0.25f, decay * 6.0f));
  Resonator p1(f), p2(f * 3.93f), p3(f * 2.0f);
  const float fall1 = std::exp(-1.0f / (decay * kRate));
  const float fall2 = std::exp(-1.0f / (decay * 0.2f * kRate));
  const float fall3 = std::exp(-1.0f / (decay * 0.5f * kRate));
  float a1 = amp, a2 = amp * 0.3f, a3 = amp * 0.12f;
  const int fadeOut = Samples(0.02);
  const int attack = Samples(0.002);
  for (int k = 0; k < count; ++k) {
    float env = k < attack ? float(k) / attack : 1.0f;
    if (k > count - fadeOut) env *= float(count - k) / fadeOut;
    track.At(start + k) += env * (a1 * p1.Next() + a2 * p2.Next() + a3 * p3.Next());
    a1 *= fall1;
    a2 *= fall2;
    a3 *= fall3;
  }
}

// A round bass: sine with a little second and third harmonic, sustained while the note lasts.
void Bass(LoopTrack& track, int64_t start, int midi, float seconds, float amp) {
  const float f = MidiToHz(float(midi));
  const int hold = Samples(seconds * 0.9f);
  const int release = Samples(0.05);
  const int count = hold + release;
  Resonator h1(f), h2(f * 2.0f), h3(f * 3.0f);
  const float fall = std::exp(-1.0f / (0.3f * kRate));
  float level = 1.0f;
  const int attack = Samples(0.008);
  for (int k = 0; k < count; ++k) {
    float env = (k < attack ? float(k) / attack : 1.0f) * (0.55f + 0.45f * level);
    if (k >= hold) env *= 1.0f - float(k - hold) / release;
    track.At(start + k) += amp * env * (h1.Next() + 0.3f * h2.Next() + 0.08f * h3.Next());
    level *= fall;
  }
}

// A soft plucked chord tone, like a ukulele heard from the next room.
void Pluck(LoopTrack& track, int64_t start, int midi, float amp) {
  const float f = MidiToHz(float(midi));
  const int count = Samples(0.3);
  Resonator h1(f), h2(f * 2.0f);
  const float fall = std::exp(-1.0f / (0.09f * kRate));
  float level = amp;
  const int attack = Samples(0.003);
  for (int k = 0; k < count; ++k) {
    const float env = k < attack ? float(k) / attack : 1.0f;
    track.At(start + k) += env * level * (h1.Next() + 0.25f * h2.Next());
    level *= fall;
  }
}

// A bubble: a sine that slides up into its note and pops away.
void Bubble(LoopTrack& track, int64_t start, int midi, float amp) {
  const float f = MidiToHz(float(midi));
  const int count = Samples(0.16);
  const int glide = Samples(0.015);
  const float fall = std::exp(-1.0f / (0.055f * kRate));
  float level = amp, phase = 0.0f;
  for (int k = 0; k < count; ++k) {
    const float slide = k < glide ? 0.7f + 0.3f * Smooth(float(k) / glide) : 1.0f;
    phase += f * slide / kRate;
    const float env = std::min(1.0f, float(k) / 48.0f) * std::min(1.0f, float(count - k) / 240.0f);
    track.At(start + k) += env * level * FastSin(phase);
    level *= fall;
  }
}

void Kick(LoopTrack& track, int64_t start, float amp) {
  const int count = Samples(0.22);
  float phase = 0.0f;
  for (int k = 0; k < count; ++k) {
    const float t = float(k) / kRate;
    phase += (52.0f + 95.0f * std::exp(-t * 35.0f)) / kRate;
    const float env = std::min(1.0f, t / 0.002f) * std::exp(-t * 16.0f) *
                      std::min(1.0f, float(count - k) / 480.0f);
    track.At(start + k) += amp * env * FastSin(phase);
  }
}

// Filtered noise hits: a shaker (bright, short) and a soft snap on the back beats.
void NoiseHit(LoopTrack& track, int64_t start, Noise& noise, Biquad& filter, float seconds,
              float rate, float amp) {
  const int count = Samples(seconds);
  for (int k = 0; k < count; ++k) {
    const float t = float(k) / kRate;
    const float env = std::min(1.0f, t / 0.0015f) * std::exp(-t * rate) *
                      std::min(1.0f, float(count - k) / 240.0f);
    track.At(start + k) += amp * env * filter.Process(noise.Next());
  }
}

std::vector<int> ChordTones(const Chord& c, int base) {
  const int third = c.minor ? 3 : 4;
  std::vector<int> tones = {c.root, c.root + third, c.root + 7};
  for (int& t : tones) t = base + t % 12;
  std::sort(tones.begin(), tones.end());
  return tones;
}

int BassNote(int pitchClass) {
  return pitchClass >= 7 ? 36 + pitchClass : 48 + pitchClass;
}

struct Arrangement {
  const Bar* bars;
  std::vector<int> order;  // bar indices in playing order
  float tempo;
  bool base;  // melody, bass, chords, kick and snap
  bool add;   // arpeggio and busy shaker
  bool menu;  // the gentler menu arrangement
  uint32_t seed;
};

std::vector<float> Render(const Arrangement& arr) {
  const int beat = int(std::lround(60.0 * kRate / arr.tempo));
  const int eighth = beat / 2;
  const int sixteenth = beat / 4;
  const float eighthSeconds = float(eighth) / kRate;
  LoopTrack track(int64_t(arr.order.size()) * 4 * beat);
  Noise noise(arr.seed);
  Biquad shaker, snap;
  shaker.SetHighPass(6500.0f, 0.8f);
  snap.SetBandPass(1700.0f, 1.4f);

  for (size_t b = 0; b < arr.order.size(); ++b) {
    const Bar& bar = arr.bars[arr.order[b]];
    const int64_t at = int64_t(b) * 4 * beat;
    const std::vector<Chord> chords = ParseChords(bar.chords);
    auto chordAt = [&](int eighthInBar) {
      return chords.size() > 1 && eighthInBar >= 4 ? chords[1] : chords[0];
    };

    if (arr.base) {
      for (const Note& n : ParseMelody(bar.melody)) {
        Marimba(track, at + int64_t(n.start) * eighth, n.midi, n.length * eighthSeconds,
                arr.menu ? 0.42f : 0.5f);
      }
      // Bass: a bouncing root-fifth-octave figure, or root-fifth twice for two chords a bar.
      struct Step {
        int start, length, interval;
      };
      static constexpr Step kOneChord[] = {{0, 2, 0}, {3, 1, 0}, {4, 2, 7}, {6, 1, 12}, {7, 1, 7}};
      static constexpr Step kTwoChords[] = {{0, 2, 0}, {2, 2, 7}, {4, 2, 0}, {6, 2, 7}};
      static constexpr Step kMenuBass[] = {{0, 3, 0}, {4, 3, 7}};
      const Step* steps = arr.menu ? kMenuBass : chords.size() > 1 ? kTwoChords : kOneChord;
      const int stepCount = arr.menu ? 2 : chords.size() > 1 ? 4 : 5;
      for (int s = 0; s < stepCount; ++s) {
        const Chord c = chordAt(steps[s].start);
        Bass(track, at + int64_t(steps[s].start) * eighth, BassNote(c.root) + steps[s].interval,
             steps[s].length * eighthSeconds, 0.5f);
      }
      // Chords on the off-beats (the menu: on beats 2 and 4).
      for (int e = arr.menu ? 2 : 1; e < 8; e += arr.menu ? 4 : 2) {
        for (int tone : ChordTones(chordAt(e), 60)) {
          Pluck(track, at + int64_t(e) * eighth, tone, arr.menu ? 0.11f : 0.09f);
        }
      }
      // Percussion: kick on 1 (and 3), a soft snap on 2 and 4, a shaker on the eighths.
      Kick(track, at, arr.menu ? 0.35f : 0.6f);
      if (!arr.menu) {
        Kick(track, at + 4 * eighth, 0.5f);
        NoiseHit(track, at + 2 * eighth, noise, snap, 0.12f, 35.0f, 0.7f);
        NoiseHit(track, at + 6 * eighth, noise, snap, 0.12f, 35.0f, 0.7f);
      } else {
        NoiseHit(track, at + 6 * eighth, noise, snap, 0.1f, 45.0f, 0.35f);
      }
      for (int e = 0; e < 8; ++e) {
        const float accent = e % 2 == 1 ? 1.0f : 0.6f;
        NoiseHit(track, at + int64_t(e) * eighth, noise, shaker, 0.06f, 70.0f,
                 (arr.menu ? 0.12f : 0.18f) * accent);
      }
    }

    if (arr.add) {
      // Bubbles running up and down the chord over two octaves, in sixteenths.
      static constexpr int kPattern[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 3};
      for (int s = 0; s < 16; ++s) {
        const std::vector<int> tones = ChordTones(chordAt(s / 2), 72);
        const int idx = kPattern[s];
        const int midi = tones[size_t(idx % 3)] + 12 * (idx / 3);
        Bubble(track, at + int64_t(s) * sixteenth, midi - 12, s % 4 == 0 ? 0.5f : 0.36f);
      }
      for (int s = 0; s < 16; ++s) {
        NoiseHit(track, at + int64_t(s) * sixteenth, noise, shaker, 0.04f, 110.0f,
                 s % 2 == 1 ? 0.16f : 0.09f);
      }
    }
  }
  std::vector<float> out = track.Take();
  NormalizePeak(out, arr.menu ? 0.7f : arr.base ? 0.62f : 0.45f);
  return out;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i < to; ++i) v.push_back(i);
  return v;
}

}  // namespace

std::vector<float> SynthMusic(MusicPiece piece) {
  std::vector<int> ab = Range(0, 16);
  std::vector<int> aba = ab;
  for (int i = 0; i < 8; ++i) aba.push_back(i);
  switch (piece) {
    case MusicPiece::Base:
      return Render({kPlayTune, ab, kPlayTempo, true, false, false, 11u});
    case MusicPiece::Add:
      return Render({kPlayTune, ab, kPlayTempo, false, true, false, 12u});
    case MusicPiece::FasterBase:
      return Render({kPlayTune, aba, kFasterTempo, true, false, false, 13u});
    case MusicPiece::FasterAdd:
      return Render({kPlayTune, aba, kFasterTempo, false, true, false, 14u});
    case MusicPiece::Menu:
      return Render({kMenuTune, Range(0, 8), kMenuTempo, true, false, true, 15u});
    case MusicPiece::Gameover:
      return Render({kGameoverTune, Range(0, 4), kGameoverTempo, true, false, true, 16u});
  }
  return {};
}

}  // namespace content
