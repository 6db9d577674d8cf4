#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "settings/settings_file.hpp"

namespace quillo {
namespace {

constexpr std::size_t kTempSuffixLength = 6;  // mkstemp's "XXXXXX"

bool is_temp_name(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kTempSuffixLength || !name.starts_with(prefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

void remove_temporaries_next_to(const std::filesystem::path& file) {
  const std::string prefix = settings_temp_prefix(file);
  std::error_code error;
  for (std::filesystem::directory_iterator it(file.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (!is_temp_name(path.filename().string(), prefix)) continue;
    // lstat: a link with a temporary's name is not a temporary, and neither is another user's file.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

}  // namespace

std::string settings_temp_prefix(const std::filesystem::path& file) { return "." + file.filename().string() + "."; }

void remove_stale_settings_temp_files(const std::filesystem::path& file) {
  remove_temporaries_next_to(file);
  // A linked settings file is written next to the file at the end of its links.
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(file, error);
  if (!error && target != file) remove_temporaries_next_to(target);
}

}  // namespace quillo
