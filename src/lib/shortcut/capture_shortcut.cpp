/*
 * Registers, changes, suspends and resumes the capture shortcut. CaptureShortcut holds the current
 * text and ShortcutSuspension the window that asked for a pause. Suspending leaves the text alone,
 * so resuming can register it again, and every registration attempt that parses clears the
 * suspension.
 */
#include "shortcut/capture_shortcut.hpp"

#include "clipboard/clipboard_capture.hpp"
#include "menu/tray_menu.hpp"
#include "settings/settings.hpp"
#include "shortcut/accelerator.hpp"
#include "text/white_space.hpp"

namespace quillo {

fw::Status register_capture_shortcut(const fw::AppHandle& app, std::string_view accelerator) {
  auto parsed = parse_accelerator(accelerator);
  if (!parsed) return fw::fail(parsed.error());
  // Registering (or failing to) ends any suspension: there is nothing left to resume.
  app.state<ShortcutSuspension>().set(ShortcutSuspension{});
  fw::GlobalShortcuts& shortcuts = app.global_shortcuts();
  // The old shortcut goes first, and if that fails the new one is not tried.
  if (auto removed = shortcuts.unregister_all(); !removed) return removed;
  return shortcuts.register_shortcut(parsed.value(), on_capture_shortcut);
}

std::string get_capture_shortcut(fw::Locked<CaptureShortcut>& current) { return current.get().text; }

fw::Status set_capture_shortcut(const fw::AppHandle& app, std::string_view shortcut) {
  const std::string trimmed(trim_white_space(shortcut));
  if (trimmed.empty()) return fw::fail("empty shortcut");
  auto& record = app.state<CaptureShortcut>();
  const std::string previous = record.get().text;

  // The record, file and menu change only after registration succeeds. On failure the caller gets
  // the first error, whatever comes of restoring the previous text.
  if (auto registered = register_capture_shortcut(app, trimmed); !registered) {
    (void)register_capture_shortcut(app, previous);
    return registered;
  }
  record.set(CaptureShortcut{trimmed});
  save_setting(app, kCaptureShortcutKey, trimmed);
  (void)app.run_on_main_thread([app] { (void)rebuild_tray_menu(app); });
  return {};
}

fw::Status suspend_capture_shortcut(const fw::AppHandle& app, std::string_view window) {
  fw::Status removed = app.global_shortcuts().unregister_all();
  // Recorded only once the shortcut is really off.
  if (removed) app.state<ShortcutSuspension>().set(ShortcutSuspension{std::string(window)});
  return removed;
}

fw::Status resume_capture_shortcut(const fw::AppHandle& app) {
  return register_capture_shortcut(app, app.state<CaptureShortcut>().get().text);
}

void end_suspension_of(const fw::AppHandle& app, std::string_view window) {
  // A later suspension overwrites the window name. If "a" and then "b" suspend, the end of "a"
  // changes nothing and "b" keeps its pause.
  if (app.state<ShortcutSuspension>().get().window != window) return;
  (void)resume_capture_shortcut(app);
}

}  // namespace quillo
