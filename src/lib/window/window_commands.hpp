#pragma once

#include "framework/app_handle.hpp"

namespace quillo {

inline constexpr const char* kMainWindowLabel = "main";

// Brings the window "main" forward: unminimize, show, focus, in this order. Without
// that window nothing happens. Safe from any thread (requests keep their order).
void focus_main_window(const fw::AppHandle& app);

}  // namespace quillo
