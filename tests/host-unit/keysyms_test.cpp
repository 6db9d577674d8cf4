/*
 * Checks two lookups that start from canonical key names: keysym_for_key gives the X keysym, and
 * standard_place_for_key gives the XKB name of a typing key's position. The first is run over the
 * shortcut parser's whole list and then over chosen pairs. Both answer with an empty optional for
 * a name they do not cover.
 */
#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/linux/keysyms.hpp"
#include "shortcut/accelerator.hpp"

namespace quillo {
namespace {

using linux_platform::keysym_for_key;
using linux_platform::standard_place_for_key;

// Walks the parser's own list, so a key name added there without a keysym fails here.
TEST(KeysymForKey, CoversEveryKeyTheParserKnows) {
  for (const auto& name : all_canonical_key_names()) {
    EXPECT_TRUE(keysym_for_key(name).has_value()) << name;
  }
}

TEST(KeysymForKey, MapsKeysToTheirXKeysyms) {
  // Letters map to the lower-case keysym, XK_a and not XK_A, and numpad keys to the keypad's own
  // keysyms, so Numpad7 differs from Digit7.
  const std::pair<const char*, unsigned long> cases[] = {
      {"KeyA", XK_a},
      {"KeyV", XK_v},
      {"Digit0", XK_0},
      {"Digit9", XK_9},
      {"F1", XK_F1},
      {"F24", XK_F24},
      {"Numpad7", XK_KP_7},
      {"NumpadAdd", XK_KP_Add},
      {"Enter", XK_Return},
      {"Quote", XK_apostrophe},
      {"PageDown", XK_Page_Down},
      {"AudioVolumeMute", XF86XK_AudioMute},
      {"MediaTrackPrevious", XF86XK_AudioPrev},
  };
  for (const auto& [name, keysym] : cases) EXPECT_EQ(keysym_for_key(name), keysym) << name;
}

TEST(KeysymForKey, RefusesNamesThatAreNotCanonical) {
  // Spelling and case must match exactly, F numbers run from 1 to 24 without leading zeros, and a
  // bare prefix is no key.
  for (const char* name : {"", "V", "keyv", "Keya", "F0", "F25", "F01", "Esc", "Up", "Numpad", "Digit"}) {
    EXPECT_FALSE(keysym_for_key(name).has_value()) << name;
  }
}

TEST(StandardPlaceForKey, NamesTheTypingKeysByTheirPlace) {
  // The letters give the row and the number the column: KeyQ is first in row AD and KeyP tenth.
  // Digit0 follows Digit9, so it is AE10.
  const std::pair<const char*, const char*> cases[] = {
      {"KeyQ", "AD01"}, {"KeyP", "AD10"}, {"KeyA", "AC01"}, {"KeyL", "AC09"}, {"KeyZ", "AB01"},
      {"KeyV", "AB04"}, {"KeyM", "AB07"}, {"Digit1", "AE01"}, {"Digit0", "AE10"}, {"Minus", "AE11"},
      {"Backquote", "TLDE"}, {"Semicolon", "AC10"}, {"Slash", "AB10"}, {"Backslash", "BKSL"},
  };
  for (const auto& [name, place] : cases) EXPECT_EQ(standard_place_for_key(name), place) << name;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_TRUE(standard_place_for_key(std::string("Key") + letter).has_value()) << letter;
  }
  // Several of these have a keysym but lie outside the typing block, so they have no place.
  for (const char* name : {"F1", "Enter", "Numpad1", "ArrowUp", "AudioVolumeMute", "V", ""}) {
    EXPECT_FALSE(standard_place_for_key(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace quillo
