#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/facilities.hpp"
#include "framework/result.hpp"

namespace quillo {

// The parsed form is the global-shortcut facility's Shortcut: modifier bits and the
// canonical key name ("KeyV", "Digit1", "F8", "ArrowUp", "NumpadAdd", "Escape", ...).
// "CmdOrCtrl" means Ctrl on this platform; "Cmd"/"Super" mean the Super key.
using Accelerator = fw::Shortcut;

// Parses an accelerator text such as "CmdOrCtrl+Shift+V". A text without "+" is
// one key token taken as it is (untrimmed, no modifiers); otherwise every token is
// trimmed, modifiers come first and exactly one key comes last. Case is ignored.
fw::Result<Accelerator> parse_accelerator(std::string_view text);

// The canonical name of a key token ("v", "KeyV" -> "KeyV"; "Esc" -> "Escape"),
// or an empty string when the token names no key.
std::string canonical_key_name(std::string_view token);

// Every canonical key name the parser can produce, so the platform key tables can
// be checked against it.
const std::vector<std::string>& all_canonical_key_names();

}  // namespace quillo
