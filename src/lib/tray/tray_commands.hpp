#pragma once

#include "framework/app_handle.hpp"
#include "lib/tray/tray_labels.hpp"

namespace quillo {

// Command `set_tray_menu`: stores the client's texts and has the tray menu rebuilt
// on the main thread (at once when called there). Answers nothing; a rebuild that
// fails or cannot be handed over is dropped, and the next rebuild shows the texts.
void set_tray_menu(const fw::AppHandle& app, TrayLabels labels);

}  // namespace quillo
