#pragma once
// What the play benchmarks share: the built-in bot playing the real game from a chosen wave to
// the last (or the end of the game), a hand on the soap dispenser now and then as a player's,
// every frame tagged with what it showed (stinky purrkins, a detergent 2 boost, fresh drops,
// glowing clean ones, the soap held, a lesson), and a meter that reads each frame's wall time,
// the thread's CPU time and, under callgrind, its instruction count.
//
// Instruction counts need the run under callgrind with the output file named on both sides:
//   valgrind --tool=callgrind --callgrind-out-file=/tmp/cg.out --instr-atstart=no
//     build/bench/play_frame_bench --callgrind /tmp/cg.out ...  (one command line)
// The meter dumps callgrind's counters after every measured frame, reads the dump (the whole
// frame, and the Box2D step inside it, both inclusive) and deletes it (with PW_CALLGRIND_KEEP=1
// in the environment it keeps them, for callgrind_annotate to sum where the frames went). A
// loaded machine moves wall time; it does not move these counts.

#include <cstdint>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/game_driver.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

double Percentile(std::vector<double> v, double p);

// On a player's machine the sound is mixed on the sound card's thread, not in the frame: with
// mixInFrame false the headless null device only moves the voices on (Mixer::Skip), so the
// frame measured is the player's; true mixes in the frame as headless runs do.
void SetMixInFrame(bool mixInFrame);

// CPU time used so far in microseconds: by the calling thread, and by the whole process (with
// the software rasteriser's worker threads).
double ThreadCpuUs();
double ProcessCpuUs();

// What a frame of play showed.
struct PlayTags {
  int wave = 0;
  int landed = 0;
  int stinky = 0;   // landed purrkins with more than one dirt level left
  int glowing = 0;  // clean landed purrkins that can be tapped onto the line (they glow)
  int fresh = 0;    // purrkins dropped in during the last second (they flash and wobble)
  bool detergent2 = false;
  bool soap = false;    // suds are pouring
  bool lesson = false;  // a lesson shows
};
PlayTags TagsNow();

// The world layer's batches as the renderer would draw them now, worked out without GL: the
// batcher's list of the current frame.
int WorldBatchesNow();

struct FrameCost {
  double wallUs = 0, cpuUs = 0;
  double box2dUs = 0;  // Box2D's own timing of its step(s) in the frame
  // Under callgrind: the frame's and its Box2D steps' instructions; 0 otherwise.
  uint64_t instructions = 0, box2dInstructions = 0;
};

class FrameMeter {
 public:
  // With the file callgrind writes to (see above); empty: wall and CPU time only.
  explicit FrameMeter(std::string callgrindOut = {});
  bool CountsInstructions() const { return !_callgrindOut.empty(); }
  // Runs one frame of the driver and measures it.
  FrameCost Frame(app::RealGameDriver& driver);

 private:
  std::string _callgrindOut;
  bool _keepDumps = false;
  int _dumps = 0;
};

// The bot plays the game from `firstWave`; Frame() runs one frame, false once the game is won
// or lost or a wave past `lastWave` begins. Every `soapEvery` seconds of a wave (0: never) a
// third finger holds the soap dispenser for four seconds.
class BotPlay {
 public:
  BotPlay(app::RealGameDriver& driver, int firstWave, int lastWave, float soapEvery = 20);
  bool Frame(FrameMeter& meter, FrameCost& cost);
  bool Done() const;

 private:
  app::RealGameDriver& _driver;
  int _lastWave;
  float _soapEvery;
  int _wave = -1;
  double _waveStart = 0;
  bool _soapDown = false;
};

}  // namespace bench
