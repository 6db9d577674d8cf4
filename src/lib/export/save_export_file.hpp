#pragma once

#include <string>
#include <string_view>

#include "framework/app_handle.hpp"
#include "framework/result.hpp"

namespace quillo {

// Command `save_export_file`: shows the save dialog with `suggested_name` filled
// in, waits for the learner's choice and writes `contents` there. Answers true
// when written, false when the dialog was cancelled or closed, or the error text.
// Runs on a worker of the task pool: it blocks until the dialog closes, while the
// dialog itself runs on the main loop.
fw::Result<bool> save_export_file(const fw::AppHandle& app, std::string_view suggested_name, const std::string& contents);

}  // namespace quillo
