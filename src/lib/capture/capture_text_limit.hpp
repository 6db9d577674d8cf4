#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillo {

// The most characters (code points) of a capture that the panel's page is handed. The page
// splits the text into words and lays each out as a button, in one task of the web process that
// both windows share: measured (bench/capture-size), the work that grows with the text stays
// within about a frame up to here and passes 50 ms by 1000 characters. It is also the most
// context one lookup sends around the chosen words.
inline constexpr std::size_t kCaptureTextLimit = 500;

struct LimitedText {
  std::string text;
  bool shortened = false;
};

// The text itself when it has at most `limit` characters; otherwise its beginning, cut at the
// last white space within the limit (so no word is cut in half) unless that would drop more
// than a tenth of it, and never inside a UTF-8 sequence. Trailing white space of the cut is
// dropped.
LimitedText limit_capture_text(std::string_view text, std::size_t limit = kCaptureTextLimit);

}  // namespace quillo
