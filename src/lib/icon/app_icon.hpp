#pragma once

#include <string_view>

#include "framework/app_handle.hpp"
#include "framework/result.hpp"

namespace quillo {

// Command `set_app_icon`: gives every existing web-view window the brand mark `mark`.
// Errors: "unknown brand mark: " + mark, "could not decode the icon: " + reason.
fw::Status set_app_icon(const fw::AppHandle& app, std::string_view mark);

}  // namespace quillo
