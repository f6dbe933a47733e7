#include "engine/base/log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

// The art and sound workers log from their own threads: one lock over the state and the
// listeners' calls keeps lines whole and listeners safe. It is recursive, since a listener may
// log or remove itself.
struct LogState {
  std::recursive_mutex lock;
  std::atomic<LogLevel> printLevel = LogLevel::Info;
  int nextId = 1;
  std::map<int, Log::Listener> listeners;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::ReportBadFormat(std::string_view format, const char* why) {
  // Joined by hand rather than through Format, so the malformed text is not parsed a second time.
  Write(LogLevel::Warning, "Malformed log format \"" + std::string(format) + "\": " + why);
}

void Log::Write(LogLevel level, std::string text) {
  LogState& state = State();
  std::lock_guard guard(state.lock);
  if (level >= state.printLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
  LogLine line{level, std::move(text)};
  // Copy first: a listener may remove itself while being called.
  auto listeners = state.listeners;
  for (auto& [id, listener] : listeners) listener(line);
}

void Log::SetPrintLevel(LogLevel level) {
  State().printLevel = level;
}

int Log::AddListener(Listener listener) {
  LogState& state = State();
  std::lock_guard guard(state.lock);
  int id = state.nextId++;
  state.listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) {
  LogState& state = State();
  std::lock_guard guard(state.lock);
  state.listeners.erase(id);
}

LogCapture::LogCapture() {
  // The listener holds this object's address, which is why a capture must not be copied.
  _id = Log::AddListener([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() {
  Log::RemoveListener(_id);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& line : _lines)
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& line : _lines)
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
