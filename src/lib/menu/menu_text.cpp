/*
 * Makes the texts shown in the tray menu. A history entry is reduced to one short line, measured
 * in code points so that a cut in valid UTF-8 falls between them. An accelerator is split at "+"
 * and each token becomes a symbol or upper case; only ASCII letters change case.
 */
#include "lib/menu/menu_text.hpp"

#include "lib/text/utf8.hpp"
#include "lib/text/white_space.hpp"

#include <cstddef>

namespace quillo {
namespace {

constexpr std::size_t kMaxHistoryLabelCodePoints = 48;
constexpr std::string_view kEllipsis = "\u2026";

// Byte length of the code point that starts at `pos`; a stray byte counts as one.
std::size_t code_point_length(std::string_view text, std::size_t pos) {
  // The lead byte is not decoded: up to three continuation bytes after it are counted in. The
  // result is at least 1 even for malformed text, so the caller's loop always advances. The three
  // bytes of "…" count as one code point.
  std::size_t length = 1;
  while (pos + length < text.size() && length < 4 &&
         is_utf8_continuation_byte(static_cast<unsigned char>(text[pos + length]))) {
    ++length;
  }
  return length;
}

std::string_view first_non_blank_line(std::string_view text) {
  std::size_t line_start = 0;
  // Equality is allowed so that an empty text, or the empty line after a final LF, gets one last
  // pass and ends at the break below.
  while (line_start <= text.size()) {
    const std::size_t newline = text.find('\n', line_start);
    const std::size_t line_end = newline == std::string_view::npos ? text.size() : newline;
    // A CR before the LF belongs to the line break, and trimming drops it anyway.
    const std::string_view trimmed = trim_white_space(text.substr(line_start, line_end - line_start));
    if (!trimmed.empty()) return trimmed;
    if (newline == std::string_view::npos) break;
    line_start = newline + 1;
  }
  return {};
}

}  // namespace

std::string history_item_label(std::string_view text) {
  const std::string_view line = first_non_blank_line(text);
  std::size_t code_points = 0;
  std::size_t pos = 0;
  while (pos < line.size() && code_points < kMaxHistoryLabelCodePoints) {
    pos += code_point_length(line, pos);
    ++code_points;
  }
  std::string label(line.substr(0, pos));
  // Bytes are left over only when the limit ended the loop: a line of 48 code points stays whole,
  // while one of 49 keeps 48 and gains the ellipsis.
  if (pos < line.size()) label += kEllipsis;
  return label;
}

std::string modifier_symbol(std::string_view token) {
  const std::string_view trimmed = trim_white_space(token);
  std::string lower(trimmed);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // Command is a macOS key; here "CmdOrCtrl" is Control, and the command sign names Super.
  if (lower == "cmd" || lower == "command" || lower == "super") return "\u2318";
  if (lower == "ctrl" || lower == "control" || lower == "cmdorctrl") return "\u2303";
  if (lower == "alt" || lower == "option") return "\u2325";
  if (lower == "shift") return "\u21E7";
  std::string upper(trimmed);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string shortcut_display_label(std::string_view accelerator) {
  std::string label;
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = accelerator.find('+', start);
    // Without a further "+", substr takes the rest of the text. In "CmdOrCtrl+Shift+V" the tokens
    // start at 0, 10 and 16. An empty token adds nothing.
    label += modifier_symbol(accelerator.substr(start, plus == std::string_view::npos ? plus : plus - start));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  return label;
}

}  // namespace quillo
