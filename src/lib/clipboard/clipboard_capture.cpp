#include "clipboard/clipboard_capture.hpp"

#include <algorithm>
#include <thread>
#include <utility>

#include "capture/capture_panel.hpp"
#include "capture/capture_text_limit.hpp"
#include "clipboard/clipboard_history.hpp"
#include "menu/tray_menu.hpp"
#include "text/white_space.hpp"

namespace quillo {

namespace {

// A cut read still holds every character the panel can show.
static_assert(kClipboardReadLimit >= 4 * kCaptureTextLimit);

std::string trimmed(const fw::Result<fw::ClipboardText>& read) {
  if (!read) return {};
  return std::string(trim_white_space(read.value().text));
}

void capture_text(const fw::AppHandle& app, std::string text, bool cut) {
  if (text.empty()) return;
  if (remember_clipboard_text(app, text)) (void)rebuild_tray_menu(app);
  show_capture_panel(app, CapturePayload{std::move(text), std::nullopt, cut});
}

}  // namespace

void capture_from_clipboard(const fw::AppHandle& app) {
  const bool already_reading = app.state<CaptureRead>().with([](CaptureRead& read) {
    if (read.pending) {
      read.asked_again = true;
      return true;
    }
    read.pending = true;
    return false;
  });
  if (already_reading) return;
  app.clipboard().request_text(kClipboardReadLimit, [app](const fw::Result<fw::ClipboardText>& text) {
    const bool asked_again =
        app.state<CaptureRead>().with([](CaptureRead& read) { return std::exchange(read, CaptureRead{}).asked_again; });
    // A press during the read may have come after a new copy, which that read, asked earlier,
    // can miss: one more read answers every such press, and only its text is shown.
    if (asked_again) {
      capture_from_clipboard(app);
      return;
    }
    if (!text) {
      // The learner asked for a capture: an answer that says why beats a shortcut that seems dead.
      show_capture_panel(app, CapturePayload{{}, std::nullopt, false, true});
      return;
    }
    capture_text(app, trimmed(text), text.value().cut);
  });
}

void on_capture_shortcut(const fw::AppHandle& app, const fw::Shortcut& /*shortcut*/, fw::ShortcutState state) {
  if (state == fw::ShortcutState::Pressed) capture_from_clipboard(app);
}

ClipboardCheck check_clipboard_once(const fw::AppHandle& app, fw::ClipboardReuse reuse) {
  const fw::Result<fw::ClipboardText> read = app.clipboard().read_text(kClipboardReadLimit, reuse);
  const std::string text = trimmed(read);
  if (!text.empty() && remember_clipboard_text(app, text)) {
    (void)app.run_on_main_thread([app] { (void)rebuild_tray_menu(app); });
  }
  if (read) return read.value().cut ? ClipboardCheck::AnsweredCut : ClipboardCheck::Answered;
  return read.error() == fw::kClipboardHoldsNoText ? ClipboardCheck::Answered : ClipboardCheck::Unanswered;
}

std::chrono::milliseconds clipboard_watch_wait(bool owner_notices, ClipboardCheck last_read) {
  if (!owner_notices) return kClipboardWatchInterval;
  switch (last_read) {
    case ClipboardCheck::Unanswered:
      break;
    case ClipboardCheck::Answered:
      return kClipboardFallbackInterval;
    case ClipboardCheck::AnsweredCut:
      return kLargeClipboardFallbackInterval;
  }
  return kClipboardWatchInterval;
}

void watch_clipboard(const fw::AppHandle& app) {
  using Clock = std::chrono::steady_clock;
  fw::Clipboard& clipboard = app.clipboard();
  const bool notices = clipboard.watch_owner_changes();
  auto last_read = Clock::now();
  ClipboardCheck last = ClipboardCheck::Unanswered;  // nothing read yet
  while (true) {
    // A burst of owner changes (a program taking the clipboard over and over) costs no more
    // than one read an interval; a change told meanwhile ends the wait below at once.
    std::this_thread::sleep_until(last_read + kClipboardWatchInterval);
    const auto deadline = last_read + clipboard_watch_wait(notices, last);
    const bool changed = clipboard.wait_for_owner_change(
        std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                 std::chrono::milliseconds::zero()));
    if (changed) std::this_thread::sleep_for(kClipboardSettle);
    last_read = Clock::now();
    last = check_clipboard_once(app, changed ? fw::ClipboardReuse::SameOwner : fw::ClipboardReuse::Never);
  }
}

}  // namespace quillo
