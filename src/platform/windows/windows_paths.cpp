/*
 * Handles Windows paths purely as text, without asking the file system.
 */
#include "windows_paths.hpp"

namespace quillo::windows {

std::string plain_path(std::string_view path) {
  constexpr std::string_view kUncPrefix = R"(\\?\UNC\)";
  constexpr std::string_view kPrefix = R"(\\?\)";
  // This longer prefix must be tested first: it also begins with the shorter one, whose branch
  // would turn \\?\UNC\server\share into UNC\server\share.
  if (path.substr(0, kUncPrefix.size()) == kUncPrefix) {
    return R"(\\)" + std::string(path.substr(kUncPrefix.size()));
  }
  if (path.substr(0, kPrefix.size()) == kPrefix) {
    return std::string(path.substr(kPrefix.size()));
  }
  return std::string(path);
}

std::string join_windows_path(std::string_view folder, std::string_view component) {
  std::string joined(folder);
  // An empty folder gets no separator, so the result is the component alone.
  if (!joined.empty() && joined.back() != '\\' && joined.back() != '/') {
    joined += '\\';
  }
  joined += component;
  return joined;
}

}  // namespace quillo::windows
