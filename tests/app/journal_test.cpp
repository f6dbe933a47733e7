/*
 * Checks that input journals read back as written, are refused when damaged, replay to the same
 * game state, and stay within their size limits. The format tests build sample records, write them
 * through the journal code, then edit the bytes by hand before reading them again. The replay
 * tests start the game binary through the shell, record a run into a temporary folder and replay
 * it from there. They judge a replay by its printed text and its exit code: 0 when it matches, 1
 * when it diverges, 2 when the journal cannot be read.
 */
#include "app/journal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/game_driver.h"
#include "app/journal_session.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"

namespace app {
namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& name) {
  // The test's name keeps folders apart within one process, and the process id keeps apart test
  // runs going on at the same time. Anything left under the same name is deleted first, so a
  // second call with that name also wipes the files of the first.
  fs::path dir =
      fs::temp_directory_path() / ("pw-journal-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Binary mode keeps the bytes as they are on disk, which the offsets computed in these tests
// depend on. A missing or empty file gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary that closes at the end of this statement, so the bytes are in the
  // file before a caller starts the game on it. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

JournalHeader SampleHeader() {
  JournalHeader h;
  h.game = "0.1";
  h.build = "Test";
  h.mode = "scenario";
  // The largest 64-bit value, which a reader going through a signed or floating type would not
  // give back.
  h.seed = 18446744073709551615ull;
  h.start = "wave 3";
  h.screenWidth = 390;
  h.screenHeight = 844;
  h.dpi = 460.5f;
  h.fullscreen = true;
  // One setting of each sort: an integer, and a text with a space in it, which must come back as
  // one value.
  h.settings = {{"unlocked_wave", true, 4, ""}, {"name", false, 0, "two words"}};
  return h;
}

// One record of every kind, in frames 0 to 2.
std::vector<JournalRecord> SampleRecords() {
  std::vector<JournalRecord> rs;
  // The record is taken by value, so r can be used again after each call. Each new record starts
  // from r = {}, or fields of the one before would leak into it.
  auto add = [&rs](JournalRecord r) { rs.push_back(std::move(r)); };
  JournalRecord r;
  r.tag = JournalTag::Seed, r.value = 0x0123456789abcdefull, add(r);
  r = {}, r.tag = JournalTag::Random, r.random = {1, 2, 3, 0xffffffffu}, r.number = 1, add(r);
  r = {}, r.tag = JournalTag::Setting, r.text = "reduced_motion", r.number = -7, add(r);
  r = {}, r.tag = JournalTag::Screen, r.number = 1366, r.height = 768, r.dpi = 96, add(r);
  r = {}, r.tag = JournalTag::FullScreen, r.down = true, r.number = 1, add(r);
  r = {}, r.tag = JournalTag::Wave, r.number = 9, add(r);
  r = {}, r.tag = JournalTag::Frame, r.dt = 1.0f / 60.0f, add(r);
  // In these samples a record's frame is the number of Frame records before it: this pointer
  // follows the first Frame record, so it has 1, and what follows the second has 2.
  r = {}, r.tag = JournalTag::Pointer, r.inFrame = true, r.frame = 1;
  r.pointer = {engine::PointerInput::Type::Move, -1, {12.5f, 1e-3f}}, add(r);
  r = {}, r.tag = JournalTag::Click, r.inFrame = true, r.frame = 1, r.text = "Detergent1Button",
  add(r);
  r = {}, r.tag = JournalTag::Frame, r.dt = 1.0f / 60.0f, r.frame = 1, add(r);  // the same step
  r = {}, r.tag = JournalTag::Key, r.number = 1, r.down = true, r.frame = 2, add(r);
  r = {}, r.tag = JournalTag::Window, r.number = 5, r.frame = 2, add(r);
  r = {}, r.tag = JournalTag::Scene, r.text = "CreditsScene", r.frame = 2, add(r);
  r = {}, r.tag = JournalTag::Boot, r.frame = 2, add(r);
  r = {}, r.tag = JournalTag::Hash, r.second = 1, r.value = ~0ull, r.frame = 2, add(r);
  r = {}, r.tag = JournalTag::End, r.text = "exit 0", r.frame = 2, add(r);
  return rs;
}

// Every field the format carries.
std::string Describe(const JournalRecord& r) {
  std::ostringstream s;
  // Floats are printed with the stream's default six significant digits, so the comparison of two
  // descriptions is that exact and no more.
  s << int(r.tag) << (r.inFrame ? "+" : " ") << r.frame << " dt " << r.dt << " p "
    << int(r.pointer.type) << " " << r.pointer.pointerId << " " << r.pointer.position.x << " "
    << r.pointer.position.y << " n " << r.number << " " << r.height << " " << r.down << " " << r.dpi
    << " v " << r.value << " " << r.second << " [" << r.text << "] " << r.random[0] << " "
    << r.random[1] << " " << r.random[2] << " " << r.random[3];
  return s.str();
}

std::vector<std::string> Describe(const std::vector<JournalRecord>& rs) {
  std::vector<std::string> out;
  for (const JournalRecord& r : rs) out.push_back(Describe(r));
  return out;
}

fs::path WriteSample(const fs::path& dir) {
  JournalContents c;
  c.header = SampleHeader();
  c.records = SampleRecords();
  c.complete = true;
  fs::path path = dir / "sample.journal";
  std::string why;
  // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
  // function that returns a path.
  EXPECT_TRUE(WriteJournal(path.string(), c, why)) << why;
  return path;
}

TEST(Journal, EveryKindOfRecordReadsBackAsWritten) {
  fs::path dir = TempDir("roundtrip");
  std::string why;
  auto j = LoadJournal(WriteSample(dir).string(), &why);
  ASSERT_TRUE(j) << why;
  EXPECT_TRUE(j->complete);
  EXPECT_FALSE(j->endedEarly);
  // The sample has two Frame records; the records after the second belong to no finished frame and
  // are not counted.
  EXPECT_EQ(j->frames, 2);
  EXPECT_EQ(j->header.seed, SampleHeader().seed);
  EXPECT_EQ(j->header.start, "wave 3");
  EXPECT_EQ(j->header.dpi, 460.5f);
  EXPECT_TRUE(j->header.fullscreen);
  ASSERT_EQ(j->header.settings.size(), 2u);
  EXPECT_EQ(j->header.settings[0].intValue, 4);
  EXPECT_EQ(j->header.settings[1].text, "two words");
  EXPECT_EQ(Describe(j->records), Describe(SampleRecords()));
}

// Each way a journal can be unreadable gets a message and no records, never a crash.
TEST(Journal, AJournalItCannotReadIsRefusedWithTheReason) {
  fs::path dir = TempDir("damaged");
  const std::string good = ReadBytes(WriteSample(dir));
  // The header is text that ends in a newline and a block begins with the letter B, so this is the
  // offset of the first block. It holds as long as no header line starts with a capital B.
  const size_t blocks = good.find("\nB") + 1;
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  auto flip = [&good](size_t at) {
    std::string b = good;
    // Changes a single bit and keeps the length, so that the checksum has to notice it and not a
    // size check.
    b[at] = static_cast<char>(b[at] ^ 0x20);
    return b;
  };
  std::string unknownTag = good.substr(0, blocks);
  {
    // A block whose CRC holds but whose record is none this version writes.
    const uint8_t payload[] = {0x7e};
    // The block is laid out by hand: the letter B, three four-byte numbers (payload length, CRC
    // and a third left at zero), then the payload. The CRC is right for the payload, so the reader
    // gets as far as the record itself.
    std::string block = "B";
    auto put = [&block](uint32_t v) {
      // Low byte first: a length of 1 becomes the bytes 01 00 00 00.
      for (int i = 0; i < 4; ++i) block += static_cast<char>(v >> (8 * i));
    };
    put(1);
    put(JournalCrc(payload, 1));
    put(0);
    block += static_cast<char>(payload[0]);
    unknownTag += block;
  }
  // The huge length overwrites the four bytes after the first B with ff ff ff 7f, which is
  // 2147483647 read low byte first. Such a block must be refused outright, not taken for one that
  // was cut short, which would read without an error.
  const std::vector<Case> cases = {
      {"empty", "", "not an input journal"},
      {"text", "# a scenario file\nboot\n", "not an input journal"},
      {"another version", "PURRKIN-JOURNAL 2\n" + good.substr(good.find('\n') + 1),
       "format version 2"},
      {"header byte", flip(good.find("wave 3")), "header is damaged"},
      {"header cut", good.substr(0, blocks - 5), "header is cut short"},
      {"payload byte", flip(good.size() - 3), "does not match its CRC"},
      {"not a block", good.substr(0, blocks) + "X" + good.substr(blocks + 1), "no block"},
      {"huge length", good.substr(0, blocks + 1) + "\xff\xff\xff\x7f" + good.substr(blocks + 5),
       "a block of"},
      {"unknown record", unknownTag, "an unknown record"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ReadJournal(c.bytes, &why)) << c.name;
    // The reason is matched too, so a journal refused for some other fault than the one made here
    // fails the test.
    EXPECT_NE(why.find(c.message), std::string::npos) << c.name << ": " << why;
  }
}

// A run that died leaves a journal that stops somewhere: at a block's end it reads to there;
// inside a block it reads to the block before.
TEST(Journal, AJournalCutShortReadsToItsLastWholeBlock) {
  fs::path dir = TempDir("cut");
  JournalWriter writer;
  std::string why;
  const fs::path path = dir / "cut.journal";
  ASSERT_TRUE(writer.Open(path.string(), SampleHeader(), why)) << why;
  std::vector<size_t> ends;
  for (int frame = 0; frame < 3; ++frame) {
    JournalRecord r;
    r.tag = JournalTag::Frame;
    r.dt = 0.02f;
    writer.SetFrame(frame);
    writer.Append(r);
    // Flushing after each frame gives each frame a block of its own, so the first k + 1 blocks
    // hold k + 1 frames.
    writer.Flush();
    ends.push_back(writer.BytesWritten());
  }
  writer.Abandon();
  const std::string bytes = ReadBytes(path);
  for (size_t k = 0; k < ends.size(); ++k) {
    auto atBoundary = ReadJournal(bytes.substr(0, ends[k]), &why);
    ASSERT_TRUE(atBoundary) << why;
    EXPECT_TRUE(atBoundary->endedEarly);
    EXPECT_FALSE(atBoundary->complete);
    EXPECT_EQ(atBoundary->frames, static_cast<int64_t>(k + 1));
    // Two bytes short of a block's end is inside that block, which is then dropped whole. For k =
    // 1 the cut at the end gives 2 frames and this one gives 1; for k = 0 only the header is left,
    // and that still reads, with 0 frames.
    auto inside = ReadJournal(bytes.substr(0, ends[k] - 2), &why);
    ASSERT_TRUE(inside) << why;
    EXPECT_EQ(inside->frames, static_cast<int64_t>(k));
  }
}

// ---- recording and replaying the real game
//
// Each run is a process of its own, as a player's and a replay are.

struct Outcome {
  int code = -1;
  std::string out;
};

std::string Quote(const std::string& s) {
  // Single quotes keep the shell from expanding or splitting the text. The text itself must not
  // contain one.
  return "'" + s + "'";
}

Outcome Play(const std::string& args, const fs::path& dir) {
  const fs::path out = dir / "out.txt";
  // The order of the redirections matters: standard error is joined to standard output after that
  // has been sent to the file, so both end up there. Each run in the same folder overwrites
  // out.txt.
  const std::string command =
      Quote(PW_GAME_BINARY) + " " + args + " > " + Quote(out.string()) + " 2>&1";
  const int status = std::system(command.c_str());
  Outcome run;
  // A run killed by a signal gives 128 plus its number, as a shell reports it, so the code is the
  // same whether the shell ran the game as a child or was replaced by it.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadBytes(out);
  return run;
}

const char* const kBotScenario =
    "seed 11\nwave 2\nframes 5\nautoplay 25 skill decent\nstir 1\nframes 30\n";

// A bot's run recorded: the journal and the state it ended in.
fs::path RecordBot(const fs::path& dir) {
  WriteBytes(dir / "bot.scn", kBotScenario);
  Outcome rec = Play("--headless --scenario " + Quote((dir / "bot.scn").string()) + " --record " +
                         Quote((dir / "bot.journal").string()) + " --dump-state " +
                         Quote((dir / "recorded.json").string()),
                     dir);
  // A failed recording does not stop the caller, which gets the path all the same.
  EXPECT_EQ(rec.code, 0) << rec.out;
  return dir / "bot.journal";
}

TEST(JournalReplay, ABotRunRecordedAndReplayedEndsInTheSameState) {
  fs::path dir = TempDir("bot");
  const fs::path journal = RecordBot(dir);
  Outcome rep = Play("--headless --replay " + Quote(journal.string()) + " --dump-state " +
                         Quote((dir / "replayed.json").string()),
                     dir);
  EXPECT_EQ(rep.code, 0) << rep.out;
  EXPECT_NE(rep.out.find("matched the journal to its end"), std::string::npos) << rep.out;
  // The two dumps must agree byte for byte.
  EXPECT_EQ(ReadBytes(dir / "replayed.json"), ReadBytes(dir / "recorded.json"));
  // The bot's presses went in as input: the journal holds pointers and clicks from inside the
  // frames, and the replay had no bot.
  auto j = LoadJournal(journal.string(), nullptr);
  ASSERT_TRUE(j);
  int inFrame = 0;
  for (const JournalRecord& r : j->records) inFrame += r.inFrame;
  EXPECT_GT(inFrame, 100);
}

TEST(JournalReplay, AJournalWithOneEventMovedDivergesAndNamesTheSecond) {
  fs::path dir = TempDir("moved");
  auto j = LoadJournal(RecordBot(dir).string(), nullptr);
  ASSERT_TRUE(j);
  // The bot's first press goes down 30 frames later.
  auto& rs = j->records;
  size_t press = 0;
  while (press < rs.size() && !(rs[press].tag == JournalTag::Pointer &&
                                rs[press].pointer.type == engine::PointerInput::Type::Down))
    ++press;
  ASSERT_LT(press, rs.size());
  uint32_t expected = 0;
  // The first hash after the press is the first that can show it missing. The search stops at the
  // first second that is not 0, as 0 stands for none found yet.
  for (size_t i = press; i < rs.size() && !expected; ++i)
    if (rs[i].tag == JournalTag::Hash) expected = rs[i].second;
  JournalRecord moved = rs[press];
  rs.erase(rs.begin() + static_cast<std::ptrdiff_t>(press));
  size_t at = press;
  // After the erase, the index points at the record that followed the press. The loop steps past
  // each record it counts: with Frame records at 10 to 39 and press at 10, it stops at 40, just
  // behind the thirtieth. With fewer than 30 left it stops at the end.
  for (int frames = 0; at < rs.size() && frames < 30; ++at)
    frames += rs[at].tag == JournalTag::Frame;
  // Right after that frame's record, where the bot's own input of that frame goes.
  rs.insert(rs.begin() + static_cast<std::ptrdiff_t>(at), moved);
  std::string why;
  const fs::path edited = dir / "moved.journal";
  ASSERT_TRUE(WriteJournal(edited.string(), *j, why)) << why;
  Outcome rep = Play("--headless --replay " + Quote(edited.string()), dir);
  EXPECT_EQ(rep.code, 1) << rep.out;
  // The space after the number keeps second 3 from matching second 30.
  EXPECT_NE(rep.out.find("diverged at second " + std::to_string(expected) + " "), std::string::npos)
      << rep.out;
}

TEST(JournalReplay, DamagedJournalsExitTwoWithAMessage) {
  fs::path dir = TempDir("exit2");
  const std::string good = ReadBytes(WriteSample(dir));
  std::string damaged = good;
  damaged[damaged.size() - 3] ^= 0x20;
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"text", "boot\n"}, {"damaged", damaged}, {"empty", ""}}) {
    WriteBytes(dir / name, bytes);
    Outcome rep = Play("--headless --replay " + Quote((dir / name).string()), dir);
    EXPECT_EQ(rep.code, 2) << name << ": " << rep.out;
    EXPECT_NE(rep.out.find(name == "damaged" ? "damaged journal" : "not an input journal"),
              std::string::npos)
        << name << ": " << rep.out;
  }
  Outcome missing = Play("--headless --replay " + Quote((dir / "none").string()), dir);
  EXPECT_EQ(missing.code, 2) << missing.out;
}

