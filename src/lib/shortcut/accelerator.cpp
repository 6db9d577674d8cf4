/*
 * Turns shortcut text into modifier bits plus one canonical key name. The parser splits at "+" and
 * tries each token first as a modifier, then as a key. Key names come from spelling rules for
 * letters, digits, numpad digits and function keys, and from a table for the rest. The list of all
 * canonical names is built from the same table but repeats the ranges of the rules, so a change to
 * a rule must be made in both places.
 */
#include "shortcut/accelerator.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "text/white_space.hpp"

namespace quillo {
namespace {

// Works on ASCII only and ignores the locale, so bytes of multi-byte UTF-8 characters pass through
// unchanged.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equals_ignoring_case(text.substr(0, prefix.size()), prefix);
}

// Compares whole tokens, so "ctrl" and "CTRL" match but "ctr" does not. An empty optional tells
// the parser to try the token as a key.
std::optional<std::uint32_t> modifier_bit(std::string_view token) {
  struct Name {
    std::string_view name;
    std::uint32_t bit;
  };
  static constexpr std::array<Name, 12> names{{
      {"ctrl", fw::kModControl},
      {"control", fw::kModControl},
      {"cmdorctrl", fw::kModControl},
      {"cmdorcontrol", fw::kModControl},
      {"commandorctrl", fw::kModControl},
      {"commandorcontrol", fw::kModControl},
      {"alt", fw::kModAlt},
      {"option", fw::kModAlt},
      {"shift", fw::kModShift},
      {"cmd", fw::kModSuper},
      {"command", fw::kModSuper},
      {"super", fw::kModSuper},
  }};
  for (const auto& entry : names) {
    if (equals_ignoring_case(token, entry.name)) return entry.bit;
  }
  return std::nullopt;
}

// Keys with fixed names: each canonical name followed by its other accepted names.
struct NamedKey {
  std::string_view canonical;
  // Unused slots hold empty views, which lookups have to skip.
  std::array<std::string_view, 3> aliases;
};

// The size must equal the number of rows. A larger one would add rows with empty names, and these
// would reach all_canonical_key_names().
constexpr std::array<NamedKey, 47> kNamedKeys{{
    {"Backquote", {"`"}},
    {"Minus", {"-"}},
    {"Equal", {"="}},
    {"BracketLeft", {"["}},
    {"BracketRight", {"]"}},
    {"Backslash", {"\\"}},
    {"Semicolon", {";"}},
    {"Quote", {"'"}},
    {"Comma", {","}},
    {"Period", {"."}},
    {"Slash", {"/"}},
    {"ArrowUp", {"Up"}},
    {"ArrowDown", {"Down"}},
    {"ArrowLeft", {"Left"}},
    {"ArrowRight", {"Right"}},
    {"Enter", {}},
    {"Space", {}},
    {"Tab", {}},
    {"Backspace", {}},
    {"Delete", {}},
    {"Insert", {}},
    {"Home", {}},
    {"End", {}},
    {"PageUp", {}},
    {"PageDown", {}},
    {"Escape", {"Esc"}},
    {"CapsLock", {}},
    {"NumLock", {}},
    {"ScrollLock", {}},
    {"PrintScreen", {}},
    {"Pause", {"PauseBreak"}},
    {"NumpadAdd", {"NumAdd", "NumPlus", "NumpadPlus"}},
    {"NumpadSubtract", {"NumSubtract"}},
    {"NumpadMultiply", {"NumMultiply"}},
    {"NumpadDivide", {"NumDivide"}},
    {"NumpadDecimal", {"NumDecimal"}},
    {"NumpadEnter", {"NumEnter"}},
    {"NumpadEqual", {"NumEqual"}},
    {"AudioVolumeUp", {"VolumeUp"}},
    {"AudioVolumeDown", {"VolumeDown"}},
    {"AudioVolumeMute", {"VolumeMute"}},
    {"MediaPlay", {}},
    {"MediaPause", {}},
    {"MediaPlayPause", {}},
    {"MediaStop", {}},
    {"MediaTrackNext", {}},
    {"MediaTrackPrevious", {"MediaTrackPrev"}},
}};

// A decimal number without sign or leading zero, within [low, high].
std::optional<int> small_number(std::string_view digits, int low, int high) {
  // A lone "0" gets past this check and is then judged by the range.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int value = 0;
  const auto* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // Parsing stops at the first non-digit, so "2x" is refused because ptr is not at the end. A
  // minus sign is accepted by from_chars, and it is the lower bound that rejects "-5".
  if (ec != std::errc{} || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// Tries the spelling rules before the table. The exact length checks keep the rules apart: "k"
// gives "KeyK", "keyk" gives "KeyK", and "keyboard" matches nothing.
std::string canonical_key_name(std::string_view token) {
  if (token.size() == 1 && is_ascii_letter(token[0])) return std::string("Key") + ascii_upper(token[0]);
  if (token.size() == 1 && is_ascii_digit(token[0])) return std::string("Digit") + token[0];
  if (token.size() == 4 && starts_with_ignoring_case(token, "key") && is_ascii_letter(token[3])) {
    return std::string("Key") + ascii_upper(token[3]);
  }
  if (token.size() == 6 && starts_with_ignoring_case(token, "digit") && is_ascii_digit(token[5])) {
    return std::string("Digit") + token[5];
  }
  // The order of the prefixes does not matter, because one digit must follow: "num5" has 4
  // characters and "numpad5" has 7, so each fits one prefix only.
  for (std::string_view prefix : {"numpad", "num"}) {
    if (token.size() == prefix.size() + 1 && starts_with_ignoring_case(token, prefix) && is_ascii_digit(token.back())) {
      return std::string("Numpad") + token.back();
    }
  }
  // A lone "f" has already become "KeyF". "f12" passes "12" on and gives "F12", while "F05" and
  // "F25" fail here, match no table row and end as an empty string.
  if (token.size() >= 2 && ascii_lower(token[0]) == 'f') {
    if (auto number = small_number(token.substr(1), 1, 24)) return "F" + std::to_string(*number);
  }
  for (const auto& key : kNamedKeys) {
    if (equals_ignoring_case(token, key.canonical)) return std::string(key.canonical);
    for (auto alias : key.aliases) {
      // Without the empty check, an empty token would match the first unused slot and come back as
      // "Backquote".
      if (!alias.empty() && equals_ignoring_case(token, alias)) return std::string(key.canonical);
    }
  }
  return {};
}

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid.
const std::vector<std::string>& all_canonical_key_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (char c = 'A'; c <= 'Z'; ++c) all.push_back(std::string("Key") + c);
    for (char c = '0'; c <= '9'; ++c) all.push_back(std::string("Digit") + c);
    for (char c = '0'; c <= '9'; ++c) all.push_back(std::string("Numpad") + c);
    // Must cover the same range, 1 to 24, that canonical_key_name() accepts.
    for (int n = 1; n <= 24; ++n) all.push_back("F" + std::to_string(n));
    for (const auto& key : kNamedKeys) all.emplace_back(key.canonical);
    return all;
  }();
  return names;
}

// "CmdOrCtrl+Shift+V" passes through the loop three times: the first two tokens add the control
// and shift bits, and the third sets the key to "KeyV".
fw::Result<Accelerator> parse_accelerator(std::string_view text) {
  if (text.find('+') == std::string_view::npos) {
    if (text.empty()) return fw::fail("empty token in shortcut " + quoted(text));
    std::string key = canonical_key_name(text);
    if (!key.empty()) return Accelerator{0, std::move(key)};
    // Reached only when the text is not a key, to give a lone "Ctrl" a clearer message than
    // "unknown key".
    if (modifier_bit(text)) return fw::fail("shortcut has no key: " + quoted(text));
    return fw::fail("unknown key " + quoted(text));
  }

  Accelerator accelerator;
  std::string_view rest = text;
  while (true) {
    const auto plus = rest.find('+');
    // Without a further "+", plus is npos and substr takes all that remains.
    const std::string_view token = trim_white_space(rest.substr(0, plus));
    // Also catches a "+" at either end, as in "Ctrl+". The plus sign itself can't be written as a
    // key: "Ctrl++" fails here, whereas "Ctrl+NumpadAdd" works.
    if (token.empty()) return fw::fail("empty token in shortcut " + quoted(text));
    if (auto bit = modifier_bit(token)) {
      if (!accelerator.key.empty()) {
        return fw::fail("modifier after the key in shortcut " + quoted(text));
      }
      // Repeated modifiers are harmless, since "Ctrl+Control+V" sets the same bit twice.
      accelerator.modifiers |= *bit;
    } else {
      std::string key = canonical_key_name(token);
      if (key.empty()) return fw::fail("unknown key or modifier " + quoted(token));
      if (!accelerator.key.empty()) {
        return fw::fail("more than one key in shortcut " + quoted(text));
      }
      accelerator.key = std::move(key);
    }
    if (plus == std::string_view::npos) break;
    rest.remove_prefix(plus + 1);
  }
  // Reached by texts made of modifiers alone, such as "Ctrl+Shift".
  if (accelerator.key.empty()) return fw::fail("shortcut has no key: " + quoted(text));
  return accelerator;
}

}  // namespace quillo
