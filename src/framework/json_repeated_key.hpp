// Finds a key that occurs twice in one JSON object. The JSON value type keeps only one member
// per key, so a repeat has to be caught while the text is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillo::fw {

// The first key that one object of `json_text` holds twice, or nothing (also for text that is
// not JSON: the parser reports that).
std::optional<std::string> first_repeated_key(std::string_view json_text);

}  // namespace quillo::fw