// The run dies on abort() in a child of its own (a fresh process, as a player's run is); what
// it had buffered is in the file, and the journal replays up to there.
TEST(JournalReplayDeathTest, AChildThatRecordsAndAbortsLeavesAJournalThatReplaysToTheAbort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this body again in a process of its own: the folder must not name the pid.
  fs::path dir = fs::temp_directory_path() /
                 ("pw-journal-abort-" + std::to_string(std::hash<std::string>{}(PW_GAME_BINARY)));
  // The folder is not emptied as TempDir would do, since parent and child both pass here and must
  // share it. Its name comes from the game binary's path, which is the same in both.
  fs::create_directories(dir);
  const fs::path path = dir / "abort.journal";
  constexpr int kFrames = 150;
  // The statement must end in death and print the line given to InstallCrashFlush. The exit with 3
  // also counts as a death, but comes before that line can be printed, so a recorder that fails to
  // open still fails the test. The header names the same seed and wave that the driver is then
  // given.
  EXPECT_DEATH(
      {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        engine::Settings::SetCurrent({});
        JournalRecorder recorder;
        std::string why;
        if (!recorder.Open(path.string(), CurrentJournalHeader("headless", 3, "wave 0"), why))
          std::exit(3);
        recorder.Writer().InstallCrashFlush("journal: " + path.string() + "\n");
        app::Game game;
        RealGameDriver driver(game, nullptr);
        driver.Seed(3);
        driver.StartWave(0);
        for (int i = 0; i < kFrames; ++i) driver.AutoplayStep(1.0f / 60.0f, BotSkill::Perfect);
        std::abort();
      },
      "journal: ");
  auto j = LoadJournal(path.string(), nullptr);
  ASSERT_TRUE(j);
  // The loop never flushes, so a count of all 150 frames shows that the last buffered ones reached
  // the file too.
  EXPECT_EQ(j->frames, kFrames);
  Outcome rep = Play("--headless --replay " + Quote(path.string()), dir);
  EXPECT_EQ(rep.code, 0) << rep.out;
  EXPECT_NE(rep.out.find(std::to_string(kFrames) + " frames"), std::string::npos) << rep.out;
  EXPECT_NE(rep.out.find("the run ended: signal " + std::to_string(SIGABRT)), std::string::npos)
      << rep.out;
}

