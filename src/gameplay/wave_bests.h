#pragma once
// The player's best clear of each wave, kept in the settings store beside the progress (saved
// the same atomic way): the lowest peak load, and the time of that clear. The stars a wave
// shows on the level select come from that peak.

#include <string>

namespace purrkin {

// One cleared wave as the result card shows it.
struct WaveResult {
  int wave = 0;       // index, 0 to 9
  int washed = 0;     // purrkins washed, hung and dried
  int peak = 0;       // the most landed purrkins in the washer at once
  float seconds = 0;  // from the first purrkin's drop to the clear, game time
};

struct WaveBest {
  int peak = -1;  // -1: never cleared
  int seconds = -1;
  bool Cleared() const { return peak >= 0; }
  int Stars() const;
};

class WaveBests {
 public:
  // Three stars for a peak of at most kThreeStarPeak, two for one that never overcrowded the
  // washer (below the warning at 21), one for any clear.
  static constexpr int kThreeStarPeak = 14;
  static constexpr int kTwoStarPeak = 20;
  static int StarsFor(int peak);
  // What the card prints under the stars.
  static std::string Rule();
  static std::string PeakKey(int wave);
  static std::string SecondsKey(int wave);
  // The stored best; a value no clear could give (negative, or a peak over 200) reads as none.
  static WaveBest Read(int wave);
  // Stores the clear when it beats the best (a lower peak, or the same peak sooner); says
  // whether it did. The first clear of a wave is always a best.
  static bool Record(const WaveResult& result);
};

}  // namespace purrkin
