#include "capture/capture_text_limit.hpp"

#include "text/utf8.hpp"
#include "text/white_space.hpp"

namespace quillo {
namespace {

// The byte offset where the character after the first `count` ones starts, or npos when the
// text has no more than `count` characters.
std::size_t offset_after_characters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t offset = 0; offset < text.size(); ++offset) {
    if (is_utf8_continuation_byte(static_cast<unsigned char>(text[offset]))) continue;
    if (seen == count) return offset;
    ++seen;
  }
  return std::string_view::npos;
}

// The start of the last ASCII blank or line break in `text`, or npos. Wider white space
// (no-break and ideographic spaces) still cuts safely on a character boundary below.
std::size_t last_blank(std::string_view text) { return text.find_last_of(" \t\n\r\f\v"); }

}  // namespace

LimitedText limit_capture_text(std::string_view text, std::size_t limit) {
  const std::size_t cut = offset_after_characters(text, limit);
  if (cut == std::string_view::npos) return {std::string(text), false};
  std::string_view head = text.substr(0, cut);
  if (const std::size_t blank = last_blank(head); blank != std::string_view::npos && blank >= cut - cut / 10) {
    head = head.substr(0, blank);
  }
  return {std::string(trim_white_space(head)), true};
}

}  // namespace quillo
