/*
 * Checks the steps that turn a clipboard owner's answer into bounded UTF-8 text.
 * text_targets_to_ask picks the types to request, and append_clipboard_answer decides from type
 * and bytes whether an answer is text and adds it to a BoundedText. BoundedText collects pieces up
 * to a byte bound, refuses the rest once the bound is passed, and reports the cut from take().
 * without_split_character drops an unfinished character from the end of a text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/clipboard_text.hpp"

namespace quillo::fw {
namespace {

struct Piece {
  std::string bytes;
  bool latin1 = false;
};

TEST(BoundedText, KeepsTheBeginningUpToTheBoundOnACharacterBoundary) {
  struct Case {
    const char* name;
    // Counted in bytes of the UTF-8 result, not of the input: the four Latin-1 bytes of "caf\xE9"
    // become five and do not fit a bound of 4.
    std::size_t bound;
    std::vector<Piece> pieces;
    std::string text;
    bool cut;
  };
  const std::string emoji = "\U0001F600";  // four bytes
  // Passing the bound, not reaching it, makes a cut, and a split character then goes as a whole.
  // With bound 4, "ab" and a four-byte emoji leave two of its bytes, which are dropped, so "ab"
  // remains. A character may be unfinished between pieces, as the next piece can complete it.
  const Case cases[] = {
      {"one piece within the bound", 8, {{"hello"}}, "hello", false},
      {"pieces that fill the bound exactly", 6, {{"abc"}, {"def"}}, "abcdef", false},
      {"an empty piece changes nothing", 3, {{"ab"}, {""}}, "ab", false},
      {"one byte past the bound", 5, {{"abc"}, {"def"}}, "abcde", true},
      {"a piece past the bound ends the text", 4, {{"abcdef"}, {"ghi"}}, "abcd", true},
      {"a two-byte letter split after its lead", 2, {{"a\u00e9b"}}, "a", true},
      {"a two-byte letter that just fits", 3, {{"a\u00e9b"}}, "a\u00e9", true},
      {"an emoji split after one byte", 3, {{"ab" + emoji}}, "ab", true},
      {"an emoji split after two bytes", 4, {{"ab" + emoji}}, "ab", true},
      {"an emoji split after three bytes", 5, {{"ab" + emoji}}, "ab", true},
      {"an emoji that just fits", 6, {{"ab" + emoji + "c"}}, "ab" + emoji, true},
      {"a split across pieces", 4, {{"ab\xF0\x9F"}, {"\x98\x80"}}, "ab", true},
      {"a character completed by the next piece", 6, {{"ab\xF0\x9F"}, {"\x98\x80"}}, "ab" + emoji, false},
      {"an uncut text keeps even broken bytes", 8, {{"ab\xF0\x9F"}}, "ab\xF0\x9F", false},
      {"Latin-1 becomes UTF-8", 8, {{"caf\xE9", true}}, "caf\u00e9", false},
      {"a converted Latin-1 letter split by the bound", 4, {{"caf\xE9", true}}, "caf", true},
      {"a long Latin-1 piece stops at the bound", 3, {{std::string(100000, '\xE9'), true}}, "\u00e9", true},
      {"Latin-1 after UTF-8", 8, {{"\u00e9"}, {"\xE9", true}}, "\u00e9\u00e9", false},
  };
  for (const Case& c : cases) {
    BoundedText text(c.bound);
    bool wanted = true;
    for (const Piece& piece : c.pieces)
      wanted = piece.latin1 ? text.append_latin1(piece.bytes) : text.append(piece.bytes);
    // wanted holds the result of the last append, which must agree with wants_more().
    EXPECT_EQ(wanted, !c.cut) << c.name;
    EXPECT_EQ(text.wants_more(), !c.cut) << c.name;
    EXPECT_EQ(std::move(text).take(), (ClipboardText{c.text, c.cut})) << c.name;
  }
}

TEST(BoundedText, APieceAfterTheCutIsNotTaken) {
  BoundedText text(2);
  // The cut is final even for pieces that arrive later, since adding one would join text across a
  // gap.
  EXPECT_FALSE(text.append("abc"));
  EXPECT_FALSE(text.append("d"));
  EXPECT_FALSE(text.append_latin1("e"));
  EXPECT_EQ(std::move(text).take(), (ClipboardText{"ab", true}));
}

TEST(WithoutSplitCharacter, DropsOnlyAnUnfinishedLastCharacter) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // The lead byte tells how many bytes a character needs: \xE4 needs three, so with two present
  // both are dropped. Without a valid lead byte near the end there is nothing unfinished to
  // remove.
  const Case cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\u00e9", "a\u00e9"},
      {"a\xC3", "a"},
      {"\u4e2d", "\u4e2d"},
      {"a\xE4\xB8", "a"},
      {"\U0001F600", "\U0001F600"},
      {"a\xF0\x9F\x98", "a"},
      {"\x98\x80", "\x98\x80"},  // stray continuation bytes begin no character here
      {"a\xFF", "a\xFF"},        // nor does a byte that starts none
  };
  for (const Case& c : cases) EXPECT_EQ(without_split_character(c.text), c.expected) << c.text;
}

TEST(ClipboardAnswer, OnlyTextTypesAreReadAsText) {
  struct Case {
    const char* type;
    std::string bytes;
    std::optional<std::string> text;  // nothing: no text
  };
  // The type name decides first and its case matters, except that the charset is accepted as both
  // utf-8 and UTF-8. For TEXT and text/plain the bytes decide too: \xE9 is refused, and so is an
  // escape, although that lies below 0x80.
  const Case cases[] = {
      {"UTF8_STRING", "caf\u00e9", "caf\u00e9"},
      {"text/plain;charset=utf-8", "caf\u00e9", "caf\u00e9"},
      {"text/plain;charset=UTF-8", "caf\u00e9", "caf\u00e9"},
      {"STRING", "caf\xE9", "caf\u00e9"},
      // The owner picks TEXT's encoding, and text/plain names none: only ASCII reads the same in all.
      {"TEXT", "plain words", "plain words"},
      {"text/plain", "plain words", "plain words"},
      {"TEXT", "caf\xE9", std::nullopt},
      {"text/plain", "\x1B%G", std::nullopt},
      // Another type is no text, even when its bytes would read as text.
      {"image/png", "plain words", std::nullopt},
      {"image/png", "\x89PNG\r\n\x1A\n", std::nullopt},
      {"COMPOUND_TEXT", "plain words", std::nullopt},
      {"text/html", "<b>words</b>", std::nullopt},
      {"text/plain;charset=utf-16", "plain words", std::nullopt},
      {"utf8_string", "plain words", std::nullopt},
      {"", "plain words", std::nullopt},
  };
  for (const Case& c : cases) {
    BoundedText text(64);
    const bool read = append_clipboard_answer(text, c.type, c.bytes);
    const std::string kept = std::move(text).take().text;
    EXPECT_EQ(read, c.text.has_value()) << c.type << " " << c.bytes;
    EXPECT_EQ(kept, c.text.value_or("")) << c.type << " " << c.bytes;
  }
}

TEST(ClipboardTargets, EveryTextTypeTheOwnerOffersIsAskedForInOrderOfPreference) {
  using Types = std::vector<std::string>;
  struct Case {
    const char* name;
    Types offered;
    Types asked;
  };
  // The result follows a fixed preference, not the owner's order, and keeps the owner's spelling
  // of the charset. An empty list is treated as a refused one and asks for all five types, while a
  // list that names only other types asks for nothing.
  const Case cases[] = {
      {"only UTF-8 plain text, as a browser offers it", {"TARGETS", "text/plain;charset=utf-8"}, {"text/plain;charset=utf-8"}},
      {"plain text in the owner's spelling",
       {"TIMESTAMP", "text/plain", "TARGETS", "text/plain;charset=UTF-8"},
       {"text/plain;charset=UTF-8", "text/plain"}},
      {"every type, listed in any order",
       {"TEXT", "STRING", "text/plain", "text/plain;charset=utf-8", "UTF8_STRING", "TARGETS"},
       {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT"}},
      {"no text type: nothing to ask", {"TARGETS", "image/png", "text/html"}, {}},
      {"no list (TARGETS refused): every type",
       {},
       {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(text_targets_to_ask(c.offered), c.asked) << c.name;
}

}  // namespace
}  // namespace quillo::fw
