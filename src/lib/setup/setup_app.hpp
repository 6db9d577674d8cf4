#pragma once

#include <functional>

#include "framework/app_handle.hpp"
#include "framework/result.hpp"

namespace quillo {

// Starts a thread that runs `body` on its own for the life of the process.
using ThreadStarter = std::function<fw::Status(std::function<void()> body)>;

// The one-time setup once the event loop is ready: URL scheme, tray icon, capture
// shortcut, tray menu, first-run launch at login, then the capture-panel prewarm
// and clipboard watcher threads. An error here is fatal to start-up.
fw::Status setup_app(const fw::AppHandle& app);

// `setup_app` with the way threads are started given (tests run the bodies themselves).
fw::Status setup_app_with(const fw::AppHandle& app, const ThreadStarter& start_thread);

}  // namespace quillo
