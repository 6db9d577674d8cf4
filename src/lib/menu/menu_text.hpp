#pragma once

#include <string>
#include <string_view>

namespace quillo {

// The tray menu's text for one clipboard history entry: its first line that is
// not blank, trimmed, cut to 48 code points with "…" when it was longer.
std::string history_item_label(std::string_view text);

// One "+"-separated accelerator token in symbol form ("Shift" -> "⇧", "v" -> "V").
std::string modifier_symbol(std::string_view token);

// A whole accelerator text in symbol form ("CmdOrCtrl+Shift+V" -> "⌃⇧V").
std::string shortcut_display_label(std::string_view accelerator);

}  // namespace quillo
