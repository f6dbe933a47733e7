#pragma once
// The input journal's file format: what a run took in from outside, frame by frame, so that the
// run can be played again exactly (runs are deterministic by seed).
//
// A journal starts with a text header, one "key value" a line, that a person can read:
//
//   PURRKIN-JOURNAL 1
//   game 0.1
//   build RelWithDebInfo
//   mode window
//   seed 1
//   start boot
//   screen 576 1024 96
//   fullscreen 0
//   fixedstep 0.02
//   setting i unlocked_wave 4
//   header-crc 1a2b3c4d
//
// and goes on with blocks, one per flush: the byte 'B', the payload's length (u32), its CRC-32
// (u32), the number of the frame it starts in (u32), then the payload: records of one tag byte
// and fixed little-endian fields. A block whose CRC does not match is damaged; one the file
// ends inside of is where a crashed run's journal stops, and the reader keeps what came before.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/input.h"

namespace app {

inline constexpr std::string_view kJournalMagic = "PURRKIN-JOURNAL";
inline constexpr int kJournalVersion = 1;
// The longest text a record carries (a button's or a scene's name, a setting's key).
inline constexpr size_t kJournalMaxText = 255;
// A block's own header: 'B', length, CRC, first frame.
inline constexpr size_t kJournalBlockHeader = 13;
// The largest payload a block may hold; a reader refuses a larger length as damage.
inline constexpr size_t kJournalMaxBlock = 64 * 1024;

enum class JournalTag : uint8_t {
  Frame = 1,       // f32 real time step
  SameFrame = 2,   // another frame with the last step
  Pointer = 3,     // u8 type, i16 pointer id, f32 x, f32 y (screen pixels)
  Key = 4,         // u8 key, u8 down
  Window = 5,      // u8 event
  Screen = 6,      // i32 width, i32 height, f32 dpi
  FullScreen = 7,  // u8 on
  Click = 8,       // u8 length, the button's name (a scripted click: the bot's)
  Seed = 9,        // u64
  Setting = 10,    // u8 length, key, i32 value
  Boot = 11,       // the first scene of the build
  Wave = 12,       // u8 wave index: the play scene at that wave
  Scene = 13,      // u8 length, the scene's name
  Hash = 14,       // u32 second, u64 hash of the state after the frame that reached it
  End = 15,        // u8 length, why the run ended ("quit", "signal 15", "fault", ...)
  Random = 16,     // 4 x u32, u8: the random source and the purrkins' mirror flip as the driver
                   // found them
};
// Set on the tag of an input that came in while a frame ran (the bot acts inside the frame);
// without it the input came between frames, from the window or a scenario.
inline constexpr uint8_t kJournalInFrame = 0x80;

struct JournalRecord {
  JournalTag tag = JournalTag::Frame;
  bool inFrame = false;
  int64_t frame = 0;  // the frames that had begun before it
  float dt = 0;       // Frame, SameFrame
  engine::PointerInput pointer;
  int number = 0;  // key, window event, screen width, full screen, setting value, wave
  int height = 0;  // screen
  bool down = false;
  float dpi = 0;
  uint64_t value = 0;  // seed, hash
  std::array<uint32_t, 4> random{};
  uint32_t second = 0;  // hash
  std::string text;     // click, setting key, scene, end
};

struct JournalHeader {
  std::string game;   // the game's version
  std::string build;  // the build type
  std::string mode;   // window, offscreen, headless, scenario
  uint64_t seed = 1;
  std::string start;  // what the run started with: "boot", "wave N", "scenario FILE"
  int screenWidth = 0, screenHeight = 0;
  float dpi = 96;
  bool fullscreen = false;
  float fixedStep = 0.02f;
  // The settings at the start: key, and the value as it was stored ("i" or "s" kind).
  struct Setting {
    std::string key;
    bool isInt = true;
    int intValue = 0;
    std::string text;
  };
  std::vector<Setting> settings;
};

struct JournalContents {
  JournalHeader header;
  std::vector<JournalRecord> records;
  int64_t frames = 0;       // frames recorded
  bool complete = false;    // an End record closed it
  bool endedEarly = false;  // it stops inside a block or with no End record
  size_t goodBytes = 0;     // bytes up to the end of the last whole block
};

// Reads a whole journal. nullopt with a message in *error for a file that is not a journal,
// one of another format version, or a damaged header or block; a journal cut short is read to
// its last whole block (endedEarly).
std::optional<JournalContents> ReadJournal(std::string_view bytes, std::string* error);
std::optional<JournalContents> LoadJournal(const std::string& path, std::string* error);

// Writes CONTENTS as a journal at PATH (its records in order, an End record last when it is
// complete): for tools and tests that edit a journal.
bool WriteJournal(const std::string& path, const JournalContents& contents, std::string& error);
// The header as text, ending with its CRC line.
std::string JournalHeaderText(const JournalHeader& header);
// Appends one record's bytes (tag and fields) to OUT; the last step decides Frame or SameFrame.
void EncodeJournalRecord(const JournalRecord& record, float& lastDt, std::vector<uint8_t>& out);
uint32_t JournalCrc(const uint8_t* data, size_t size, uint32_t crc = 0);

// Writes journals: the header at once, records into a fixed buffer that goes to the file as one
// block when it fills or on Flush. Memory stays bounded; a fatal signal (InstallCrashFlush)
// writes what is buffered from the handler with write(2) and lets the signal go on.
class JournalWriter {
 public:
  JournalWriter();
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Creates (or truncates) PATH and writes the header; false with the reason.
  bool Open(const std::string& path, const JournalHeader& header, std::string& error);
  bool IsOpen() const { return _fd >= 0; }
  const std::string& Path() const { return _path; }
  // Stops writing once the file has this many bytes (0: no cap); the last block says so.
  void SetByteCap(size_t cap) { _cap = cap; }
  bool Capped() const { return _capped; }

  void Append(const JournalRecord& record);
  // Writes the buffered records as a block.
  void Flush();
  // Ends the journal with an End record giving why, and closes the file.
  void Close(const std::string& why);
  // Closes the file as it stands, without an end record or what is still buffered: a journal
  // as a run that died would leave it.
  void Abandon();
  // The frame the records appended next belong to.
  void SetFrame(int64_t frame) { _frame = frame; }
  size_t BytesWritten() const { return _written; }

  // SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL write this writer's buffer and an End record
  // before the signal takes its default course; std::terminate does the same. One writer at a
  // time; a writer that closes removes itself.
  void InstallCrashFlush(const std::string& note);

 private:
  friend struct JournalCrash;
  bool WriteAll(const uint8_t* data, size_t size);
  void SealBlock(size_t payload);

  int _fd = -1;
  std::string _path;
  std::unique_ptr<uint8_t[]> _buffer;  // block header + payload, allocated once
  size_t _used = 0;                    // payload bytes buffered
  volatile size_t _committed = 0;      // payload bytes of whole records
  volatile bool _busy = false;         // inside Flush: the handler leaves the buffer alone
  int64_t _frame = 0, _blockFrame = 0;
  float _lastDt = -1;
  size_t _written = 0, _cap = 0;
  bool _capped = false;
  std::vector<uint8_t> _scratch;
  std::string _crashNote;  // written to stderr by the crash handler
};

}  // namespace app
