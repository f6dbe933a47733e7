#include "engine/base/settings.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/log.h"

namespace engine {
namespace {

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

constexpr const char* kHeader = "purrkin-settings 1";

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// An empty key would be written as a line with a field missing, which the reader cannot take back.
bool ValidKey(const std::string& key) {
  if (!key.empty()) return true;
  Log::Error("Settings cannot store a value under an empty key");
  return false;
}

std::unique_ptr<Settings>& CurrentSlot() {
  static std::unique_ptr<Settings> current;
  return current;
}

}  // namespace

Settings::Settings(std::filesystem::path folder) : _folder(std::move(folder)) {
  Load();
}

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

void Settings::Load() {
  _values.clear();
  if (_folder.empty()) return;
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return;  // A first start has no file; that is not a fault.

  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    Log::Warning("Settings file {0} is corrupt; using defaults", FilePath().string());
    return;
  }
  // A bad line loses only its own value, not the player's whole progress.
  int badLines = 0;
  while (std::getline(in, line)) {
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
  if (badLines > 0)
    Log::Warning("Settings file {0} has {1} corrupt line(s); their values are defaults",
                 FilePath().string(), badLines);
}

void Settings::Save() const {
  if (_folder.empty()) return;
  std::string data = std::string(kHeader) + "\n";
  for (const auto& [key, value] : _values) {
    if (std::holds_alternative<int>(value))
      data += "i " + Escape(key) + " " + std::to_string(std::get<int>(value)) + "\n";
    else
      data += "s " + Escape(key) + " " + Escape(std::get<std::string>(value)) + "\n";
  }

  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  std::filesystem::path target = FilePath();
  std::filesystem::path temp = target;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write settings to {0}: {1}", temp.string(), std::strerror(errno));
    return;
  }
  bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
  // Kept before close, which may set errno of its own.
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temp.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    Log::Error("Cannot write settings to {0}: {1}", target.string(), std::strerror(error));
    ::unlink(temp.c_str());
    return;
  }
  // Make the rename itself durable.
  int dir = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

Settings& Settings::Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<Settings>();
  return *slot;
}

void Settings::SetCurrent(std::filesystem::path folder) {
  CurrentSlot() = std::make_unique<Settings>(std::move(folder));
}

std::filesystem::path Settings::DefaultFolder() {
  char* path = SDL_GetPrefPath("Vantrel", "PurrkinWash");
  if (!path) return {};
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

}  // namespace engine
