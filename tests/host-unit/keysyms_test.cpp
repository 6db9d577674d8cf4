#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "platform/linux/keysyms.hpp"
#include "shortcut/accelerator.hpp"

namespace quillo {
namespace {

using linux_platform::keysym_for_key;

TEST(KeysymForKey, CoversEveryKeyTheParserKnows) {
  for (const auto& name : all_canonical_key_names()) {
    EXPECT_TRUE(keysym_for_key(name).has_value()) << name;
  }
}

TEST(KeysymForKey, MapsKeysToTheirXKeysyms) {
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
  for (const char* name : {"", "V", "keyv", "Keya", "F0", "F25", "F01", "Esc", "Up", "Numpad", "Digit"}) {
    EXPECT_FALSE(keysym_for_key(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace quillo
