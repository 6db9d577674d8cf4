// A clipboard text read up to a bound, and the collector that keeps a text arriving in pieces
// within that bound. Another program owns the clipboard and may hold any amount of text; a
// reader keeps only what its caller can use and stops asking once it has that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace quillo::fw
