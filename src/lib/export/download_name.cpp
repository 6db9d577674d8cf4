/*
 * Turns a suggested download name into a plain file name by a chain of passes: last path part,
 * control characters, blanks and dots, then length. Each pass works on the result of the one
 * before, so their order matters, and a fallback name replaces an empty result.
 */
#include "lib/export/download_name.hpp"

#include <cstddef>

#include "lib/text/utf8.hpp"
#include "lib/text/white_space.hpp"

namespace quillo {
namespace {

// Longer endings are not taken for an extension: a dot deep inside a long title is not one.
constexpr std::size_t kMaxExtensionBytes = 16;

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
    // Other characters starting with C2 stay whole, such as C2 A9.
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

// Keeps a dot only after a character that is not one: "..a...b" becomes "a.b".
std::string without_dot_runs(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    if (c == '.' && (out.empty() || out.back() == '.')) continue;
    out.push_back(c);
  }
  return out;
}

// The first `max_bytes` bytes or fewer, never half of a character.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t cut = max_bytes;
  while (cut > 0 && is_utf8_continuation_byte(static_cast<unsigned char>(text[cut]))) --cut;
  return text.substr(0, cut);
}

}  // namespace

std::string fit_file_name(std::string_view name, std::size_t max_bytes) {
  if (name.size() <= max_bytes) return std::string(name);
  const std::size_t dot = name.find_last_of('.');
  const bool has_extension = dot != std::string_view::npos && dot > 0 && name.size() - dot <= kMaxExtensionBytes;
  // An extension that fills the limit leaves no room for a stem; leaving here also keeps the
  // subtraction below from wrapping.
  if (!has_extension || name.size() - dot >= max_bytes) return std::string(utf8_prefix(name, max_bytes));
  const std::string_view extension = name.substr(dot);
  // With a limit of 10, "abcdefgh.txt" keeps its 4 extension bytes and 6 of the stem:
  // "abcdef.txt".
  std::string_view stem = utf8_prefix(name.substr(0, dot), max_bytes - extension.size());
  while (!stem.empty() && (stem.back() == '.' || stem.back() == ' ')) stem.remove_suffix(1);
  if (stem.empty()) return std::string(utf8_prefix(name, max_bytes));
  std::string fitted(stem);
  fitted += extension;
  return fitted;
}

std::string safe_download_name(std::string_view suggested) {
  std::string name = without_control_characters(last_path_part(suggested));
  // Control characters are already gone, so dots they separated now count as a run. Dropping a
  // leading dot can uncover a blank, as in ". a", hence the second trim.
  name = without_dot_runs(trim_white_space(name));
  name = fit_file_name(trim_white_space(name));
  if (name.empty()) return std::string(kFallbackDownloadName);
  return name;
}

}  // namespace quillo
