#include "engine/base/settings.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/app_description.h"
#include "engine/base/log.h"

namespace engine {
namespace {

std::function<void()>& SaveListener() {
  static std::function<void()> listener;
  return listener;
}

// Keys and string values are written with backslash escapes so any text survives a round trip:
// the reader splits lines into fields at whitespace, so no whitespace may be left bare.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '\f':
        out += "\\f";
        break;
      case ' ':
        out += "\\s";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'v':
        out += '\v';
        break;
      case 'f':
        out += '\f';
        break;
      case 's':
        out += ' ';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

constexpr const char* kTempPrefix = "settings.txt.tmp";

// An empty key would be written as a line with a field missing, which the reader cannot take back.
bool ValidKey(const std::string& key) {
  if (!key.empty()) return true;
  Log::Error("Settings cannot store a value under an empty key");
  return false;
}

// Follows path through links to the file it finally names (which may not exist yet). False,
// with path at the last name reached, for a loop or a file whose folder is not there.
bool ResolveLink(std::filesystem::path& path) {
  std::error_code ec;
  for (int hops = 0; std::filesystem::is_symlink(path, ec); ++hops) {
    std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec || hops == 32) return false;
    path = (next.is_absolute() ? next : path.parent_path() / next).lexically_normal();
  }
  return std::filesystem::is_directory(path.parent_path(), ec);
}

std::unique_ptr<Settings>& CurrentSlot() {
  static std::unique_ptr<Settings> current;
  return current;
}

}  // namespace

Settings::Settings(std::filesystem::path folder)
    : _folder(std::move(folder)), _header(AppDescription::Current().settingsHeader) {
  Load();
}

Settings::~Settings() = default;

int Settings::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
  return std::get<std::string>(it->second);
}

bool Settings::HasKey(const std::string& key) const {
  return _values.count(key) > 0;
}

void Settings::SetInt(const std::string& key, int value) {
  if (!ValidKey(key)) return;
  _values[key] = value;
  Save();
}

void Settings::SetString(const std::string& key, const std::string& value) {
  if (!ValidKey(key)) return;
  _values[key] = value;
  Save();
}

void Settings::DeleteKey(const std::string& key) {
  if (_values.erase(key) > 0) Save();
}

std::vector<std::string> Settings::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : _values) keys.push_back(entry.first);
  return keys;
}

void Settings::Refuse(const std::string& why) {
  _refused = true;
  Log::Warning(
      "Settings file {0} {1}; progress is kept in memory this run and the file is left "
      "as it is",
      FilePath().string(), why);
}

// One game at a time writes a folder. A second one that finds the lock taken reads the file
// but keeps its own progress in memory, so the two never tear each other's file.
bool Settings::Lock() {
  if (_lock.Held()) return true;
  switch (_lock.Take(_folder)) {
    case detail::FolderLock::Result::Held:
      break;
    case detail::FolderLock::Result::Busy:
      _refused = true;
      Log::Warning(
          "Settings folder {0} is in use by another running game; progress is kept in "
          "memory this run",
          _folder.string());
      return false;
    case detail::FolderLock::Result::Failed:
      return false;
  }
  // Temp files of writes that died before their rename; nobody else writes here now.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(kTempPrefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
  }
  return true;
}

void Settings::Load() {
  _values.clear();
  if (_folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  Lock();

  detail::SmallFile file = detail::ReadSmallFile(FilePath(), kMaxFileSize);
  switch (file.status) {
    case detail::SmallFile::Status::Read:
      return Parse(file.text);
    case detail::SmallFile::Status::Missing:
      return;  // only a missing file (or a missing folder) is a first start
    case detail::SmallFile::Status::Unreadable:
      return Refuse("cannot be read: " + file.error);
    case detail::SmallFile::Status::NotRegular:
      return Refuse("is not a regular file");
    case detail::SmallFile::Status::TooLarge:
      return Refuse("is larger than 1 MB");
  }
}

void Settings::Parse(const std::string& text) {
  // Lines end in LF or CRLF; a UTF-8 byte-order mark before the header is only an editor's.
  std::vector<std::string> lines;
  size_t at = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  if (lines.empty() || lines[0] != _header) {
    Log::Warning(
        "Settings file {0} is corrupt; using defaults (it is kept as {1} when it is "
        "replaced)",
        FilePath().string(), kCorruptFileName);
    _corruptText = text;
    return;
  }
  // A bad line loses only its own value, not the player's whole progress.
  int badLines = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string type, key, value;
    if (!(fields >> type >> key)) {
      ++badLines;
      continue;
    }
    fields >> value;  // An empty string has no third field.
    auto k = Unescape(key);
    auto v = Unescape(value);
    if (!k || !v) {
      ++badLines;
    } else if (type == "i") {
      char* end = nullptr;
      errno = 0;
      long n = std::strtol(v->c_str(), &end, 10);
      if (v->empty() || *end != '\0' || errno != 0 || n < INT32_MIN || n > INT32_MAX)
        ++badLines;
      else
        _values[*k] = static_cast<int>(n);
    } else if (type == "s") {
      _values[*k] = *v;
    } else {
      ++badLines;
    }
  }
  if (badLines > 0) {
    Log::Warning(
        "Settings file {0} has {1} corrupt line(s); their values are defaults (the "
        "file is kept as {2} when it is replaced)",
        FilePath().string(), badLines, kCorruptFileName);
    _corruptText = text;
  }
}

