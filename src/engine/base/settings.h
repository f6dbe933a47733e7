#pragma once
// Stored key-value settings: integers and strings by key, kept in a small text file in the
// player's data folder. Every write reaches the disk atomically (temp file, fsync, rename), so
// a crash leaves either the old or the new file, never a torn one. A missing file reads as
// defaults; a file that is not ours reads as defaults and a corrupt line loses only its own
// value, each with one warning. Empty keys are refused.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.txt";

  // An empty folder keeps the values in memory only.
  explicit Settings(std::filesystem::path folder = {});

  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  const std::filesystem::path& Folder() const { return _folder; }
  std::filesystem::path FilePath() const { return _folder / kFileName; }

  // The store the game uses; the app points it at the player's folder at start-up.
  static Settings& Current();
  static void SetCurrent(std::filesystem::path folder);
  // The folder SDL names for this game's data, or "" when there is none.
  static std::filesystem::path DefaultFolder();

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  void Save() const;

  std::filesystem::path _folder;
  std::map<std::string, Value> _values;
};

}  // namespace engine
