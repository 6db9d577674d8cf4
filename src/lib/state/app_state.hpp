#pragma once

// The host's own state records (registered at start-up, alive for the whole process).
// Each sits in its own fw::Locked<T>; no code holds two of them at once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillo {

// One capture handed to the capture panel's page.
struct CapturePayload {
  std::string text;                       // trimmed; empty only when `unreadable`
  std::optional<std::string> source_url;  // never known to the host
  bool shortened = false;                 // `text` is the beginning of a longer clipboard text
  bool unreadable = false;                // the clipboard held no text the host could read
  // The panel's number for this capture (1 for the first shown), which its page reports back
  // once it has painted it; 0 while none was given.
  std::uint64_t serial = 0;

  friend bool operator==(const CapturePayload&, const CapturePayload&) = default;
};

// The compact JSON text {"text":...,"sourceUrl":...}, members in this order, followed by
// "shortened":true or "unreadable":true only when set, and "serial" once one was given.
std::string capture_payload_json_text(const CapturePayload& payload);

// The same value as a JSON value that keeps the members in that order (the event's payload).
nlohmann::ordered_json capture_payload_json(const CapturePayload& payload);

// The latest capture until the panel's page takes it, and the serial the latest shown capture got.
struct PendingCapture {
  std::optional<CapturePayload> capture;
  std::uint64_t last_serial = 0;
};

// Recent clipboard texts, most recent first, at most ten, no duplicates.
struct ClipboardHistory {
  std::vector<std::string> entries;
};

// Whether a capture's clipboard read is on its way (main thread), and whether a press or tray
// click came meanwhile: those are answered together by one more read once it ends.
struct CaptureRead {
  bool pending = false;
  bool asked_again = false;
};

inline constexpr std::string_view kDefaultCaptureShortcutText = "CmdOrCtrl+Shift+V";

// The current capture shortcut as accelerator text.
struct CaptureShortcut {
  std::string text{kDefaultCaptureShortcutText};
};

// The window whose page suspended the capture shortcut (to record a new one), until the
// shortcut is registered again. A page that goes away cannot resume it itself.
struct ShortcutSuspension {
  std::optional<std::string> window;
};

}  // namespace quillo