// A journal cut short at a block's end (a run killed between two flushes) replays to there.
TEST(JournalReplay, AJournalCutAtABlockReplaysToItsEnd) {
  fs::path dir = TempDir("cutrun");
  const fs::path journal = RecordBot(dir);
  auto j = LoadJournal(journal.string(), nullptr);
  ASSERT_TRUE(j);
  const std::string bytes = ReadBytes(journal);
  // Half way: the end of the block that holds the middle byte.
  size_t cut = 0;
  // Steps from block to block by the length stored after each B. The cast to an unsigned byte
  // matters: a char of 0x80 or more could otherwise be sign-extended and spoil the higher bytes.
  // With blocks ending at 400 and 700 in 1000 bytes, the cut is at 700, the first end at or past
  // 500.
  for (size_t pos = bytes.find("\nB") + 1; pos < bytes.size() / 2;) {
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= uint32_t(uint8_t(bytes[pos + 1 + i])) << (8 * i);
    pos += kJournalBlockHeader + length;
    cut = pos;
  }
  WriteBytes(dir / "cut.journal", bytes.substr(0, cut));
  auto part = LoadJournal((dir / "cut.journal").string(), nullptr);
  ASSERT_TRUE(part);
  Outcome rep = Play("--headless --replay " + Quote((dir / "cut.journal").string()), dir);
  EXPECT_EQ(rep.code, 0) << rep.out;
  EXPECT_NE(rep.out.find("ends early, after frame " + std::to_string(part->frames) + " "),
            std::string::npos)
      << rep.out;
}

