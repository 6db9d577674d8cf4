#pragma once

#include <chrono>
#include <string>

#include "framework/app_handle.hpp"
#include "framework/facilities.hpp"

namespace quillo {

inline constexpr std::chrono::seconds kClipboardWatchInterval{1};

// Asks for the clipboard's text and, when it comes, records it in the history (rebuilding the
// tray menu when it changed) and shows it in the capture panel. Returns at once; a call made
// while an earlier capture still waits for the clipboard joins that capture. Main thread.
void capture_from_clipboard(const fw::AppHandle& app);

// The capture shortcut's handler: a press captures, a release does nothing.
void on_capture_shortcut(const fw::AppHandle& app, const fw::Shortcut& shortcut, fw::ShortcutState state);

// One cycle of the watcher: reads the clipboard and, when the history changed, has the
// main thread rebuild the tray menu. Never touches a window.
void check_clipboard_once(const fw::AppHandle& app);

// Thread body: one check every `interval` for the life of the process.
[[noreturn]] void watch_clipboard(const fw::AppHandle& app,
                                  std::chrono::milliseconds interval = kClipboardWatchInterval);

}  // namespace quillo
