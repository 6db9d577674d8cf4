// The host's rules for launch at login, over the system's facility and the settings
// file: the first start turns it on once, afterwards only the learner changes it.
#pragma once

#include <filesystem>
#include <optional>

#include "framework/facilities.hpp"
#include "framework/result.hpp"

namespace quillo {

// Whether the startup entry is on; an entry that cannot be read counts as off.
bool launch_at_login_on(fw::Autostart& autostart);

// Turns the entry on or off and, on success, records in the settings file that it
// has been set up, so later starts leave the learner's choice alone. A failure
// answers the facility's error text and leaves the settings file untouched.
fw::Status set_launch_at_login(fw::Autostart& autostart,
                               const std::optional<std::filesystem::path>& settings_file,
                               bool enabled);

// At the first start (no "autostartConfigured": true in the settings file) turns the
// entry on and records the mark, even when turning it on failed, so a failing
// attempt is not repeated at every start.
void configure_launch_at_login_once(fw::Autostart& autostart,
                                    const std::optional<std::filesystem::path>& settings_file);

}  // namespace quillo
