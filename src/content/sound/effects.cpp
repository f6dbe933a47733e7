#include "content/sound/effects.h"

#include <array>
#include <utility>

#include "content/sound/synth.h"

namespace content {

using namespace synth;

namespace {

// Peak level of a one-shot: about -2 dBFS, so the file has headroom and many at once mix well.
constexpr float kEffectPeak = 0.79f;

struct Mode {
  float ratio;
  float amp;
  float decay;  // seconds for the amplitude to fall by e
};

// Sums exponentially decaying sines: the model of struck wood and bells.
void AddModes(std::vector<float>& out, float freq, const Mode* modes, int count) {
  const int n = int(out.size());
  for (int m = 0; m < count; ++m) {
    Resonator osc(freq * modes[m].ratio);
    const float fall = std::exp(-1.0f / (modes[m].decay * kRate));
    float amp = modes[m].amp;
    for (int i = 0; i < n; ++i) {
      out[i] += amp * osc.Next();
      amp *= fall;
    }
  }
}

// A few milliseconds of band-passed noise: the mallet or knuckle hitting.
void AddStrike(std::vector<float>& out, uint32_t seed, float centre, float amp, float seconds) {
  Noise noise(seed);
  Biquad band;
  band.SetBandPass(centre, 1.2f);
  const int n = std::min(int(out.size()), Samples(seconds));
  for (int i = 0; i < n; ++i) {
    const float env = 1.0f - float(i) / float(n);
    out[i] += amp * env * env * band.Process(noise.Next());
  }
}

struct Vowel {
  float f1, f2, f3;
};

struct MeowShape {
  float duration;                // seconds
  float f0Start, f0Peak, f0End;  // the "mi-aow" pitch contour, Hz
  float peakAt;                  // where the pitch peaks, as a fraction of the length
  float size;                    // formant scale: small heads ring higher
  float openness;                // how wide the "a" opens
  float breath;                  // aspiration noise
  float vibratoRate, vibratoDepth;
  float jitter;      // slow random pitch wander
  float brightness;  // source tilt
};

// Kittens first (short, high, bright), then young and adult cats, then old cats (long, low,
// breathy and a little rough).
constexpr std::array<MeowShape, kMeowCount> kMeows = {{
    {0.32f, 720, 850, 640, 0.35f, 1.25f, 0.90f, 0.05f, 7.0f, 0.010f, 0.010f, 1.20f},
    {0.38f, 680, 840, 700, 0.45f, 1.22f, 1.00f, 0.05f, 6.5f, 0.015f, 0.010f, 1.20f},
    {0.35f, 650, 820, 560, 0.30f, 1.20f, 1.05f, 0.07f, 0.0f, 0.000f, 0.015f, 1.10f},
    {0.45f, 700, 840, 620, 0.60f, 1.18f, 0.95f, 0.06f, 7.5f, 0.020f, 0.012f, 1.15f},
    {0.50f, 560, 760, 520, 0.35f, 1.10f, 1.10f, 0.08f, 6.0f, 0.012f, 0.012f, 1.00f},
    {0.55f, 560, 720, 480, 0.30f, 1.08f, 1.15f, 0.07f, 5.5f, 0.010f, 0.010f, 1.00f},
    {0.60f, 520, 700, 500, 0.45f, 1.05f, 1.20f, 0.09f, 6.0f, 0.015f, 0.015f, 1.00f},
    {0.48f, 620, 800, 600, 0.65f, 1.10f, 1.00f, 0.06f, 6.5f, 0.010f, 0.010f, 1.05f},
    {0.65f, 500, 680, 450, 0.40f, 1.00f, 1.25f, 0.10f, 5.5f, 0.012f, 0.015f, 0.95f},
    {0.70f, 480, 640, 450, 0.30f, 1.00f, 1.20f, 0.10f, 5.0f, 0.015f, 0.020f, 0.90f},
    {0.58f, 540, 740, 470, 0.50f, 1.02f, 1.30f, 0.09f, 6.0f, 0.020f, 0.015f, 1.00f},
    {0.75f, 460, 620, 440, 0.35f, 0.97f, 1.25f, 0.12f, 5.0f, 0.010f, 0.020f, 0.90f},
    {0.80f, 440, 600, 430, 0.40f, 0.93f, 1.20f, 0.16f, 4.5f, 0.020f, 0.025f, 0.85f},
    {0.85f, 450, 560, 425, 0.30f, 0.90f, 1.15f, 0.18f, 4.0f, 0.025f, 0.025f, 0.80f},
    {0.90f, 435, 580, 420, 0.50f, 0.90f, 1.30f, 0.20f, 4.5f, 0.020f, 0.025f, 0.80f},
}};

// Piecewise smooth curve through (0, a), (peakAt, b), (1, c).
float Contour(float t, float peakAt, float a, float b, float c) {
  if (t < peakAt) return Lerp(a, b, Smooth(t / peakAt));
  return Lerp(b, c, Smooth((t - peakAt) / (1.0f - peakAt)));
}

// Band-limited sawtooth correction (polyBLEP) at phase t with step dt.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

std::vector<float> SynthWood(int variant) {
  variant = std::clamp(variant, 1, kWoodCount);
  static constexpr float kFreq[] = {430.0f, 560.0f, 720.0f};
  static constexpr float kLength[] = {0.14f, 0.12f, 0.10f};
  const float length = kLength[variant - 1];
  std::vector<float> out(Samples(length));
  // A hollow block: a strong body mode in the 300-900 Hz band and quickly dying upper modes.
  const Mode modes[] = {{1.0f, 1.0f, length / 6.0f},
                        {2.37f, 0.45f, length / 11.0f},
                        {4.11f, 0.20f, length / 18.0f},
                        {1.48f, 0.25f, length / 8.0f}};
  AddModes(out, kFreq[variant - 1], modes, 4);
  AddStrike(out, 100u + uint32_t(variant), 2600.0f, 1.6f, 0.004f);
  FadeEdges(out, 24, Samples(0.01));
  NormalizePeak(out, kEffectPeak);
  return out;
}

std::vector<float> SynthChime(int variant) {
  variant = std::clamp(variant, 1, kChimeCount);
  static constexpr float kFreq[] = {1046.5f, 1318.5f, 1568.0f};  // C6, E6, G6
  std::vector<float> out(Samples(2.2));
  // Bell partials are inharmonic; the slightly detuned twin of the fundamental shimmers.
  const Mode modes[] = {{1.0f, 1.0f, 0.85f},
                        {1.0025f, 0.35f, 0.9f},
                        {2.76f, 0.55f, 0.45f},
                        {5.40f, 0.30f, 0.22f},
                        {8.93f, 0.14f, 0.11f}};
  AddModes(out, kFreq[variant - 1], modes, 5);
  AddStrike(out, 200u + uint32_t(variant), 6000.0f, 0.6f, 0.003f);
  FadeEdges(out, 24, Samples(0.05));
  NormalizePeak(out, kEffectPeak);
  return out;
}

std::vector<float> SynthMeow(int variant) {
  variant = std::clamp(variant, 1, kMeowCount);
  const MeowShape& cat = kMeows[variant - 1];
  const int n = Samples(cat.duration);
  std::vector<float> out(n);
  Noise noise(1000u + uint32_t(variant) * 7919u);

  // Formant path: closed "m", bright "i", open "a", rounded "ow".
  const float s = cat.size;
  const Vowel m{420 * s, 1500 * s, 3000 * s};
  const Vowel i{650 * s, 2350 * s, 3400 * s};
  const Vowel a{1050 * s * cat.openness, 1750 * s, 3200 * s};
  const Vowel ow{620 * s, 1150 * s, 2900 * s};
  const float tI = 0.12f;
  const float tA = std::clamp(cat.peakAt + 0.1f, 0.3f, 0.7f);

  Biquad f1, f2, f3, body;
  body.SetLowPass(900.0f, 0.7f);
  float phase = 0.0f, tilt = 0.0f, wander = 0.0f, wanderTarget = 0.0f;
  const float tiltCoef = 1.0f - std::exp(-kTwoPi * 2600.0f * cat.brightness / kRate);
  constexpr int kBlock = 32;  // formants move slowly: coefficients are updated per block

  for (int k = 0; k < n; ++k) {
    const float t = float(k) / float(n);
    const float seconds = float(k) / kRate;
    if (k % kBlock == 0) {
      Vowel v;
      if (t < tI) {
        const float u = Smooth(t / tI);
        v = {Lerp(m.f1, i.f1, u), Lerp(m.f2, i.f2, u), Lerp(m.f3, i.f3, u)};
      } else if (t < tA) {
        const float u = Smooth((t - tI) / (tA - tI));
        v = {Lerp(i.f1, a.f1, u), Lerp(i.f2, a.f2, u), Lerp(i.f3, a.f3, u)};
      } else {
        const float u = Smooth((t - tA) / (1.0f - tA));
        v = {Lerp(a.f1, ow.f1, u), Lerp(a.f2, ow.f2, u), Lerp(a.f3, ow.f3, u)};
      }
      f1.SetBandPass(v.f1, v.f1 / 140.0f);
      f2.SetBandPass(v.f2, v.f2 / 190.0f);
      f3.SetBandPass(v.f3, v.f3 / 260.0f);
      if (k % (kBlock * 16) == 0) wanderTarget = noise.Next();
    }
    wander += (wanderTarget - wander) * 0.0015f;

    const float vibratoAmount = cat.vibratoDepth * Smooth(t * 3.0f);
    const float f0 =
        Contour(t, cat.peakAt, cat.f0Start, cat.f0Peak, cat.f0End) *
        (1.0f + vibratoAmount * FastSin(cat.vibratoRate * seconds) + cat.jitter * wander);
    const float dt = f0 / kRate;
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    const float saw = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    tilt += (saw - tilt) * tiltCoef;

    // Louder as the mouth opens, with a soft start on the "m" and a falling tail.
    const float attack = Smooth(seconds / 0.05f);
    const float open = 0.45f + 0.55f * Smooth(t / std::max(tI * 1.5f, 0.1f));
    const float release = Smooth((1.0f - t) / 0.3f);
    const float env = attack * open * release;
    const float breath = cat.breath * (0.6f + 0.8f * t) * noise.Next();

    const float excitation = tilt + breath * 1.5f;
    const float voiced = 1.0f * f1.Process(excitation) + 0.55f * f2.Process(excitation) +
                         0.22f * f3.Process(excitation);
    out[k] = env * (voiced + 0.35f * body.Process(tilt));
  }
  FadeEdges(out, Samples(0.004), Samples(0.01));
  NormalizePeak(out, kEffectPeak);
  return out;
}

std::vector<float> SynthBounce() {
  const int n = Samples(0.5);
  std::vector<float> out(n);
  Biquad soft;
  soft.SetLowPass(2500.0f, 0.7f);
  float phase = 0.0f;
  for (int k = 0; k < n; ++k) {
    const float t = float(k) / kRate;
    // A quick drop in pitch, then a wobble that dies away: the spring settling.
    const float f = 170.0f * (1.0f + 0.6f * std::exp(-t * 22.0f)) *
                    (1.0f + 0.13f * FastSin(15.0f * t) * std::exp(-t * 4.0f));
    phase += f / kRate;
    const float tone =
        FastSin(phase) + 0.35f * FastSin(2.0f * phase) + 0.12f * FastSin(3.0f * phase);
    const float env = Smooth(t / 0.004f) * std::exp(-t * 6.5f);
    out[k] = soft.Process(env * tone);
  }
  FadeEdges(out, 0, Samples(0.03));
  NormalizePeak(out, kEffectPeak);
  return out;
}

std::vector<float> SynthGameOver() {
  const int n = Samples(1.35);
  std::vector<float> out(n);
  struct Note {
    float midi, start, length;
  };
  // G5, E-flat 5, C5: down a minor third twice, the last one held and drooping.
  const Note notes[] = {{79, 0.0f, 0.22f}, {75, 0.22f, 0.22f}, {72, 0.44f, 0.85f}};
  for (const Note& note : notes) {
    const int begin = Samples(note.start);
    const int count = std::min(n - begin, Samples(note.length + 0.06f));
    const bool last = &note == &notes[2];
    float phase = 0.0f;
    for (int k = 0; k < count; ++k) {
      const float t = float(k) / kRate;
      float f = MidiToHz(note.midi);
      if (last) {
        // A sad little droop of 40 cents with a slow wobble.
        f *= std::exp2(-0.4f / 12.0f * Smooth(t / note.length)) *
             (1.0f + 0.008f * FastSin(5.0f * t) * Smooth(t / 0.3f));
      }
      phase += f / kRate;
      const float tone = FastSin(phase) + 0.45f * FastSin(2.0f * phase) * std::exp(-t * 6.0f) +
                         0.18f * FastSin(3.0f * phase) * std::exp(-t * 10.0f);
      const float env = Smooth(t / 0.006f) * std::exp(-t * (last ? 2.2f : 5.0f)) *
                        Smooth((note.length + 0.06f - t) / 0.06f);
      out[begin + k] += env * tone;
    }
  }
  FadeEdges(out, 0, Samples(0.02));
  NormalizePeak(out, kEffectPeak);
  return out;
}

std::vector<float> SynthSwirl() {
  // Four seconds of churning. Everything that moves has a whole number of cycles per loop,
  // and the filters run over the loop twice so that the kept pass starts with settled state:
  // the end flows into the start without a seam.
  const int n = Samples(4.0);
  std::vector<float> noiseLoop(n);
  Noise noise(4242u);
  for (float& s : noiseLoop) s = noise.Next();

  std::vector<float> out(n);
  Biquad low, mid, high;
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < n; ++k) {
      const float t = float(k) / float(n);
      if (k % 64 == 0) {
        low.SetLowPass(380.0f + 120.0f * FastSin(t + 0.1f), 0.9f);
        mid.SetBandPass(750.0f + 350.0f * FastSin(2.0f * t), 1.6f);
        high.SetBandPass(1900.0f + 600.0f * FastSin(3.0f * t + 0.4f), 2.2f);
      }
      const float x = noiseLoop[k];
      const float surge = 0.75f + 0.25f * FastSin(t * 2.0f + 0.25f);
      const float y = surge * (0.9f * low.Process(x) + 0.55f * mid.Process(x)) +
                      (0.3f + 0.15f * FastSin(4.0f * t)) * high.Process(x);
      if (pass == 1) out[k] = y;
    }
  }
  // Bubbles: short rising blips, wrapped round the loop's end.
  Noise place(777u);
  for (int b = 0; b < 16; ++b) {
    const int start = int(place.Range(0.0f, float(n - 1)));
    const float length = place.Range(0.02f, 0.05f);
    const float f0 = place.Range(450.0f, 900.0f);
    const float amp = place.Range(0.08f, 0.2f);
    const int count = Samples(length);
    float phase = 0.0f;
    for (int k = 0; k < count; ++k) {
      const float u = float(k) / float(count);
      phase += f0 * (1.0f + 1.5f * u) / kRate;
      const float env = std::sin(kPi * u);
      out[(start + k) % n] += amp * env * env * FastSin(phase);
    }
  }
  NormalizePeak(out, 0.6f);
  return out;
}

