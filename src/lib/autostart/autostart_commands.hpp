// The launch-at-login host commands and the first-run step, on the running application.
#pragma once

#include <nlohmann/json.hpp>

#include "framework/app_handle.hpp"
#include "framework/result.hpp"

namespace quillo {

// `is_autostart_enabled`: true when the startup entry is on; never an error.
bool is_autostart_enabled(const fw::AppHandle& app);

// `set_autostart_enabled`: null on success, otherwise the facility's error text.
fw::Result<nlohmann::json> set_autostart_enabled(const fw::AppHandle& app, bool enabled);

// Called by the setup step at every start; turns launch at login on at the first one.
void configure_autostart_once(const fw::AppHandle& app);

}  // namespace quillo
