#pragma once

#include <string>

#include "framework/app_handle.hpp"
#include "framework/facilities.hpp"
#include "framework/result.hpp"

namespace quillo {

// Command `save_export_file`: shows the save dialog with the suggested name filled
// in, over the window that asked, waits for the learner's choice and writes `contents` there. Answers true
// when written, false when the dialog was cancelled or closed, or the error text.
// Runs on a worker of the task pool: it blocks until the dialog closes, while the
// dialog itself runs on the main loop.
fw::Result<bool> save_export_file(const fw::AppHandle& app, fw::SaveDialogOptions dialog, const std::string& contents);

}  // namespace quillo