std::vector<float> SynthPour() {
  const int n = Samples(0.16);
  std::vector<float> out(n);
  Biquad soft;
  soft.SetLowPass(3000.0f, 0.7f);
  // A bubble is a sine whose pitch rises as it closes; the second, smaller one comes later.
  struct Bubble {
    float start, from, to, decay, amp;
  };
  const Bubble bubbles[] = {{0.0f, 420.0f, 950.0f, 28.0f, 1.0f},
                            {0.045f, 640.0f, 1400.0f, 36.0f, 0.6f}};
  for (const Bubble& b : bubbles) {
    float phase = 0.0f;
    for (int k = Samples(b.start); k < n; ++k) {
      const float t = float(k) / kRate - b.start;
      const float f = b.to + (b.from - b.to) * std::exp(-t * 30.0f);
      phase += f / kRate;
      out[k] += b.amp * Smooth(t / 0.003f) * std::exp(-t * b.decay) * FastSin(phase);
    }
  }
  for (float& v : out) v = soft.Process(v);
  FadeEdges(out, 0, Samples(0.02));
  NormalizePeak(out, kEffectPeak);
  return out;
}

std::vector<float> SynthDetergentPour() {
  const int n = Samples(1.4);
  std::vector<float> out(n);
  // The stream: low-passed noise that swells in and thins out as the bottle empties.
  Noise noise(5151u);
  Biquad body;
  body.SetLowPass(900.0f, 0.8f);
  for (int k = 0; k < n; ++k) {
    const float t = float(k) / kRate;
    const float env = Smooth(t / 0.08f) * (1.0f - Smooth((t - 0.7f) / 0.7f));
    out[k] += 0.35f * env * body.Process(noise.Next());
  }
  // Glugs: air bubbles, each a sine whose pitch rises as it closes, closer together at first.
  Noise place(6262u);
  float at = 0.02f;
  while (at < 1.2f) {
    const float length = place.Range(0.05f, 0.09f);
    const float f0 = place.Range(220.0f, 420.0f) * (1.0f + 0.3f * at);
    const float amp = place.Range(0.55f, 1.0f) * (1.0f - 0.5f * at);
    const int begin = Samples(at);
    const int count = std::min(n - begin, Samples(length));
    float phase = 0.0f;
    for (int k = 0; k < count; ++k) {
      const float u = float(k) / float(count);
      phase += f0 * (1.0f + 1.2f * u * u) / kRate;
      const float env = Smooth(u / 0.08f) * std::exp(-4.0f * u);
      out[begin + k] += amp * env * FastSin(phase);
    }
    at += place.Range(0.07f, 0.12f) * (1.0f + 0.6f * at);
  }
  FadeEdges(out, Samples(0.005), Samples(0.05));
  NormalizePeak(out, kEffectPeak);
  return out;
}

