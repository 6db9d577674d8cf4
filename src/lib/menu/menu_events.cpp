/*
 * Turns menu clicks into actions, with one handler for the application-wide item and one for the
 * tray. Both see the same event and each passes over the other's ids: "quit-onboarding" maps to no
 * tray action, and the tray ids fail the first handler's comparison.
 */
#include "lib/menu/menu_events.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "lib/capture/capture_panel.hpp"
#include "lib/clipboard/clipboard_capture.hpp"
#include "lib/menu/menu_ids.hpp"
#include "lib/state/app_state.hpp"
#include "lib/window/window_commands.hpp"

namespace quillo {
namespace {

void show_history_entry(const fw::AppHandle& app, std::uint64_t index) {
  // Resolved against the history as it is now; the lock is released before the panel is shown.
  std::optional<std::string> text = app.state<ClipboardHistory>().with([index](ClipboardHistory& history) {
    // The history may have shrunk since the menu was built, so an index past the end gives nothing
    // and the click has no effect. The entry is copied because it may change once the lock is
    // gone.
    return index < history.entries.size() ? std::optional<std::string>(history.entries[index]) : std::nullopt;
  });
  if (text) show_capture_panel(app, CapturePayload{std::move(*text), std::nullopt});
}

}  // namespace

void handle_app_menu_event(const fw::AppHandle& app, const fw::MenuEvent& event) {
  if (event.id != kQuitOnboardingEvent) return;
  focus_main_window(app);
  (void)app.emit_to(kMainWindowLabel, kQuitOnboardingEvent, nullptr);
}

void handle_tray_menu_event(const fw::AppHandle& app, const fw::MenuEvent& event) {
  std::visit(
      [&app](const auto& action) {
        using Action = std::decay_t<decltype(action)>;
        // The variant's type picks the branch at compile time. None has no branch, so an unknown
        // id does nothing; a new action type left out here would compile and be ignored in the
        // same way.
        if constexpr (std::is_same_v<Action, tray_action::Capture>) {
          capture_from_clipboard(app);
        } else if constexpr (std::is_same_v<Action, tray_action::Open>) {
          focus_main_window(app);
        } else if constexpr (std::is_same_v<Action, tray_action::Quit>) {
          app.request_exit(0);
        } else if constexpr (std::is_same_v<Action, tray_action::ShowHistoryEntry>) {
          show_history_entry(app, action.index);
        }
      },
      tray_action_for_id(event.id));
}

}  // namespace quillo
