#pragma once

#include <utility>

#include "lib/state/app_state.hpp"
#include "lib/tray/tray_labels.hpp"

namespace quillo {

/// Hands every state record the host keeps, at its start value, to `manage` (an app builder's
/// `manage`, or a test runtime's store): one list, so no caller can miss a record a command reads.
template <class Manage>
void manage_host_state(Manage&& manage) {
  manage(PendingCapture{});
  manage(ClipboardHistory{});
  manage(CaptureShortcut{});
  manage(TrayLabelState{default_tray_labels()});
  manage(CaptureRead{});
  manage(ShortcutSuspension{});
}

}  // namespace quillo
