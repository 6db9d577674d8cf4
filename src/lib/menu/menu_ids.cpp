/*
 * Maps a tray item id to an action: the fixed ids by whole comparison, then the "clip-" prefix
 * with a number behind it, so "clip-3" asks for entry 3. Anything else, such as "clip-" alone or
 * "clip-x", becomes None.
 */
#include "lib/menu/menu_ids.hpp"

#include <limits>
#include <optional>

namespace quillo {
namespace {

constexpr std::string_view kClipPrefix = "clip-";

// An optional "+", then one or more ASCII digits and nothing else; no overflow.
std::optional<std::uint64_t> parse_history_index(std::string_view digits) {
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, because unsigned arithmetic wraps silently. With the maximum
    // 18446744073709551615 and value 1844674407370955161, a digit 5 still fits, while 6 lowers the
    // quotient to 1844674407370955160 and is refused.
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

TrayAction tray_action_for_id(std::string_view id) {
  if (id == "capture") return tray_action::Capture{};
  if (id == "open") return tray_action::Open{};
  if (id == "quit") return tray_action::Quit{};
  if (id.starts_with(kClipPrefix)) {
    if (const auto index = parse_history_index(id.substr(kClipPrefix.size()))) {
      return tray_action::ShowHistoryEntry{*index};
    }
  }
  return tray_action::None{};
}

}  // namespace quillo
