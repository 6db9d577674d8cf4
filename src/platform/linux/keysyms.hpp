#pragma once

#include <optional>
#include <string_view>

namespace quillo::linux_platform {

// The X keysym to grab for a canonical key name of the accelerator parser
// ("KeyV", "F8", "NumpadAdd", ...), or nothing for an unknown name.
std::optional<unsigned long> keysym_for_key(std::string_view canonical_key_name);

// The XKB name of the key's place on a standard keyboard ("KeyA" -> "AC01", "Digit1" -> "AE01",
// "Semicolon" -> "AC10"): where the key sits whatever the layout prints on it. Nothing for keys
// without a fixed place among the typing keys.
std::optional<std::string_view> standard_place_for_key(std::string_view canonical_key_name);

}  // namespace quillo::linux_platform
