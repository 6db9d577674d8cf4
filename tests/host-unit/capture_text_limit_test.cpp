/*
 * Checks limit_capture_text, which shortens a text to a number of characters and reports whether
 * anything was cut. A table pins the choice of the cut point, and a text of some five million
 * bytes exercises the default limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "capture/capture_text_limit.hpp"

namespace quillo {
namespace {

TEST(LimitCaptureText, KeepsShortTextsAndCutsLongOnesAtABlankOnACharacterBoundary) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string expected;
    bool shortened;
  };
  const std::string ten_words = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj";  // 49 characters
  // The limit counts code points, not bytes. With ten_words and 47, the blank at index 44 is close
  // enough to the end, so 44 characters remain; in the case after it the blank sits at index 2 of
  // 20, and the text is cut hard at the limit.
  const Case cases[] = {
      {"exactly the limit", "abcde", 5, "abcde", false},
      {"one past the limit, no blank", "abcdef", 5, "abcde", true},
      {"cut at the last blank near the end", ten_words, 47, "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii", true},
      {"a blank too far back is not used", "ab " + std::string(40, 'c'), 20, "ab " + std::string(17, 'c'), true},
      {"white space before the cut is dropped", "abc  \n" + std::string(4, 'd'), 6, "abc", true},
      // Three two-byte letters and one three-byte character count as four characters.
      {"multi-byte characters count once", "\u00e9\u00e9\u00e9\u4e2d\u00e9", 4, "\u00e9\u00e9\u00e9\u4e2d", true},
      {"never inside a sequence", "\U0001F600\U0001F600\U0001F600", 2, "\U0001F600\U0001F600", true},
      {"an ideographic space is no cut point", "\u4e2d\u3000\u4e2d\u4e2d", 3, "\u4e2d\u3000\u4e2d", true},
  };
  for (const Case& c : cases) {
    const LimitedText limited = limit_capture_text(c.text, c.limit);
    EXPECT_EQ(limited.text, c.expected) << c.name;
    EXPECT_EQ(limited.shortened, c.shortened) << c.name;
  }
}

TEST(LimitCaptureText, AHugeTextBecomesAtMostTheLimit) {
  std::string huge;
  while (huge.size() < 5'000'000) huge += "Sprache \u00fcber W\u00f6rter. ";
  const LimitedText limited = limit_capture_text(huge);
  EXPECT_TRUE(limited.shortened);
  EXPECT_LE(limited.text.size(), kCaptureTextLimit * 2);  // at most two bytes a character here
  // The lower bound catches a cut that goes back much further than the last blank.
  EXPECT_GT(limited.text.size(), kCaptureTextLimit * 9 / 10);
  EXPECT_EQ(huge.compare(0, limited.text.size(), limited.text), 0);
}

}  // namespace
}  // namespace quillo
