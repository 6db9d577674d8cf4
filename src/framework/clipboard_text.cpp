#include "framework/clipboard_text.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace quillo::fw {

namespace {

// The length of the UTF-8 sequence a lead byte starts, or 0 for a byte that starts none.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80U) return 1;
  if (lead >= 0xC2U && lead <= 0xDFU) return 2;
  if (lead >= 0xE0U && lead <= 0xEFU) return 3;
  if (lead >= 0xF0U && lead <= 0xF4U) return 4;
  return 0;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// Without the escape that begins COMPOUND_TEXT's switches of character set.
bool is_plain_ascii(std::string_view bytes) {
  return std::ranges::all_of(bytes, [](char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code < 0x80U && code != 0x1BU;
  });
}

// MIME types and their parameters compare without case.
bool same_mime_type(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string_view without_split_character(std::string_view text) {
  // A sequence is at most four bytes long: only its lead among the last three can be split.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if (is_continuation(byte)) continue;
    const std::size_t length = sequence_length(byte);
    return length > back ? text.substr(0, text.size() - back) : text;
  }
  return text;
}

bool BoundedText::append(std::string_view piece) {
  if (cut_) return false;
  const std::size_t room = max_bytes_ - text_.size();
  if (piece.size() > room) {
    text_.append(piece.substr(0, room));
    cut_ = true;
    return false;
  }
  text_.append(piece);
  return true;
}

bool BoundedText::append_latin1(std::string_view piece) {
  std::string converted;
  // A Latin-1 byte becomes at most two; past what the bound can take the rest is not needed.
  const std::size_t room = max_bytes_ - text_.size();
  converted.reserve(std::min(piece.size(), room + 1) * 2);
  for (const char byte : piece) {
    if (converted.size() > room) break;
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80U) {
      converted.push_back(byte);
    } else {
      converted.push_back(static_cast<char>(0xC0U | (code >> 6U)));
      converted.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
    }
  }
  return append(converted);
}

ClipboardText BoundedText::take() && {
  if (cut_) text_.resize(without_split_character(text_).size());
  return ClipboardText{std::move(text_), cut_};
}

bool append_clipboard_answer(BoundedText& text, std::string_view type, std::string_view bytes) {
  if (type == "UTF8_STRING" || same_mime_type(type, "text/plain;charset=utf-8")) {
    text.append(bytes);
    return true;
  }
  if (type == "STRING") {
    text.append_latin1(bytes);
    return true;
  }
  if ((type == "TEXT" || same_mime_type(type, "text/plain")) && is_plain_ascii(bytes)) {
    text.append(bytes);
    return true;
  }
  return false;
}

std::vector<std::string> text_targets_to_ask(const std::vector<std::string>& offered) {
  static constexpr std::string_view kPreferred[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING",
                                                    "TEXT"};
  std::vector<std::string> targets;
  for (const std::string_view type : kPreferred) {
    if (offered.empty()) {
      targets.emplace_back(type);
      continue;
    }
    const auto listed = std::ranges::find_if(offered, [type](const std::string& name) {
      return same_mime_type(name, type);
    });
    if (listed != offered.end()) targets.push_back(*listed);
  }
  return targets;
}

}  // namespace quillo::fw
