/*
 * Checks how a text such as "Ctrl+V" is parsed into a mask of modifier bits and one canonical key
 * name, and how malformed texts are refused. The tests walk lists of cases and print the text or
 * token of a case that fails. The table of key names is run through both canonical_key_name and
 * parse_accelerator, so the two have to agree on the spellings. No state is shared between tests
 * and no application has to run, so a new spelling or fault is covered by adding a row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shortcut/accelerator.hpp"

namespace quillo {
namespace {

constexpr std::uint32_t kCtrl = fw::kModControl;
constexpr std::uint32_t kAlt = fw::kModAlt;
constexpr std::uint32_t kShift = fw::kModShift;
constexpr std::uint32_t kSuper = fw::kModSuper;

// One text that must parse. The modifiers are compared for equality with the whole mask, so an
// extra bit fails the case just as a missing one does.
struct Accepted {
  std::string text;
  std::uint32_t modifiers;
  std::string key;
};

// The CmdOrCtrl spellings are expected to give Ctrl, while Cmd and Command alone give Super. The
// result is a mask, so order and repetition leave no trace in it: "Shift+Alt+Ctrl+Super+V" has to
// set the same four bits in whatever order they are named.
TEST(ParseAccelerator, AcceptsModifierSynonymsInAnyCaseAndOrder) {
  const Accepted cases[] = {
      {"CmdOrCtrl+Shift+V", kCtrl | kShift, "KeyV"},
      {"cmdorctrl + shift + v", kCtrl | kShift, "KeyV"},
      {"Ctrl+V", kCtrl, "KeyV"},
      {"Control+V", kCtrl, "KeyV"},
      {"CmdOrControl+V", kCtrl, "KeyV"},
      {"CommandOrCtrl+V", kCtrl, "KeyV"},
      {"COMMANDORCONTROL+V", kCtrl, "KeyV"},
      {"Alt+V", kAlt, "KeyV"},
      {"Option+V", kAlt, "KeyV"},
      {"Shift+V", kShift, "KeyV"},
      {"Cmd+V", kSuper, "KeyV"},
      {"Command+V", kSuper, "KeyV"},
      {"Super+V", kSuper, "KeyV"},
      {"Shift+Alt+Ctrl+Super+V", kCtrl | kAlt | kShift | kSuper, "KeyV"},
      {"Ctrl+Control+CmdOrCtrl+V", kCtrl, "KeyV"},  // a modifier named twice counts once
      {"\u00A0Ctrl\u3000+\tV\n", kCtrl, "KeyV"},    // tokens trimmed of Unicode white space
  };
  for (const auto& c : cases) {
    auto parsed = parse_accelerator(c.text);
    // A failed parse ends the test here, so value() is read only after success; a mismatch in the
    // lines below still lets the later cases run.
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error();
    EXPECT_EQ(parsed.value().modifiers, c.modifiers) << c.text;
    EXPECT_EQ(parsed.value().key, c.key) << c.text;
  }
}

// Each row pairs a token with the one name it must become, so synonyms share a right-hand side:
// "Up" and "ArrowUp" both give "ArrowUp". Canonical names stand on the left too, because they have
// to be accepted as input.
TEST(ParseAccelerator, KnowsEveryKeyNameAndItsSynonyms) {
  const std::pair<const char*, const char*> cases[] = {
      {"a", "KeyA"},
      {"Z", "KeyZ"},
      {"KeyQ", "KeyQ"},
      {"keyq", "KeyQ"},
      {"0", "Digit0"},
      {"9", "Digit9"},
      {"Digit5", "Digit5"},
      {"`", "Backquote"},
      {"-", "Minus"},
      {"=", "Equal"},
      {"[", "BracketLeft"},
      {"]", "BracketRight"},
      {"\\", "Backslash"},
      {";", "Semicolon"},
      {"'", "Quote"},
      {",", "Comma"},
      {".", "Period"},
      {"/", "Slash"},
      {"Backquote", "Backquote"},
      {"minus", "Minus"},
      {"EQUAL", "Equal"},
      {"BracketLeft", "BracketLeft"},
      {"BracketRight", "BracketRight"},
      {"Backslash", "Backslash"},
      {"Semicolon", "Semicolon"},
      {"Quote", "Quote"},
      {"Comma", "Comma"},
      {"Period", "Period"},
      {"Slash", "Slash"},
      {"F1", "F1"},
      {"f12", "F12"},
      {"F24", "F24"},
      {"Up", "ArrowUp"},
      {"ArrowUp", "ArrowUp"},
      {"Down", "ArrowDown"},
      {"ArrowDown", "ArrowDown"},
      {"Left", "ArrowLeft"},
      {"ArrowLeft", "ArrowLeft"},
      {"Right", "ArrowRight"},
      {"ArrowRight", "ArrowRight"},
      {"Enter", "Enter"},
      {"Space", "Space"},
      {"Tab", "Tab"},
      {"Backspace", "Backspace"},
      {"Delete", "Delete"},
      {"Insert", "Insert"},
      {"Home", "Home"},
      {"End", "End"},
      {"PageUp", "PageUp"},
      {"PageDown", "PageDown"},
      {"Esc", "Escape"},
      {"Escape", "Escape"},
      {"CapsLock", "CapsLock"},
      {"NumLock", "NumLock"},
      {"ScrollLock", "ScrollLock"},
      {"PrintScreen", "PrintScreen"},
      {"Pause", "Pause"},
      {"PauseBreak", "Pause"},
      {"Num0", "Numpad0"},
      {"Numpad9", "Numpad9"},
      {"NumAdd", "NumpadAdd"},
      {"NumpadAdd", "NumpadAdd"},
      {"NumPlus", "NumpadAdd"},
      {"NumpadPlus", "NumpadAdd"},
      {"NumSubtract", "NumpadSubtract"},
      {"NumpadSubtract", "NumpadSubtract"},
      {"NumMultiply", "NumpadMultiply"},
      {"NumpadMultiply", "NumpadMultiply"},
      {"NumDivide", "NumpadDivide"},
      {"NumpadDivide", "NumpadDivide"},
      {"NumDecimal", "NumpadDecimal"},
      {"NumpadDecimal", "NumpadDecimal"},
      {"NumEnter", "NumpadEnter"},
      {"NumpadEnter", "NumpadEnter"},
      {"NumEqual", "NumpadEqual"},
      {"NumpadEqual", "NumpadEqual"},
      {"VolumeUp", "AudioVolumeUp"},
      {"AudioVolumeUp", "AudioVolumeUp"},
      {"VolumeDown", "AudioVolumeDown"},
      {"AudioVolumeDown", "AudioVolumeDown"},
      {"VolumeMute", "AudioVolumeMute"},
      {"AudioVolumeMute", "AudioVolumeMute"},
      {"MediaPlay", "MediaPlay"},
      {"MediaPause", "MediaPause"},
      {"MediaPlayPause", "MediaPlayPause"},
      {"MediaStop", "MediaStop"},
      {"MediaTrackNext", "MediaTrackNext"},
      {"MediaTrackPrev", "MediaTrackPrevious"},
      {"MediaTrackPrevious", "MediaTrackPrevious"},
  };
  for (const auto& [token, canonical] : cases) {
    EXPECT_EQ(canonical_key_name(token), canonical) << token;
    // The same token is tried behind a modifier, which takes it through the splitting at "+" as
    // well: "Esc" is looked up alone, then parsed as "Alt+Esc", and both must give "Escape".
    auto parsed = parse_accelerator(std::string("Alt+") + token);
    ASSERT_TRUE(parsed.ok()) << token << ": " << parsed.error();
    EXPECT_EQ(parsed.value().key, canonical) << token;
  }
}

TEST(ParseAccelerator, EveryCanonicalNameParsesToItself) {
  const auto& names = all_canonical_key_names();
  // A set drops duplicates, so equal sizes prove that no canonical name is listed twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  // A name that has been made canonical must survive a second pass unchanged.
  for (const auto& name : names) EXPECT_EQ(canonical_key_name(name), name);
}

// Without a "+" the text is taken as it stands: " F8" is refused for its blank, although blanks
// around the tokens of a combination are trimmed. Case still doesn't matter, as "space" shows.
TEST(ParseAccelerator, LoneTokenIsOneUntrimmedKeyWithoutModifiers) {
  for (const char* text : {"F8", "V", "space"}) {
    auto parsed = parse_accelerator(text);
    ASSERT_TRUE(parsed.ok()) << text;
    EXPECT_EQ(parsed.value().modifiers, 0U) << text;
  }
  // An empty text and a modifier on its own are refused as well, since neither names a key.
  for (const char* text : {" F8", "F8 ", "", "Ctrl", "Shift"}) {
    EXPECT_FALSE(parse_accelerator(text).ok()) << '"' << text << '"';
  }
}

// One text that must be refused, with a part of the message it must give; the rest of the wording
// is free to change.
struct Refused {
  std::string text;
  std::string error_mentions;
};

// Where a single token is at fault, the expected part includes the quotation marks, so the message
// has to quote that token as typed. The rows also fix the edges of the number ranges: F24 is a key
// but F25, F0 and F01 are not, and the numpad ends at 9. A token of blanks only, even an
// ideographic space, counts as empty after trimming.
TEST(ParseAccelerator, RefusesMalformedTextsWithTheFaultAndTheText) {
  const Refused cases[] = {
      {"Ctrl+Shift", "no key"},
      {"+V", "empty token"},
      {"Ctrl+", "empty token"},
      {"Ctrl++V", "empty token"},
      {"Ctrl+ +V", "empty token"},
      {"Ctrl+\u3000+V", "empty token"},
      {"V+Ctrl", "modifier after the key"},
      {"Ctrl+V+Shift", "modifier after the key"},
      {"Ctrl+V+B", "more than one key"},
      {"Ctrl+Hyper+V", "\"Hyper\""},
      {"Ctrl+F25", "\"F25\""},
      {"Ctrl+F0", "\"F0\""},
      {"Ctrl+F01", "\"F01\""},
      {"Ctrl+Key1", "\"Key1\""},
      {"Ctrl+\u00E9", "\"\u00E9\""},
      {"Ctrl+Numpad10", "\"Numpad10\""},
  };
  for (const auto& c : cases) {
    auto parsed = parse_accelerator(c.text);
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_NE(parsed.error().find(c.error_mentions), std::string::npos) << c.text << " -> " << parsed.error();
  }
  // Faults about the whole combination quote the whole text.
  EXPECT_NE(parse_accelerator("Ctrl+V+B").error().find("\"Ctrl+V+B\""), std::string::npos);
}

}  // namespace
}  // namespace quillo
