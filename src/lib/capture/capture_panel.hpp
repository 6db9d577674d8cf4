#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "framework/app_handle.hpp"
#include "framework/locked.hpp"
#include "framework/window.hpp"
#include "state/app_state.hpp"

namespace quillo {

inline constexpr const char* kCaptureWindowLabel = "capture";
inline constexpr const char* kClipboardCaptureEvent = "clipboard-capture";
inline constexpr std::chrono::seconds kCapturePanelPrewarmDelay{4};

// The capture panel's fixed window configuration.
fw::WindowConfig capture_window_config();

// Creates the capture window (hidden) when it does not exist. Main thread.
void ensure_capture_panel(const fw::AppHandle& app);

// Numbers the capture and stores it as pending, creates the panel if needed, places it on the
// monitor under the pointer, shows it for that capture (covered by the host's waiting panel until
// its page has painted the capture) and focuses it, and sends the capture to its page.
// A text longer than the panel can take is cut to its beginning and marked shortened. An
// empty text does nothing, unless the payload says the clipboard was unreadable. Main thread.
void show_capture_panel(const fw::AppHandle& app, CapturePayload payload);

// Thread body: after `delay`, has the main thread create the panel.
void prewarm_capture_panel(const fw::AppHandle& app, std::chrono::milliseconds delay = kCapturePanelPrewarmDelay);

// Command bodies.
std::optional<CapturePayload> take_pending_capture(fw::Locked<PendingCapture>& pending);
bool hide_capture_panel(const fw::AppHandle& app);
// The panel's page has painted the capture numbered `serial`.
void capture_panel_painted(const fw::AppHandle& app, std::uint64_t serial);
void resize_capture_panel(const fw::AppHandle& app, double height);
void set_panel_vibrancy(const fw::AppHandle& app, bool enabled, bool dark);

}  // namespace quillo