// ---- the kept journals

TEST(KeptJournals, TheOldestGoSoThatTheLastThreeStayWithinTheCap) {
  struct Case {
    const char* name;
    std::vector<uintmax_t> sizes;  // oldest first
    uintmax_t cap;
    std::vector<int> kept;  // which of them stay
  };
  // Room is kept for the journal about to be written, in number and in bytes. Of four small files
  // two stay, making three with the new one. Files of 2000 and 100 bytes fit a cap of 3000 by
  // themselves, yet the older goes, because the new one needs its share.
  const std::vector<Case> cases = {
      {"none yet", {}, 3000, {}},
      {"two small ones stay", {10, 10}, 3000, {0, 1}},
      {"the fourth run removes the oldest two", {10, 10, 10, 10}, 3000, {2, 3}},
      {"a large one goes for the cap", {2000, 100}, 3000, {1}},
      {"with the new one's room nothing fits", {2100, 2100}, 3000, {}},
  };
  for (const Case& c : cases) {
    // The same name for each case, so the files of the case before are wiped.
    fs::path dir = TempDir("kept");
    std::vector<fs::path> files;
    auto when = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      files.push_back(dir / ("run" + std::to_string(i) + ".journal"));
      WriteBytes(files.back(), std::string(c.sizes[i], 'x'));
      // The times are set by hand, one second apart, because files written this quickly could
      // share a time and leave it open which is oldest.
      fs::last_write_time(files.back(), when + std::chrono::seconds(i));
    }
    // A file that is not a journal must neither be removed nor counted.
    WriteBytes(dir / "notes.txt", "not a journal");
    const int removed = MakeRoomForJournal(dir, kKeptJournals, c.cap);
    std::vector<int> kept;
    for (size_t i = 0; i < files.size(); ++i)
      if (fs::exists(files[i])) kept.push_back(static_cast<int>(i));
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_EQ(removed, static_cast<int>(files.size() - kept.size())) << c.name;
    EXPECT_TRUE(fs::exists(dir / "notes.txt")) << c.name;
  }
}