std::vector<float> SynthReady() {
  const int n = Samples(0.9);
  std::vector<float> out(n);
  // E6 then B6: a small bell asking to be pressed.
  static const Mode kBell[] = {{1.0f, 1.0f, 0.35f}, {2.76f, 0.35f, 0.12f}, {5.4f, 0.15f, 0.05f}};
  const std::pair<float, float> notes[] = {{88, 0.0f}, {95, 0.11f}};
  for (auto [midi, start] : notes) {
    std::vector<float> note(n - Samples(start));
    AddModes(note, MidiToHz(midi), kBell, 3);
    for (size_t k = 0; k < note.size(); ++k) out[Samples(start) + int(k)] += note[k];
  }
  FadeEdges(out, Samples(0.002), Samples(0.08));
  NormalizePeak(out, kEffectPeak * 0.8f);
  return out;
}

std::vector<float> SynthIntroJingle() {
  const int n = Samples(3.2);
  std::vector<float> out(n);
  auto addAt = [&](float start, const std::vector<float>& note, float gain) {
    const int begin = Samples(start);
    for (size_t k = 0; k < note.size() && begin + int(k) < n; ++k)
      out[size_t(begin) + k] += gain * note[k];
  };
  // Three bubbles gliding up, like a bath filling.
  for (int b = 0; b < 3; ++b) {
    const int count = Samples(0.12);
    std::vector<float> bubble(count);
    const float from = MidiToHz(67.0f + 5.0f * b), to = from * 1.5f;
    float phase = 0.0f;
    for (int k = 0; k < count; ++k) {
      const float t = float(k) / count;
      phase += (from + (to - from) * Smooth(t)) / kRate;
      bubble[k] = FastSin(phase) * Smooth(t / 0.1f) * (1.0f - t);
    }
    addAt(0.12f * b, bubble, 0.5f);
  }
  // C5 E5 G5 C6 on a soft bell, then the chord rings out together.
  static const Mode kBell[] = {{1.0f, 1.0f, 0.9f}, {2.76f, 0.3f, 0.3f}, {5.4f, 0.12f, 0.1f}};
  const float arpeggio[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    std::vector<float> note(Samples(i == 3 ? 2.6 : 0.9));
    AddModes(note, MidiToHz(arpeggio[i]), kBell, 3);
    FadeEdges(note, 24, Samples(0.1));
    addAt(0.4f + 0.14f * i, note, i == 3 ? 1.0f : 0.7f);
  }
  for (float midi : {60.0f, 64.0f, 67.0f}) {
    std::vector<float> note(Samples(2.2));
    AddModes(note, MidiToHz(midi), kBell, 3);
    FadeEdges(note, Samples(0.01), Samples(0.3));
    addAt(0.96f, note, 0.45f);
  }
  FadeEdges(out, 0, Samples(0.2));
  NormalizePeak(out, kEffectPeak);
  return out;
}

std::vector<float> SynthSilence() {
  return std::vector<float>(Samples(0.1), 0.0f);
}

}  // namespace content
