#pragma once
// The game's sound effects, each synthesised as mono float samples at synth::kRate.

#include <vector>

namespace content {

inline constexpr int kWoodCount = 3;
inline constexpr int kChimeCount = 3;
inline constexpr int kMeowCount = 15;

// Wooden knocks (button clicks, hanging a purrkin): 1 is the deepest, 3 the brightest.
std::vector<float> SynthWood(int variant);
// Bell strikes for a dried purrkin, three pitches of one bell.
std::vector<float> SynthChime(int variant);
// Fifteen cats from kitten (1) to old cat (15).
std::vector<float> SynthMeow(int variant);
// A soft rubbery boing: the full drying line refusing a purrkin.
std::vector<float> SynthBounce();
// A short falling three-note phrase.
std::vector<float> SynthGameOver();
// Churning water with a few bubbles; loops seamlessly.
std::vector<float> SynthSwirl();
// A soft soapy blip of two small bubbles: one sud leaving the soap dispenser.
std::vector<float> SynthPour();
// Detergent glugging out of a bottle: a bubbly pour that thins out, about 1.4 s.
std::vector<float> SynthDetergentPour();
// A bright rising two-note ding: a detergent button is ready again.
std::vector<float> SynthReady();
// The boot's greeting while the intro shows: bubbles rising into a bell arpeggio that settles
// on a chord, about 3 s.
std::vector<float> SynthIntroJingle();
std::vector<float> SynthSilence();

}  // namespace content
