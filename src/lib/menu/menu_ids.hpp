#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace quillo {

// What a click on a tray item asks for, decided from the item's id alone.
namespace tray_action {
struct None {};
struct Capture {};
struct Open {};
struct Quit {};
struct ShowHistoryEntry {
  std::uint64_t index = 0;
};
}  // namespace tray_action

using TrayAction = std::variant<tray_action::None, tray_action::Capture, tray_action::Open, tray_action::Quit,
                                tray_action::ShowHistoryEntry>;

// Ids compare whole and byte for byte. "quit-onboarding" is served by the
// application-wide handler, so it is no tray action here.
TrayAction tray_action_for_id(std::string_view id);

}  // namespace quillo
