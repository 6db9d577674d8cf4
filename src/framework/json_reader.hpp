// The one JSON reader for outside input (page messages, the settings file, the instance socket).
// It refuses documents nested deeper than a fixed limit before building them, so code that walks
// a value recursively (copies, serialising, comparisons) never runs out of stack.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/result.hpp"

namespace quillo::fw {

// Arrays and objects inside one another, the outermost counting as one. The client's own
// messages stay below ten.
inline constexpr std::size_t kMaxJsonDepth = 128;

inline constexpr const char* kJsonTooDeepError = "JSON nested too deeply";
inline constexpr const char* kJsonMalformedError = "malformed JSON";

// One JSON value, optionally followed by white space; a byte-order mark is skipped, as the
// JSON library does.
Result<nlohmann::json> read_json(std::string_view text, std::size_t max_depth = kMaxJsonDepth);

}  // namespace quillo::fw
