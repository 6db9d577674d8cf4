#include <gtest/gtest.h>

#include <string>

#include "text/white_space.hpp"

namespace quillo {
namespace {

struct TrimCase {
  std::string input;
  std::string expected;
};

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
  const TrimCase cases[] = {
      {"", ""},
      {"hello", "hello"},
      {"  hello\n", "hello"},
      {"\t\v\f\r\n hello world \r\n", "hello world"},
      {"\u00A0hello\u3000", "hello"},
      {"\u0085\u1680\u2000\u2005\u200A\u2028\u2029\u202F\u205Fx\u205F", "x"},
      {"\u00A0\u3000 \u2003", ""},
      {"a \u00A0 b", "a \u00A0 b"},  // inside stays
      {"\u200B", "\u200B"},          // zero-width space is not White_Space
      {"\u200Bhi\u200B", "\u200Bhi\u200B"},
      {"\uFEFFhi", "\uFEFFhi"},  // neither is the byte-order mark
      {" \xC3 ", "\xC3"},        // a broken sequence is kept as text
      {"\xA0 x", "\xA0 x"},      // a lone continuation byte is not U+00A0
      {" \xC2\xA0", ""},
      {"\xE3\x80 x", "\xE3\x80 x"},  // truncated U+3000 at the start
      {"x \xE3\x80", "x \xE3\x80"},  // and at the end
      {"\xC0\xA0x", "\xC0\xA0x"},    // overlong space is not a space
      {"\U0001F600 ", "\U0001F600"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trim_white_space(c.input), c.expected) << "input: " << c.input;
  }
}

}  // namespace
}  // namespace quillo
