#pragma once

#include <functional>
#include <string>

#include "framework/app_handle.hpp"
#include "framework/result.hpp"

namespace quillo {

// Starts a thread that runs `body` on its own for the life of the process.
using ThreadStarter = std::function<fw::Status(std::function<void()> body)>;

// Ends the process with `text` as its own line on standard error (exit code 101). In the
// program it never returns.
using FatalEnd = std::function<void(const std::string& text)>;

// The one-time setup once the event loop is ready: URL scheme, tray icon, capture
// shortcut, tray menu, first-run launch at login, then the capture-panel prewarm
// and clipboard watcher threads. An error answered here is fatal to start-up; a context
// without an icon and a thread that cannot start end the process at once.
fw::Status setup_app(const fw::AppHandle& app);

// `setup_app` with the way threads are started and the process ends given (tests run the
// bodies themselves and record the end).
fw::Status setup_app_with(const fw::AppHandle& app, const ThreadStarter& start_thread, const FatalEnd& end);

}  // namespace quillo
