#pragma once
// Stored key-value settings: integers and strings by key, kept in a small text file in the
// player's data folder. Every write reaches the disk atomically (a temp file of its own, fsync,
// rename), so a crash leaves either the old or the new file, never a torn one.
//
// The player's progress is never lost on the way: a missing file is a first start; a file that
// exists but cannot be read (no permission, a read error, not a regular file, too large) is
// reported and never written over in that run; a corrupt file reads as defaults (a corrupt line
// loses only its own value) and is kept beside as settings.txt.corrupt before it is replaced. A
// second instance on the same folder (an advisory lock on it) plays with its values in memory.
// A settings.txt that is a link is saved through to the file it points to (atomically beside
// that file); a link into a folder that is not there is refused.
// Each of these is logged once; saves that did not reach the disk are counted so the game can
// tell the player. Empty keys are refused.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/detail/files.h"

namespace engine {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.txt";
  static constexpr const char* kCorruptFileName = "settings.txt.corrupt";
  // Far beyond what the game writes; a larger file is not ours.
  static constexpr size_t kMaxFileSize = 1024 * 1024;

  // An empty folder keeps the values in memory only. The file's first line is the one the app
  // describes (AppDescription::settingsHeader).
  explicit Settings(std::filesystem::path folder = {});
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Every stored key, in order.
  std::vector<std::string> Keys() const;

  const std::filesystem::path& Folder() const { return _folder; }
  std::filesystem::path FilePath() const { return _folder / kFileName; }
  // Whether this run may write the file: false once it found the file unreadable or the folder
  // held by another instance. A store without a folder never writes and is not refused.
  bool Writable() const { return !_refused; }
  // Saves since this store was made that did not reach the disk (refused or failed).
  int FailedSaves() const { return _failedSaves; }
  // A save that reached the file but not the lasting storage behind it (a page's database):
  // logged and counted like any other failed save.
  void ReportLostSave(const std::string& why);
  // Called after every save that reached the file, for a back end that keeps the folder
  // somewhere else as well (the page copies it into the browser's database). One per process.
  static void SetSaveListener(std::function<void()> listener);

  // The store the game uses; the app points it at the player's folder at start-up.
  static Settings& Current();
  static void SetCurrent(std::filesystem::path folder);
  // For a run that wanted the player's folder but has none: the values live in memory, the
  // cause is logged once and every save counts as failed, so the player is told.
  static void SetCurrentWithoutFolder(const std::string& why);
  // The player's data folder for the described app, without making it. On Linux and the BSDs:
  // $XDG_DATA_HOME/ORG/APP when that is an absolute path (an empty or relative value is
  // ignored, as the XDG rules say), else $HOME/.local/share/ORG/APP. "" when there is none,
  // with the reason in *why.
  static std::filesystem::path DefaultFolder(std::string* why = nullptr);

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  void Parse(const std::string& text);
  void Refuse(const std::string& why);
  bool Lock();
  void Save();

  std::filesystem::path _folder;
  std::string _header;
  std::map<std::string, Value> _values;
  detail::FolderLock _lock;
  bool _refused = false;
  bool _noFolder = false;  // wanted the player's folder and had none: saves fail
  int _failedSaves = 0;
  // The bytes of a corrupt file, kept beside before the first save replaces it.
  std::optional<std::string> _corruptText;
};

}  // namespace engine
