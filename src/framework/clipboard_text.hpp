// A clipboard text read up to a bound, and the collector that keeps a text arriving in pieces
// within that bound. Another program owns the clipboard and may hold any amount of text; a
// reader keeps only what its caller can use and stops asking once it has that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillo::fw {

struct ClipboardText {
  std::string text;
  bool cut = false;  // the clipboard held more than `text`
  bool operator==(const ClipboardText&) const = default;
};

class BoundedText {
 public:
  explicit BoundedText(std::size_t max_bytes) : max_bytes_(max_bytes) {}
  // Adds the next piece of UTF-8 text (or of Latin-1 text, converted). Answers whether more is
  // wanted: false once a piece went past the bound, whose excess is dropped.
  bool append(std::string_view piece);
  bool append_latin1(std::string_view piece);
  [[nodiscard]] bool wants_more() const { return !cut_; }
  // The text kept. When the bound cut it, a character the cut split is dropped whole, so the
  // text ends on a UTF-8 character boundary.
  [[nodiscard]] ClipboardText take() &&;

 private:
  std::size_t max_bytes_;
  std::string text_;
  bool cut_ = false;
};

// `text` without a UTF-8 sequence that its last bytes begin but do not complete.
std::string_view without_split_character(std::string_view text);

// Adds a clipboard owner's answer to `text` as its type says: UTF8_STRING and
// text/plain;charset=utf-8 as UTF-8, STRING as Latin-1, TEXT and text/plain (whose encoding is
// the owner's choice) only when plain ASCII, which reads the same in all. An answer of any other
// type is no text, whatever its bytes: an owner may answer a request for text with an image.
// Answers whether the answer was text (and so was added, up to the bound).
bool append_clipboard_answer(BoundedText& text, std::string_view type, std::string_view bytes);

// The text types a reader asks a clipboard owner for, in order of preference: of those the owner
// lists as its TARGETS, spelled as it lists them (a MIME type's case is the owner's); every type
// when the owner lists none (it answers no TARGETS request).
std::vector<std::string> text_targets_to_ask(const std::vector<std::string>& offered);

}  // namespace quillo::fw