void Settings::Save() {
  if (_folder.empty()) {
    if (_noFolder) ++_failedSaves;
    return;
  }
  // The reason was logged when the store was refused; the count tells the player.
  if (_refused) {
    ++_failedSaves;
    return;
  }
  std::string data = _header + "\n";
  for (const auto& [key, value] : _values) {
    if (std::holds_alternative<int>(value))
      data += "i " + Escape(key) + " " + std::to_string(std::get<int>(value)) + "\n";
    else
      data += "s " + Escape(key) + " " + Escape(std::get<std::string>(value)) + "\n";
  }

  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  if (ec) {
    error = ec.message();
  } else if (!Lock()) {
    if (_refused) {
      ++_failedSaves;
      return;
    }
    error = std::strerror(errno);
  } else if (_corruptText) {
    // The file about to be replaced may hold what the player wants back: keep its bytes first.
    std::filesystem::path copy = _folder / kCorruptFileName;
    if (!detail::WriteAtomically(_folder, copy, kTempPrefix, *_corruptText, error)) {
      ++_failedSaves;
      Log::Error("Cannot keep the corrupt settings as {0}: {1}", copy.string(), error);
      return;
    }
    _corruptText.reset();
  }
  // A settings.txt that is a link (the player keeps it elsewhere) stays a link: the save goes
  // to the file it points to, atomically beside that file.
  std::filesystem::path target = FilePath();
  if (error.empty() && !ResolveLink(target)) {
    Refuse("is a link to " + target.string() + ", which cannot be written");
    ++_failedSaves;
    return;
  }
  if (error.empty() &&
      detail::WriteAtomically(target.parent_path(), target, kTempPrefix, data, error)) {
    if (SaveListener()) SaveListener()();
    return;
  }
  ++_failedSaves;
  Log::Error("Cannot write settings to {0}: {1}", FilePath().string(), error);
}

void Settings::ReportLostSave(const std::string& why) {
  ++_failedSaves;
  Log::Error("Settings written to {0} did not reach lasting storage: {1}", FilePath().string(),
             why);
}

void Settings::SetSaveListener(std::function<void()> listener) {
  SaveListener() = std::move(listener);
}

Settings& Settings::Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<Settings>();
  return *slot;
}

void Settings::SetCurrent(std::filesystem::path folder) {
  // The old store lets go of its folder's lock before the new one takes it.
  CurrentSlot().reset();
  CurrentSlot() = std::make_unique<Settings>(std::move(folder));
}

void Settings::SetCurrentWithoutFolder(const std::string& why) {
  SetCurrent({});
  CurrentSlot()->_noFolder = true;
  Log::Warning("No data folder for progress ({0}); progress is kept in memory this run", why);
}

std::filesystem::path Settings::DefaultFolder(std::string* why) {
  const AppDescription& app = AppDescription::Current();
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  // Worked out here rather than by SDL_GetPrefPath, which makes the folder (--help must not),
  // takes an empty XDG_DATA_HOME as the filesystem root and a relative one as the current folder.
  auto absolute = [](const char* value) {
    return value && *value && std::filesystem::path(value).is_absolute();
  };
  std::filesystem::path base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); absolute(data)) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); absolute(home)) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    if (why) *why = "HOME is not set to an absolute path and XDG_DATA_HOME names no folder";
    return {};
  }
  return base / app.organisation / app.dataFolder;
#else
  char* path = SDL_GetPrefPath(app.organisation.c_str(), app.dataFolder.c_str());
  if (!path) {
    if (why) *why = SDL_GetError();
    return {};
  }
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
#endif
}

}  // namespace engine
