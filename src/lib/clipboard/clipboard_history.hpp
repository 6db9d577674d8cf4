#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/app_handle.hpp"

namespace quillo {

inline constexpr std::size_t kClipboardHistoryLimit = 10;

// Moves `text` to the front of `entries` (removing its equal, keeping at most ten).
// Answers false only when it already was the front entry.
bool remember_text(std::vector<std::string>& entries, std::string_view text);

// The same on the application's ClipboardHistory record, under its lock.
// `text` is trimmed and not empty.
bool remember_clipboard_text(const fw::AppHandle& app, std::string_view text);

}  // namespace quillo
