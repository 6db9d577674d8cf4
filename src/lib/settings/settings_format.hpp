#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "framework/result.hpp"

namespace quillo {

// The settings file's members in ascending key order (byte order of the UTF-8 key).
using SettingsMap = std::map<std::string, nlohmann::json>;

// The members of a settings text: one JSON object, optionally followed by white space.
// Anything else (another kind of value, trailing text, a byte-order mark, broken
// UTF-8, nesting deeper than the JSON reader takes) is refused with the reason.
fw::Result<SettingsMap> read_settings_text(std::string_view text);

// The same, with a refused text read as an empty map.
SettingsMap parse_settings_text(std::string_view text);

// One compact JSON object, members in key order, no byte-order mark or newline.
std::string serialize_settings(const SettingsMap& settings);

}  // namespace quillo
