#pragma once

#include <string>
#include <string_view>

#include "framework/app_handle.hpp"
#include "framework/locked.hpp"
#include "framework/result.hpp"
#include "state/app_state.hpp"

namespace quillo {

// Parses `accelerator` (untrimmed) and makes it the application's only global
// shortcut, handled by `on_capture_shortcut`. A parse error changes nothing; a
// failure after unregistering leaves no shortcut. Does not touch CaptureShortcut.
fw::Status register_capture_shortcut(const fw::AppHandle& app, std::string_view accelerator);

// Command bodies.
std::string get_capture_shortcut(fw::Locked<CaptureShortcut>& current);
// Registers the trimmed text, stores it in CaptureShortcut and the settings file and
// rebuilds the tray menu; on failure registers the previous text again.
fw::Status set_capture_shortcut(const fw::AppHandle& app, std::string_view shortcut);
// The suspension belongs to the page in `window`: see end_suspension_of.
fw::Status suspend_capture_shortcut(const fw::AppHandle& app, std::string_view window);
fw::Status resume_capture_shortcut(const fw::AppHandle& app);

// The page in `window` went away (reload, navigation) or its window was hidden or closed:
// a suspension it asked for ends, and the shortcut works again.
void end_suspension_of(const fw::AppHandle& app, std::string_view window);

}  // namespace quillo
