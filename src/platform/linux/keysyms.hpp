#pragma once

#include <optional>
#include <string_view>

namespace quillo::linux_platform {

// The X keysym to grab for a canonical key name of the accelerator parser
// ("KeyV", "F8", "NumpadAdd", ...), or nothing for an unknown name.
std::optional<unsigned long> keysym_for_key(std::string_view canonical_key_name);

}  // namespace quillo::linux_platform
