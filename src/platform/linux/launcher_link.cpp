/*
 * Picks the program path for a desktop entry and maintains the symbolic link that can stand in for
 * it. entry_program_path() touches the disk only when the program's path is not plain and the
 * link's is; if renewing the link fails, it falls back to the program's path, so its caller sees
 * no error.
 */
#include "platform/linux/launcher_link.hpp"

#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace quillo::linux_platform {
namespace {

bool is_plain_byte(char c) {
  // char may be signed, which would make non-ASCII bytes negative and fail the comparison.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) return true;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("/._-+,@=:").find(c) != std::string_view::npos;
}

// Points `link` at `target`, replacing what is there in one step so a launcher never finds it
// missing. An up-to-date link is left alone.
bool renew_link(const std::filesystem::path& link, const std::filesystem::path& target) {
  std::error_code error;
  if (std::filesystem::is_symlink(link, error) && std::filesystem::read_symlink(link, error) == target && !error) {
    return true;
  }
  std::filesystem::create_directories(link.parent_path(), error);
  if (error) return false;
  // The same folder keeps the rename within one file system, and the process id keeps concurrent
  // starts apart.
  const std::filesystem::path temp =
      link.parent_path() / ("." + link.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
  // A leftover of that name would make create_symlink fail.
  std::filesystem::remove(temp, error);
  std::filesystem::create_symlink(target, temp, error);
  if (error) return false;
  // Replaces the link itself, not the program it points at.
  std::filesystem::rename(temp, link, error);
  if (error) {
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

}  // namespace

bool is_plain_path(std::string_view path) {
  return !path.empty() && std::all_of(path.begin(), path.end(), is_plain_byte);
}

std::string entry_program_path(std::string_view program_path, const std::optional<std::filesystem::path>& link) {
  std::string program(program_path);
  if (is_plain_path(program) || !link || !is_plain_path(link->string())) return program;
  return renew_link(*link, program) ? link->string() : program;
}

std::optional<std::filesystem::path> launcher_link_for(const std::optional<std::filesystem::path>& data_home,
                                                       std::string_view app_identifier) {
  if (!data_home) return std::nullopt;
  return *data_home / std::string(app_identifier) / "launcher" / "quillo-desktop";
}

}  // namespace quillo::linux_platform
