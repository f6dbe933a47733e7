#pragma once
// The engine's log: three levels, "{0}"-style placeholders, written to stderr and to any
// listeners (tests and the scenario runner capture lines through them).

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Listener = std::function<void(const LogLine&)>;

  template <typename... Args>
  static void Info(std::string_view format, const Args&... args) {
    Write(LogLevel::Info, Format(format, args...));
  }
  template <typename... Args>
  static void Warning(std::string_view format, const Args&... args) {
    Write(LogLevel::Warning, Format(format, args...));
  }
  template <typename... Args>
  static void Error(std::string_view format, const Args&... args) {
    Write(LogLevel::Error, Format(format, args...));
  }

  static void Write(LogLevel level, std::string text);

  // Lines below this level are not printed to stderr (listeners still get every line).
  static void SetPrintLevel(LogLevel level);
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // A malformed format string is a bug in the caller, but must not stop the game: the raw
  // text is used, and a warning says which format was wrong.
  template <typename... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return std::string(format);
    } else {
      try {
        return fmt::format(fmt::runtime(format), args...);
      } catch (const fmt::format_error& e) {
        ReportBadFormat(format, e.what());
        return std::string(format);
      }
    }
  }

 private:
  static void ReportBadFormat(std::string_view format, const char* why);
};

// Collects every log line written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  int _id;
  std::vector<LogLine> _lines;
};

}  // namespace engine
