#include "lib/export/download_name.hpp"

#include <cstddef>

#include "lib/text/utf8.hpp"
#include "lib/text/white_space.hpp"

namespace quillo {
namespace {

// Most file systems refuse longer names.
constexpr std::size_t kMaxNameBytes = 255;

std::string_view last_path_part(std::string_view name) {
  const std::size_t separator = name.find_last_of("/\\");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

// Drops ASCII and C1 control characters (U+0080-U+009F are C2 80 to C2 9F in UTF-8).
std::string without_control_characters(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7F) continue;
    if (byte == 0xC2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        ++i;
        continue;
      }
    }
    out.push_back(name[i]);
  }
  return out;
}

std::string without_dot_runs(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    if (c == '.' && (out.empty() || out.back() == '.')) continue;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string safe_download_name(std::string_view suggested) {
  std::string name = without_control_characters(last_path_part(suggested));
  name = without_dot_runs(trim_white_space(name));
  name = std::string(trim_white_space(name));
  if (name.size() > kMaxNameBytes) {
    std::size_t cut = kMaxNameBytes;
    while (cut > 0 && is_utf8_continuation_byte(static_cast<unsigned char>(name[cut]))) --cut;
    name.resize(cut);
  }
  if (name.empty()) return std::string(kFallbackDownloadName);
  return name;
}

}  // namespace quillo
