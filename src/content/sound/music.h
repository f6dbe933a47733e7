#pragma once
// The music, synthesised from a written score. The four play-scene layers are loops of one
// sample length: Base (melody, bass, chords, soft percussion), Add (a bubbly arpeggio and
// busier shaker to lay over Base while the player stirs) and the same pair at 1.5 times the
// tempo, which plays the form A B A instead of A B so that it fills the same length.

#include <vector>

namespace content {

// Gameover is the game-over screen's gentle, wistful loop.
enum class MusicPiece { Base, Add, FasterBase, FasterAdd, Menu, Gameover };

inline constexpr float kPlayTempo = 120.0f;    // beats per minute of Base and Add
inline constexpr float kFasterTempo = 180.0f;  // of FasterBase and FasterAdd
inline constexpr float kMenuTempo = 96.0f;
inline constexpr float kGameoverTempo = 84.0f;

// Mono samples at synth::kRate; the end joins the start without a seam.
std::vector<float> SynthMusic(MusicPiece piece);

}  // namespace content
