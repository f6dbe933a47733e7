/*
 * Turns journal records into bytes and back, and writes them to disk as a run goes on. Writing
 * goes from Append, which encodes a record into one fixed buffer, to Flush, which seals that
 * buffer with its length, CRC and first frame and writes it as a block. ReadJournal goes the other
 * way: it checks the text header against its CRC, then each block's length, CRC and frame number
 * before DecodeBlock rebuilds the records. Frame steps are delta-coded within a block, so writer
 * and reader both forget the last step at a block's start. The fatal-signal code shares the
 * writer's buffer and relies on its busy flag and committed count to know what it may write.
 */
#include "app/journal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// The table for the reflected CRC-32, worked out at compile time so that no start-up code has to
// run before the first use. Each entry is its index shifted right eight times, with the polynomial
// mixed in whenever a 1 falls out. For 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// A float's bits, by memcpy: the browser build's standard library has no std::bit_cast.
uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
float BitsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Writes the low byte first whatever the machine's own order, so 0x01020304 goes out as 04 03 02
// 01. Cursor::U32 depends on this order.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutF(std::vector<uint8_t>& out, float f) {
  Put32(out, FloatBits(f));
}
void PutText(std::vector<uint8_t>& out, const std::string& text) {
  // The length is stored in one byte, so a longer text is cut to 255 bytes; without the cut the
  // length byte would wrap and the reader would lose its place in the block.
  const size_t n = std::min(text.size(), kJournalMaxText);
  out.push_back(static_cast<uint8_t>(n));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
}
// The same byte order as Put32, but into memory that already exists: SealBlock uses it, also from
// a signal handler, where a vector must not grow.
void Store32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Reads fields off a block's payload; any read past its end marks the block damaged.
struct Cursor {
  const uint8_t* p;
  size_t left;
  bool bad = false;
  // Failure is sticky: once a read runs short, every later one fails too and gives zero or an
  // empty text. A caller can therefore read a whole record and test `bad` once at the end.
  bool Take(size_t n) {
    if (bad || left < n) return bad = true, false;
    return true;
  }
  uint8_t U8() {
    if (!Take(1)) return 0;
    --left;
    return *p++;
  }
  uint32_t U32() {
    if (!Take(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(p[i]) << (8 * i);
    p += 4;
    left -= 4;
    return v;
  }
  uint64_t U64() {
    // Two statements fix the order of the reads: the low half comes first, as the encoder puts it.
    uint64_t lo = U32();
    return lo | (uint64_t(U32()) << 32);
  }
  float F() { return BitsFloat(U32()); }
  std::string Text() {
    size_t n = U8();
    if (!Take(n)) return {};
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n;
    left -= n;
    return s;
  }
};

// Refuses control bytes and DEL, above all the newline that would split a header line in two.
// Bytes from 0x80 up pass, so UTF-8 names are kept.
bool ValidText(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// Nine significant digits give a float back exactly. printf and strtof, not the floating
// to_chars and from_chars, which the browser build's library lacks; the game never leaves the
// "C" locale.
std::string FloatText(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
  return text;
}

bool ReadFloat(const std::string& s, float& out) {
  // strtof would skip leading white space, so it is refused here. The check after the call refuses
  // trailing characters, and also "inf" and "nan", which strtof would accept.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Accepts only a text that is a number from end to end: no spaces, no leading plus sign, nothing
// after the digits. A value too large for T fails instead of wrapping, and `out` then keeps what
// it had.
template <typename T>
bool ReadInt(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Decodes one block's payload into records; false when a record is not one this version writes.
bool DecodeBlock(Cursor c, int64_t& frame, std::vector<JournalRecord>& out, bool& ended,
                 std::string& why) {
  // Minus one means no step seen yet in this block. It starts afresh on each call because the
  // writer spells out the first step of every block.
  float lastDt = -1;
  while (c.left > 0 && !c.bad) {
    // `ended` belongs to the caller and lasts from block to block, so a record in a later block
    // than the end record is refused as well.
    if (ended) {
      why = "records after the end record";
      return false;
    }
    const uint8_t byte = c.U8();
    JournalRecord r;
    // The top bit says whether the input came inside a frame and the other seven are the tag: 0x83
    // is tag 3, a pointer record, with the bit set.
    r.inFrame = (byte & kJournalInFrame) != 0;
    r.tag = static_cast<JournalTag>(byte & ~kJournalInFrame);
    // Takes the count before a step raises it. If the block starts at frame 10 with a step and
    // then a key, the step gets 10 and the key gets 11.
    r.frame = frame;
    switch (r.tag) {
      case JournalTag::Frame:
        r.dt = c.F();
        // Written as a negated range so that NaN, which fails every comparison, is refused along
        // with negative and huge steps.
        if (!(r.dt >= 0 && r.dt < 3600)) c.bad = true;
        lastDt = r.dt;
        ++frame;
        break;
      case JournalTag::SameFrame:
        if (lastDt < 0) {
          why = "a repeated frame step with no step before it in its block";
          return false;
        }
        // Callers never see SameFrame from a decoded journal: it becomes a Frame with the step
        // filled in, and the encoder shortens it again when the records are written.
        r.tag = JournalTag::Frame;
        r.dt = lastDt;
        ++frame;
        break;
      case JournalTag::Pointer: {
        const uint8_t type = c.U8();
        if (type > 2) c.bad = true;
        r.pointer.type = static_cast<engine::PointerInput::Type>(type);
        r.pointer.pointerId = static_cast<int16_t>(c.U8() | (c.U8() << 8));
        r.pointer.position.x = c.F();
        r.pointer.position.y = c.F();
        break;
      }
      case JournalTag::Key:
        r.number = c.U8();
        r.down = c.U8() != 0;
        break;
      case JournalTag::Window:
        r.number = c.U8();
        if (r.number > 5) c.bad = true;
        break;
      case JournalTag::Screen:
        r.number = static_cast<int32_t>(c.U32());
        r.height = static_cast<int32_t>(c.U32());
        r.dpi = c.F();
        if (r.number <= 0 || r.height <= 0 || r.number > 65536 || r.height > 65536 ||
            !(r.dpi > 0 && r.dpi < 10000))
          c.bad = true;
        break;
      case JournalTag::FullScreen:
        r.down = c.U8() != 0;
        r.number = r.down;
        break;
      case JournalTag::Click:
      case JournalTag::Scene:
      case JournalTag::End:
        r.text = c.Text();
        if (!ValidText(r.text)) c.bad = true;
        ended = r.tag == JournalTag::End;
        break;
      case JournalTag::Seed:
        r.value = c.U64();
        break;
      case JournalTag::Setting:
        r.text = c.Text();
        r.number = static_cast<int32_t>(c.U32());
        if (r.text.empty() || !ValidText(r.text)) c.bad = true;
        break;
      case JournalTag::Boot:
        break;
      case JournalTag::Wave:
        r.number = c.U8();
        if (r.number > 9) c.bad = true;
        break;
      case JournalTag::Hash:
        r.second = c.U32();
        r.value = c.U64();
        break;
      case JournalTag::Random:
        for (uint32_t& w : r.random) w = c.U32();
        r.number = c.U8();
        if (r.number > 1) c.bad = true;
        break;
      default:
        why = "an unknown record (tag " + std::to_string(byte) + ")";
        return false;
    }
    // Tested before the push, so a record read past the payload's end or with a field out of range
    // never joins the list.
    if (c.bad) break;
    out.push_back(std::move(r));
  }
  if (c.bad) {
    why = "a record that does not read as one";
    return false;
  }
  return true;
}

// Reads one header line into `h`; false makes ReadJournal refuse the whole file. A key that is not
// known here counts as success.
bool ParseHeaderLine(const std::string& key, const std::string& rest, JournalHeader& h) {
  std::istringstream in(rest);
  if (key == "game") return !(h.game = rest).empty();
  if (key == "build") return !(h.build = rest).empty();
  if (key == "mode") return !(h.mode = rest).empty();
  if (key == "start") return !(h.start = rest).empty();
  if (key == "seed") return ReadInt(rest, h.seed);
  if (key == "fixedstep") return ReadFloat(rest, h.fixedStep) && h.fixedStep > 0;
  if (key == "fullscreen") {
    int v = 0;
    if (!ReadInt(rest, v) || v < 0 || v > 1) return false;
    h.fullscreen = v == 1;
    return true;
  }
  if (key == "screen") {
    std::string w, hh, d;
    in >> w >> hh >> d;
    // The size limits match those of a screen record in DecodeBlock, so a run cannot start from a
    // size that it could not later change to.
    return ReadInt(w, h.screenWidth) && ReadInt(hh, h.screenHeight) && ReadFloat(d, h.dpi) &&
           h.screenWidth > 0 && h.screenHeight > 0 && h.screenWidth <= 65536 &&
           h.screenHeight <= 65536 && h.dpi > 0;
  }
  if (key == "setting") {
    // "i KEY INT" or "s KEY TEXT" (the text is the rest of the line, spaces and all).
    const size_t kind = rest.find(' ');
    // The kind is a single letter, so the first space must stand at index 1. In "i unlocked_wave
    // 4" the key starts at 2, the next space is at 15, and the value is "4".
    if (kind != 1) return false;
    const size_t keyEnd = rest.find(' ', 2);
    JournalHeader::Setting s;
    s.key = rest.substr(2, keyEnd == std::string::npos ? std::string::npos : keyEnd - 2);
    const std::string value = keyEnd == std::string::npos ? "" : rest.substr(keyEnd + 1);
    if (s.key.empty()) return false;
    if (rest[0] == 'i') {
      if (!ReadInt(value, s.intValue)) return false;
    } else if (rest[0] == 's') {
      s.isInt = false;
      s.text = value;
    } else {
      return false;
    }
    h.settings.push_back(std::move(s));
    return true;
  }
  return true;  // a line a later version added: read past it
}

}  // namespace

// The complement on the way in and out lets calls be chained: passing the result for one piece as
// `crc` for the next gives the CRC of both together. No bytes with a `crc` of 0 give 0.
uint32_t JournalCrc(const uint8_t* data, size_t size, uint32_t crc) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string JournalHeaderText(const JournalHeader& h) {
  std::string t = std::string(kJournalMagic) + " " + std::to_string(kJournalVersion) + "\n";
  auto line = [&t](const std::string& key, const std::string& value) {
    // A value that would break the line is left out rather than written torn.
    if (ValidText(value)) t += key + " " + value + "\n";
  };
  line("game", h.game);
  line("build", h.build);
  line("mode", h.mode);
  line("seed", std::to_string(h.seed));
  line("start", h.start);
  line("screen", std::to_string(h.screenWidth) + " " + std::to_string(h.screenHeight) + " " +
                     FloatText(h.dpi));
  line("fullscreen", h.fullscreen ? "1" : "0");
  line("fixedstep", FloatText(h.fixedStep));
  for (const JournalHeader::Setting& s : h.settings) {
    // The reader ends a key at the first space, so a key with a space in it would come back as a
    // shorter key with a wrong value. Such a setting is left out.
    if (s.key.empty() || s.key.find(' ') != std::string::npos) continue;
    line("setting",
         s.isInt ? "i " + s.key + " " + std::to_string(s.intValue) : "s " + s.key + " " + s.text);
  }
  char crc[32];
  // The sum covers every byte before this line, including the last newline, but not the line
  // itself; ReadJournal sums the same range.
  std::snprintf(crc, sizeof crc, "header-crc %08x\n",
                JournalCrc(reinterpret_cast<const uint8_t*>(t.data()), t.size()));
  return t + crc;
}

// `lastDt` is the caller's state for one block: negative at its start, then the last step spelled
// out. Three equal steps take 5 + 1 + 1 bytes. The record must go into the block that `lastDt`
// describes, or a short step would have nothing to repeat.
void EncodeJournalRecord(const JournalRecord& r, float& lastDt, std::vector<uint8_t>& out) {
  const uint8_t flag = r.inFrame ? kJournalInFrame : 0;
  if (r.tag == JournalTag::Frame || r.tag == JournalTag::SameFrame) {
    // Compares bits, not values, so that a replay gets exactly the same float; 0 and -0 count as
    // different steps.
    if (lastDt >= 0 && FloatBits(r.dt) == FloatBits(lastDt)) {
      out.push_back(static_cast<uint8_t>(JournalTag::SameFrame));
    } else {
      out.push_back(static_cast<uint8_t>(JournalTag::Frame));
      PutF(out, r.dt);
      lastDt = r.dt;
    }
    return;
  }
  // Frame steps have returned by now, so the in-frame bit is only ever put on the other records.
  out.push_back(static_cast<uint8_t>(static_cast<uint8_t>(r.tag) | flag));
  switch (r.tag) {
    case JournalTag::Pointer: {
      out.push_back(static_cast<uint8_t>(r.pointer.type));
      const auto id = static_cast<uint16_t>(static_cast<int16_t>(r.pointer.pointerId));
      out.push_back(static_cast<uint8_t>(id));
      out.push_back(static_cast<uint8_t>(id >> 8));
      PutF(out, r.pointer.position.x);
      PutF(out, r.pointer.position.y);
      break;
    }
    case JournalTag::Key:
      out.push_back(static_cast<uint8_t>(r.number));
      out.push_back(r.down ? 1 : 0);
      break;
    case JournalTag::Window:
    case JournalTag::Wave:
      out.push_back(static_cast<uint8_t>(r.number));
      break;
    case JournalTag::Screen:
      Put32(out, static_cast<uint32_t>(r.number));
      Put32(out, static_cast<uint32_t>(r.height));
      PutF(out, r.dpi);
      break;
    case JournalTag::FullScreen:
      out.push_back(r.down ? 1 : 0);
      break;
    case JournalTag::Click:
    case JournalTag::Scene:
    case JournalTag::End:
      PutText(out, r.text);
      break;
    case JournalTag::Seed:
      Put32(out, static_cast<uint32_t>(r.value));
      Put32(out, static_cast<uint32_t>(r.value >> 32));
      break;
    case JournalTag::Setting:
      PutText(out, r.text);
      Put32(out, static_cast<uint32_t>(r.number));
      break;
    case JournalTag::Hash:
      Put32(out, r.second);
      Put32(out, static_cast<uint32_t>(r.value));
      Put32(out, static_cast<uint32_t>(r.value >> 32));
      break;
    case JournalTag::Random:
      for (uint32_t w : r.random) Put32(out, w);
      out.push_back(r.number ? 1 : 0);
      break;
    case JournalTag::Boot:
    case JournalTag::Frame:
    case JournalTag::SameFrame:
      break;
  }
}

std::optional<JournalContents> ReadJournal(std::string_view bytes, std::string* error) {
  // `error` may be null; the reason is then dropped and the caller learns only that the read
  // failed.
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  JournalContents j;
  // The header: text lines up to and including its CRC line.
  size_t pos = 0;
  // Leaves `pos` alone when it fails, which it does for a line with no newline or one longer than
  // 4096 bytes.
  auto nextLine = [&](std::string& line) {
    const size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos || end - pos > 4096) return false;
    line.assign(bytes.substr(pos, end - pos));
    pos = end + 1;
    return true;
  };
  std::string line;
  const std::string magic = std::string(kJournalMagic) + " ";
  if (!nextLine(line) || line.rfind(magic, 0) != 0)
    return fail("not an input journal (it does not start with \"" + std::string(kJournalMagic) +
                "\")");
  int version = 0;
  if (!ReadInt(line.substr(magic.size()), version))
    return fail("not an input journal (no version on its first line)");
  // Checked before any other line is read, so a journal of another version is reported as such and
  // not as a damaged one.
  if (version != kJournalVersion)
    return fail("a journal of format version " + std::to_string(version) + "; this game reads " +
                std::to_string(kJournalVersion));
  for (;;) {
    // Kept from before the line is read, because the CRC covers the bytes up to where its own line
    // starts.
    const size_t lineStart = pos;
    if (!nextLine(line)) return fail("the journal's header is cut short or damaged");
    if (line.rfind("header-crc ", 0) == 0) {
      uint32_t want = 0;
      auto r = std::from_chars(line.data() + 11, line.data() + line.size(), want, 16);
      if (r.ec != std::errc() || r.ptr != line.data() + line.size())
        return fail("the journal's header is damaged (its CRC line does not read)");
      if (JournalCrc(reinterpret_cast<const uint8_t*>(bytes.data()), lineStart) != want)
        return fail("the journal's header is damaged (its CRC does not match)");
      // A replay starts from the screen the run had.
      if (j.header.screenWidth <= 0)
        return fail("the journal's header is damaged (it names no screen)");
      break;
    }
    if (!ValidText(line)) return fail("the journal's header is damaged (bytes that are not text)");
    const size_t space = line.find(' ');
    if (space == std::string::npos || space == 0 ||
        !ParseHeaderLine(line.substr(0, space), line.substr(space + 1), j.header))
      return fail("the journal's header is damaged (the line '" + line + "')");
  }
  j.goodBytes = pos;
  // The blocks.
  int64_t frame = 0;
  bool ended = false;
  while (pos < bytes.size()) {
    if (bytes[pos] != 'B')
      return fail("damaged journal: no block where one should start, at byte " +
                  std::to_string(pos));
    // Too few bytes for a block header, though the first is right, means the write was cut off.
    // The blocks read so far are kept.
    if (bytes.size() - pos < kJournalBlockHeader) {
      j.endedEarly = true;
      break;
    }
    Cursor head{reinterpret_cast<const uint8_t*>(bytes.data()) + pos + 1, kJournalBlockHeader - 1};
    const uint32_t length = head.U32(), crc = head.U32(), first = head.U32();
    // Must come before the test against the bytes that remain: a garbled, huge length would
    // otherwise pass for a file that was merely cut short.
    if (length > kJournalMaxBlock)
      return fail("damaged journal: a block of " + std::to_string(length) + " bytes at byte " +
                  std::to_string(pos));
    if (bytes.size() - pos - kJournalBlockHeader < length) {
      j.endedEarly = true;  // the file ends inside this block: where the run stopped
      break;
    }
    const auto* payload =
        reinterpret_cast<const uint8_t*>(bytes.data()) + pos + kJournalBlockHeader;
    if (JournalCrc(payload, length) != crc)
      return fail("damaged journal: the block at byte " + std::to_string(pos) + " (frame " +
                  std::to_string(first) + ") does not match its CRC");
    // The CRC covers only the payload, so the frame number is checked against the steps counted so
    // far. This catches a block that is missing or repeated, if it held steps, even when its own
    // CRC matches. The count is cut to 32 bits because that is what the block stores.
    if (first != static_cast<uint32_t>(frame))
      return fail("damaged journal: the block at byte " + std::to_string(pos) +
                  " starts at frame " + std::to_string(first) + ", not " + std::to_string(frame));
    std::string why;
    if (!DecodeBlock({payload, length}, frame, j.records, ended, why))
      return fail("damaged journal: the block at byte " + std::to_string(pos) + " holds " + why);
    pos += kJournalBlockHeader + length;
    j.goodBytes = pos;
  }
  j.frames = frame;
  j.complete = ended;
  // A file can also stop exactly between two blocks; with no end record it still counts as ended
  // early.
  if (!ended) j.endedEarly = true;
  return j;
}

// Reads the whole file into memory first. The result owns its strings, so nothing points into the
// temporary text afterwards.
std::optional<JournalContents> LoadJournal(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ReadJournal(text.str(), error);
}

// Counts frames afresh from the records and ignores their own `frame` fields, so an edited list
// still gets block numbers that ReadJournal accepts. The first end record stops the copy; its
// reason is written only if the contents are marked complete.
bool WriteJournal(const std::string& path, const JournalContents& contents, std::string& error) {
  JournalWriter writer;
  if (!writer.Open(path, contents.header, error)) return false;
  int64_t frames = 0;
  std::string end;
  for (const JournalRecord& r : contents.records) {
    if (r.tag == JournalTag::End) {
      end = r.text;
      break;
    }
    writer.SetFrame(frames);
    writer.Append(r);
    if (r.tag == JournalTag::Frame || r.tag == JournalTag::SameFrame) ++frames;
    // Each hash closes a block, so the blocks made here are cut at the hashes as well as where the
    // buffer fills.
    if (r.tag == JournalTag::Hash) writer.Flush();
  }
  if (contents.complete) {
    writer.Close(end);
  } else {
    writer.Flush();
    writer.Abandon();
  }
  return true;
}

// The writer the fatal-signal handlers flush (one at a time).
struct JournalCrash {
  static inline JournalWriter* volatile writer = nullptr;
  static inline std::terminate_handler previous = nullptr;

  // The negation uses the result of write, which a plain cast to void does not do for every
  // compiler that warns about ignoring it. Nothing could be done about a failure here.
  static void Write(int fd, const char* text) { (void)!::write(fd, text, std::strlen(text)); }

  // Only async-signal-safe work: the buffer and the CRC table exist already.
  static void Flush(const char* why) {
    JournalWriter* w = writer;
    // If the signal struck inside Flush, the block may be half sealed or partly written already,
    // so the handler adds nothing to the file.
    if (!w || w->_busy || w->_fd < 0) return;
    // Cleared before the buffer is touched, so a second fault during this work, or the abort that
    // follows a terminate, does not come back in here.
    writer = nullptr;
    // Counts whole records only. A signal in the middle of Append's copy leaves a torn tail beyond
    // this point, which the end record then overwrites.
    size_t payload = w->_committed;
    const size_t n = std::strlen(why);
    uint8_t* end = w->_buffer.get() + kJournalBlockHeader + payload;
    // With a nearly full buffer the end record is left out rather than the records lost; the
    // journal then reads as one that ended early.
    if (payload + 2 + n <= kJournalMaxBlock) {
      end[0] = static_cast<uint8_t>(JournalTag::End);
      end[1] = static_cast<uint8_t>(n);
      std::memcpy(end + 2, why, n);
      payload += 2 + n;
    }
    w->SealBlock(payload);
    w->WriteAll(w->_buffer.get(), kJournalBlockHeader + payload);
    if (!w->_crashNote.empty()) Write(2, w->_crashNote.c_str());
  }

  static void OnSignal(int signal) {
    // The reason as text without snprintf (not safe here).
    char why[16] = "signal ";
    size_t n = 7;
    // Signal 11 gives "signal 11" and signal 6 gives "signal 6". With the closing zero that is at
    // most ten of the sixteen bytes.
    if (signal >= 10) why[n++] = static_cast<char>('0' + (signal / 10) % 10);
    why[n++] = static_cast<char>('0' + signal % 10);
    why[n] = '\0';
    Flush(why);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
  }

  static void OnTerminate() {
    Flush("terminate");
    if (previous) previous();
    std::abort();
  }
};

JournalWriter::JournalWriter() : _buffer(new uint8_t[kJournalBlockHeader + kJournalMaxBlock]) {}

JournalWriter::~JournalWriter() {
  if (_fd >= 0) Close("closed");
}

bool JournalWriter::Open(const std::string& path, const JournalHeader& header, std::string& error) {
  _fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (_fd < 0) {
    error = "cannot write the journal " + path + ": " + std::strerror(errno);
    return false;
  }
  _path = path;
  const std::string text = JournalHeaderText(header);
  if (!WriteAll(reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
    error = "cannot write the journal " + path + ": " + std::strerror(errno);
    ::close(_fd);
    _fd = -1;
    return false;
  }
  // The longest record is a setting: tag, length byte, 255 bytes of key and a 4-byte value, 261 in
  // all. With this room Append need not allocate while the game runs.
  _scratch.reserve(kJournalMaxText + 16);
  return true;
}

// write may take only part of the data or be interrupted by a signal, so this goes on until all of
// it is out. It uses nothing but write, as the crash handler calls it too. On false, part of the
// data may already be in the file.
bool JournalWriter::WriteAll(const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(_fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    _written += static_cast<size_t>(n);
  }
  return true;
}

// Fills in the 13 bytes before the payload: the mark at 0, the length at 1, the CRC at 5 and the
// first frame at 9. The payload must be complete by now, since the CRC is taken from it.
void JournalWriter::SealBlock(size_t payload) {
  uint8_t* b = _buffer.get();
  b[0] = 'B';
  Store32(b + 1, static_cast<uint32_t>(payload));
  Store32(b + 5, JournalCrc(b + kJournalBlockHeader, payload));
  Store32(b + 9, static_cast<uint32_t>(_blockFrame));
}

void JournalWriter::Append(const JournalRecord& record) {
  if (_fd < 0 || _capped) return;
  _scratch.clear();
  EncodeJournalRecord(record, _lastDt, _scratch);
  // A block never splits a record. With 65530 bytes used, a 12-byte pointer record would pass the
  // limit of 65536, so the buffer is written out first.
  if (_used + _scratch.size() > kJournalMaxBlock) {
    Flush();
    _scratch.clear();
    EncodeJournalRecord(record, _lastDt, _scratch);  // a new block spells its step out again
  }
  // A block carries the frame of its first record, which the reader compares with its own count;
  // the caller must therefore call SetFrame before appending.
  if (_used == 0) _blockFrame = _frame;
  std::memcpy(_buffer.get() + kJournalBlockHeader + _used, _scratch.data(), _scratch.size());
  _used += _scratch.size();
  // Raised only after the copy is done, so the crash handler never counts a record that is half
  // there.
  _committed = _used;
}

void JournalWriter::Flush() {
  if (_fd < 0 || _used == 0) return;
  // Set before the buffer is changed and cleared only when it is empty again, so a signal between
  // the two finds it off limits.
  _busy = true;
  static const char kFull[] = "cap";
  constexpr size_t kEndBlock = kJournalBlockHeader + 2 + sizeof kFull - 1;
  // Leaves room for an 18-byte end block (13 + 2 + 3) after this one. With a cap of 1000 and 900
  // written, a payload of 60 makes 991 and goes out, while one of 70 makes 1001 and does not.
  if (_cap > 0 && _written + kJournalBlockHeader + _used + kEndBlock > _cap) {
    // Within its cap the journal ends here, with a record that says why; what this block held
    // is dropped.
    uint8_t* end = _buffer.get() + kJournalBlockHeader;
    end[0] = static_cast<uint8_t>(JournalTag::End);
    end[1] = sizeof kFull - 1;
    std::memcpy(end + 2, kFull, sizeof kFull - 1);
    _used = 2 + sizeof kFull - 1;
    _capped = true;
    if (JournalCrash::writer == this) JournalCrash::writer = nullptr;
  }
  SealBlock(_used);
  WriteAll(_buffer.get(), kJournalBlockHeader + _used);
  _used = 0;
  _committed = 0;
  // The next block must spell out its first step, because DecodeBlock carries no step over from
  // the block before.
  _lastDt = -1;
  _busy = false;
}

void JournalWriter::Close(const std::string& why) {
  if (_fd < 0) return;
  // The handler lets go of this writer first, so a signal during the close cannot write through a
  // descriptor that is being given up. A second Close does nothing, which is why the destructor
  // may follow an explicit one.
  if (JournalCrash::writer == this) JournalCrash::writer = nullptr;
  if (!_capped) {
    JournalRecord end;
    end.tag = JournalTag::End;
    end.text = why;
    Append(end);
  }
  Flush();
  ::fsync(_fd);
  ::close(_fd);
  _fd = -1;
}

void JournalWriter::Abandon() {
  if (_fd < 0) return;
  if (JournalCrash::writer == this) JournalCrash::writer = nullptr;
  ::close(_fd);
  _fd = -1;
  _used = 0;
  _committed = 0;
}

// The handlers are installed once for the process; a later call only changes the note and which
// writer they flush. The writer must stay alive while it is registered, and Close and Abandon both
// take it off.
void JournalWriter::InstallCrashFlush(const std::string& note) {
  _crashNote = note;
  JournalCrash::writer = this;
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = JournalCrash::OnSignal;
  sigemptyset(&action.sa_mask);
  // The handler raises the signal again from within itself. SA_NODEFER keeps it from being blocked
  // there, so it takes its default course at once, and SA_RESETHAND makes a second fault of the
  // same kind end the process.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) sigaction(s, &action, nullptr);
  JournalCrash::previous = std::set_terminate(JournalCrash::OnTerminate);
}

}  // namespace app
