/*
 * Trims white space from both ends of a UTF-8 view by decoding one code point at a time, forwards
 * from the front, then backwards from the end. The backward step looks for the last lead byte and
 * hands the tail to the forward decoder, so both ends pass the same checks. Nothing is copied: the
 * result is a view into the caller's bytes and is valid only as long as they are.
 */
#include "text/white_space.hpp"

#include <cstddef>
#include <optional>

#include "text/utf8.hpp"

namespace quillo {
namespace {

struct Decoded {
  char32_t code_point;
  std::size_t length;
};

// Decodes one well-formed UTF-8 sequence at the start of `bytes`.
std::optional<Decoded> decode_first(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80U) return Decoded{lead, 1};
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2;
    value = lead & 0x1FU;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3;
    value = lead & 0x0FU;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4;
    value = lead & 0x07U;
  } else {
    return std::nullopt;
  }
  if (bytes.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (!is_utf8_continuation_byte(byte)) return std::nullopt;
    value = (value << 6U) | (byte & 0x3FU);
  }
  // Indexed by sequence length; slots 0 and 1 are never read, as single bytes returned above. The
  // bytes C0 A0 give 0x20, below 0x80, so they are not taken for a space.
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length]) return std::nullopt;  // overlong form
  return Decoded{value, length};
}

// Decodes the last code point of `bytes`, if the text ends in a well-formed sequence.
std::optional<Decoded> decode_last(std::string_view bytes) {
  std::size_t start = bytes.size();
  for (std::size_t steps = 0; start > 0 && steps < 4; ++steps) {
    --start;
    if (!is_utf8_continuation_byte(static_cast<unsigned char>(bytes[start]))) {
      auto decoded = decode_first(bytes.substr(start));
      // The sequence must reach exactly to the end. In 20 80 the lead 20 decodes with length 1
      // while 2 bytes remain, so the stray 80 stays and trimming stops there.
      if (decoded && decoded->length == bytes.size() - start) return decoded;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

bool is_unicode_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
  while (auto first = decode_first(text)) {
    if (!is_unicode_white_space(first->code_point)) break;
    text.remove_prefix(first->length);
  }
  while (auto last = decode_last(text)) {
    if (!is_unicode_white_space(last->code_point)) break;
    text.remove_suffix(last->length);
  }
  return text;
}

}  // namespace quillo
