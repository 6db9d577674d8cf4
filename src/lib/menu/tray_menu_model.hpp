#pragma once

#include <string>
#include <vector>

#include "framework/menu.hpp"
#include "lib/tray/tray_labels.hpp"

namespace quillo {

// The tray menu from top to bottom: the history entries (or the greyed "empty"
// item), a separator, then the fixed actions with "quit-onboarding" before "quit".
fw::Menu tray_menu_items(const std::vector<std::string>& history_labels, const std::string& shortcut_label,
                         const TrayLabels& labels);

}  // namespace quillo
