/*
 * Answers two lookups on a key's name: the keysym it stands for and its place on a standard
 * keyboard. keysym_for_key() computes the regular families (letters, digits, keypad digits,
 * function keys) by offset from the first keysym of each, and searches a table for the rest.
 * standard_place_for_key() uses a table alone. Every name with a place also has a keysym, but not
 * the reverse: "Enter" has no place. Matching is exact and case-sensitive, and the tables are
 * constants, so calls share no changing state.
 */
#include "platform/linux/keysyms.hpp"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <array>
#include <charconv>

namespace quillo::linux_platform {
namespace {

struct NamedKeysym {
  std::string_view name;
  unsigned long keysym;
};

// The size must follow the entries: too small does not compile, and too large leaves blank entries
// at the end, so that an empty name would match and yield keysym 0.
constexpr std::array<NamedKeysym, 47> kNamedKeysyms{{
    {"Backquote", XK_grave},
    {"Minus", XK_minus},
    {"Equal", XK_equal},
    {"BracketLeft", XK_bracketleft},
    {"BracketRight", XK_bracketright},
    {"Backslash", XK_backslash},
    {"Semicolon", XK_semicolon},
    {"Quote", XK_apostrophe},
    {"Comma", XK_comma},
    {"Period", XK_period},
    {"Slash", XK_slash},
    {"ArrowUp", XK_Up},
    {"ArrowDown", XK_Down},
    {"ArrowLeft", XK_Left},
    {"ArrowRight", XK_Right},
    {"Enter", XK_Return},
    {"Space", XK_space},
    {"Tab", XK_Tab},
    {"Backspace", XK_BackSpace},
    {"Delete", XK_Delete},
    {"Insert", XK_Insert},
    {"Home", XK_Home},
    {"End", XK_End},
    {"PageUp", XK_Page_Up},
    {"PageDown", XK_Page_Down},
    {"Escape", XK_Escape},
    {"CapsLock", XK_Caps_Lock},
    {"NumLock", XK_Num_Lock},
    {"ScrollLock", XK_Scroll_Lock},
    {"PrintScreen", XK_Print},
    {"Pause", XK_Pause},
    {"NumpadAdd", XK_KP_Add},
    {"NumpadSubtract", XK_KP_Subtract},
    {"NumpadMultiply", XK_KP_Multiply},
    {"NumpadDivide", XK_KP_Divide},
    {"NumpadDecimal", XK_KP_Decimal},
    {"NumpadEnter", XK_KP_Enter},
    {"NumpadEqual", XK_KP_Equal},
    {"AudioVolumeUp", XF86XK_AudioRaiseVolume},
    {"AudioVolumeDown", XF86XK_AudioLowerVolume},
    {"AudioVolumeMute", XF86XK_AudioMute},
    {"MediaPlay", XF86XK_AudioPlay},
    {"MediaPause", XF86XK_AudioPause},
    // X has no separate play/pause keysym: keyboards send AudioPlay for that key.
    {"MediaPlayPause", XF86XK_AudioPlay},
    {"MediaStop", XF86XK_AudioStop},
    {"MediaTrackNext", XF86XK_AudioNext},
    {"MediaTrackPrevious", XF86XK_AudioPrev},
}};

// substr stops at the end of a shorter text, which then simply compares unequal.
bool has_prefix(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

struct NamedPlace {
  std::string_view name;
  std::string_view place;
};

// The typing keys by row: AE is the digit row, AD the row of Q, AC of A, AB of Z.
constexpr std::array<NamedPlace, 47> kStandardPlaces{{
    {"KeyQ", "AD01"}, {"KeyW", "AD02"}, {"KeyE", "AD03"}, {"KeyR", "AD04"}, {"KeyT", "AD05"},
    {"KeyY", "AD06"}, {"KeyU", "AD07"}, {"KeyI", "AD08"}, {"KeyO", "AD09"}, {"KeyP", "AD10"},
    {"KeyA", "AC01"}, {"KeyS", "AC02"}, {"KeyD", "AC03"}, {"KeyF", "AC04"}, {"KeyG", "AC05"},
    {"KeyH", "AC06"}, {"KeyJ", "AC07"}, {"KeyK", "AC08"}, {"KeyL", "AC09"}, {"KeyZ", "AB01"},
    {"KeyX", "AB02"}, {"KeyC", "AB03"}, {"KeyV", "AB04"}, {"KeyB", "AB05"}, {"KeyN", "AB06"},
    {"KeyM", "AB07"}, {"Digit1", "AE01"}, {"Digit2", "AE02"}, {"Digit3", "AE03"}, {"Digit4", "AE04"},
    {"Digit5", "AE05"}, {"Digit6", "AE06"}, {"Digit7", "AE07"}, {"Digit8", "AE08"}, {"Digit9", "AE09"},
    {"Digit0", "AE10"}, {"Minus", "AE11"}, {"Equal", "AE12"}, {"Backquote", "TLDE"}, {"BracketLeft", "AD11"},
    {"BracketRight", "AD12"}, {"Backslash", "BKSL"}, {"Semicolon", "AC10"}, {"Quote", "AC11"}, {"Comma", "AB08"},
    {"Period", "AB09"}, {"Slash", "AB10"},
}};

}  // namespace

// Names that miss a family's exact length fall through to the table: "KeyV" is computed as XK_a +
// 21, which is XK_v, while "NumpadAdd" is too long for a keypad digit and is looked up.
std::optional<unsigned long> keysym_for_key(std::string_view name) {
  if (name.size() == 4 && has_prefix(name, "Key") && name[3] >= 'A' && name[3] <= 'Z') {
    // Grab the lower-case keysym: it is the one on the key's first level.
    return XK_a + static_cast<unsigned long>(name[3] - 'A');
  }
  if (name.size() == 6 && has_prefix(name, "Digit") && name[5] >= '0' && name[5] <= '9') {
    return XK_0 + static_cast<unsigned long>(name[5] - '0');
  }
  // Keypad digits have keysyms of their own, so "Numpad7" and "Digit7" give different results.
  if (name.size() == 7 && has_prefix(name, "Numpad") && name[6] >= '0' && name[6] <= '9') {
    return XK_KP_0 + static_cast<unsigned long>(name[6] - '0');
  }
  // A leading zero is turned away here, so "F05" finds nothing in the table either.
  if (name.size() >= 2 && name[0] == 'F' && name[1] != '0') {
    int number = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data() + 1, end, number);
    // The number must use up the whole name and lie in 1 to 24: "F12" gives XK_F1 + 11, while
    // "F1x" and "F25" give nothing.
    if (ec == std::errc{} && ptr == end && number >= 1 && number <= 24) {
      return XK_F1 + static_cast<unsigned long>(number - 1);
    }
    return std::nullopt;
  }
  for (const auto& entry : kNamedKeysyms) {
    if (entry.name == name) return entry.keysym;
  }
  return std::nullopt;
}

// The view returned points into a string literal, so it stays valid for the whole run.
std::optional<std::string_view> standard_place_for_key(std::string_view name) {
  for (const auto& entry : kStandardPlaces) {
    if (entry.name == name) return entry.place;
  }
  return std::nullopt;
}

}  // namespace quillo::linux_platform