// A journal that reaches its cap ends there with a record that says so, and reads whole.
TEST(KeptJournals, AJournalStopsAtItsOwnCap) {
  fs::path dir = TempDir("cap");
  JournalWriter writer;
  std::string why;
  const fs::path path = dir / "capped.journal";
  ASSERT_TRUE(writer.Open(path.string(), SampleHeader(), why));
  writer.SetByteCap(4096);
  // At five bytes a frame this is 25000 bytes, far more than the cap, so the writer must go on
  // taking records quietly after it has stopped.
  for (int frame = 0; frame < 5000; ++frame) {
    JournalRecord r;
    r.tag = JournalTag::Frame;
    r.dt = static_cast<float>(frame);  // never the same step: five bytes a frame
    writer.SetFrame(frame);
    writer.Append(r);
    if (frame % 60 == 59) writer.Flush();
  }
  writer.Close("exit 0");
  EXPECT_TRUE(writer.Capped());
  // The limit covers the whole file, with the header, the block headers and the closing record.
  EXPECT_LE(fs::file_size(path), 4096u);
  auto j = LoadJournal(path.string(), &why);
  ASSERT_TRUE(j) << why;
  EXPECT_TRUE(j->complete);
  // The cap's own ending stays the last record: the later Close with "exit 0" must not add
  // another.
  EXPECT_EQ(j->records.back().text, "cap");
}

}  // namespace
}  // namespace app
