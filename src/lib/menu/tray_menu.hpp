#pragma once

#include <string_view>

#include "framework/app_handle.hpp"
#include "framework/result.hpp"

namespace quillo {

inline constexpr std::string_view kTrayIconId = "quillo-tray";

// Builds the whole tray menu from the clipboard history, the capture shortcut and
// the tray labels and puts it on the icon "quillo-tray". Without that icon there
// is nothing to update, which is no failure. Main thread only.
fw::Status rebuild_tray_menu(const fw::AppHandle& app);

}  // namespace quillo
