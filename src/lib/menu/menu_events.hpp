#pragma once

#include "framework/app_handle.hpp"
#include "framework/menu.hpp"

namespace quillo {

inline constexpr const char* kQuitOnboardingEvent = "quit-onboarding";

// Application-wide menu handler: "quit-onboarding" brings the main window forward
// and tells its page to leave the onboarding.
void handle_app_menu_event(const fw::AppHandle& app, const fw::MenuEvent& event);

// The tray icon's menu handler: "open", "capture", "quit" and the history items
// "clip-<n>". Runs after `handle_app_menu_event` for the same event.
void handle_tray_menu_event(const fw::AppHandle& app, const fw::MenuEvent& event);

}  // namespace quillo
