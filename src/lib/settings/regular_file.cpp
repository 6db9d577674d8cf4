/*
 * Opens the path once and does every later check and read on that one descriptor, so the file
 * examined is the file read even if the path is replaced meanwhile. A missing file is a success
 * holding an empty optional. Failure texts are worded to follow a subject, as in "it is a folder".
 */
#include "settings/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace quillo {
namespace {

// Owns the descriptor, so each early return closes it. Copying is deleted because two owners would
// close the same number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

}  // namespace

fw::Result<std::optional<std::string>> read_regular_file(const std::filesystem::path& path, std::size_t max_bytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return std::optional<std::string>();
    return fw::fail(std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fw::fail(std::string("cannot be examined: ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fw::fail("is " + kind_of(info.st_mode));
  const std::string too_large = "is larger than " + std::to_string(max_bytes) + " bytes";
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return fw::fail(too_large);

  // The size may change between the check and the read: read in pieces, and stop one byte past
  // the limit.
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  std::array<char, 16384> piece{};
  while (text.size() <= max_bytes) {
    // With a limit of 10 and 8 bytes held, this asks for at most 3. Reaching 11 proves the file
    // too large, while exactly 10 is accepted.
    const ssize_t n = ::read(fd.get(), piece.data(), std::min(piece.size(), max_bytes + 1 - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fw::fail(std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    text.append(piece.data(), static_cast<std::size_t>(n));
  }
  if (text.size() > max_bytes) return fw::fail(too_large);
  return std::optional<std::string>(std::move(text));
}

}  // namespace quillo
