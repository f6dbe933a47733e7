#pragma once
// The few file calls the settings store makes, kept apart from what it stores: read a small
// file, replace a file atomically, hold a folder's lock. files_posix.cpp implements them with
// POSIX calls; another platform gives its own file beside it.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine::detail {

struct SmallFile {
  enum class Status : int { Read = 0, Missing = 1, Unreadable = 2, NotRegular = 3, TooLarge = 4 };
  Status status = Status::Missing;
  std::string text;   // when Read
  std::string error;  // the system's words, when Unreadable
};

// Reads the whole file if it is a regular file of at most maxSize bytes (also while it is read).
// Never blocks on a FIFO in its place. Missing only when the file or its folder does not exist.
SmallFile ReadSmallFile(const std::filesystem::path& path, size_t maxSize);

// Writes data to target or leaves target as it was: through a temp file of its own in folder
// (named tempPrefix followed by a unique tail, never a followed link), flushed to the disk and
// renamed over target; the rename is made durable too. On failure, error holds the reason.
bool WriteAtomically(const std::filesystem::path& folder, const std::filesystem::path& target,
                     const std::string& tempPrefix, const std::string& data, std::string& error);

// An exclusive advisory lock on a folder, held until the object goes.
class FolderLock {
 public:
  enum class Result : int { Held = 0, Busy = 1, Failed = 2 };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock without waiting: Busy when another holder has it.
  Result Take(const std::filesystem::path& folder);
  bool Held() const { return _handle >= 0; }

 private:
  int _handle = -1;
};

}  // namespace engine::detail
