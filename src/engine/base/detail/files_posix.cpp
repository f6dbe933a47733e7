/*
 * Wraps POSIX calls so that failures come back as a status or an error text rather than an
 * exception of their own. Reading checks the opened descriptor, not the path, so the file that was
 * checked is the one that is read. Writing goes to a temp file that takes the target's name only
 * once its data has been flushed. The folder lock lives as long as the descriptor that FolderLock
 * keeps.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/detail/files.h"

namespace engine::detail {
namespace {

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // A write may take fewer bytes than asked: if 4096 of 10000 go out, the next call starts at
    // offset 4096 with 5904 left.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

SmallFile Unreadable(int code) {
  SmallFile file;
  file.status = SmallFile::Status::Unreadable;
  file.error = std::strerror(code);
  return file;
}

}  // namespace

SmallFile ReadSmallFile(const std::filesystem::path& path, size_t maxSize) {
  // Non-blocking, so that a FIFO in the file's place cannot hang the start.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return Unreadable(errno);
  }
  SmallFile file;
  file.status = SmallFile::Status::Read;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    file = Unreadable(errno);
  } else if (!S_ISREG(info.st_mode)) {
    file.status = SmallFile::Status::NotRegular;
  } else if (static_cast<unsigned long long>(info.st_size) > maxSize) {
    file.status = SmallFile::Status::TooLarge;
  } else {
    char buffer[16384];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        file = Unreadable(errno);
        break;
      }
      if (n == 0) break;
      file.text.append(buffer, static_cast<size_t>(n));
      // A file that grows while it is read is no smaller than a large one.
      if (file.text.size() > maxSize) {
        file.status = SmallFile::Status::TooLarge;
        break;
      }
    }
  }
  ::close(fd);
  // A failure part way through leaves earlier chunks in text; callers must not see a partial file.
  if (file.status != SmallFile::Status::Read) file.text.clear();
  return file;
}

bool WriteAtomically(const std::filesystem::path& folder, const std::filesystem::path& target,
                     const std::string& tempPrefix, const std::string& data, std::string& error) {
  std::string temp = (folder / (tempPrefix + "-XXXXXX")).string();
  // mkstemp fills in the X's in place, so temp then holds the real name that rename and unlink
  // need.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // The flush must come before the rename, or a crash could leave the target's name on incomplete
  // data.
  bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
  // Kept before close, which may set errno of its own.
  int code = errno;
  // Close can be the first to report a write error; its code counts only when nothing failed
  // earlier.
  if (::close(fd) != 0 && written) {
    written = false;
    code = errno;
  }
  if (written && ::rename(temp.c_str(), target.c_str()) != 0) {
    written = false;
    code = errno;
  }
  if (!written) {
    error = std::strerror(code);
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

FolderLock::~FolderLock() {
  if (_handle >= 0) ::close(_handle);
}

FolderLock::Result FolderLock::Take(const std::filesystem::path& folder) {
  // A second flock through a fresh descriptor would conflict with our own lock, so a repeated call
  // answers from the handle.
  if (_handle >= 0) return Result::Held;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Result::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close may change errno before Busy and Failed are told apart.
    int code = errno;
    ::close(fd);
    return code == EWOULDBLOCK ? Result::Busy : Result::Failed;
  }
  _handle = fd;
  return Result::Held;
}

}  // namespace engine::detail
