/*
 * Writes a byte string to disk with plain POSIX calls: open, write until nothing is left, close.
 * The first step that fails ends the function with an error. Opening already empties an existing
 * file, so a later failure leaves only what had been written by then.
 */
#include "lib/export/export_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace quillo {
namespace {

std::string system_error_text(std::string_view what, int code) {
  std::string text(what);
  text += ": ";
  text += std::system_category().message(code);
  text += " (error ";
  text += std::to_string(code);
  text += ")";
  return text;
}

}  // namespace

fw::Status write_export_file(const std::filesystem::path& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fw::fail(system_error_text("could not open " + path.string(), errno));

  std::size_t written = 0;
  // A single write may take fewer bytes than asked: if 4096 of 10000 go out, the next round starts
  // at offset 4096 with 5904 left. Empty contents skip the loop and leave an empty file.
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved before close, which may overwrite errno; 0 stands for a write that took no bytes and
      // gave no reason.
      const int code = n < 0 ? errno : 0;
      ::close(fd);
      if (code == 0) return fw::fail("could not write the whole export to " + path.string());
      return fw::fail(system_error_text("could not write " + path.string(), code));
    }
    written += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0 && errno != EINTR) {
    return fw::fail(system_error_text("could not finish writing " + path.string(), errno));
  }
  return {};
}

}  // namespace quillo
