/*
 * Maps a command name to its enum value by its length first, so that a name is compared with five
 * candidates at most. A new command must stand under the case that equals its exact byte count,
 * because under any other its comparison can never succeed: "get_capture_shortcut" has 20 bytes
 * and belongs to case 20.
 */
#include "router/command_names.hpp"

namespace quillo {

std::optional<HostCommand> find_host_command(std::string_view name) {
  using C = HostCommand;
  switch (name.size()) {
    case 12:
      if (name == "set_app_icon") return C::SetAppIcon;
      break;
    case 13:
      if (name == "set_tray_menu") return C::SetTrayMenu;
      break;
    case 14:
      if (name == "start_web_auth") return C::StartWebAuth;
      break;
    case 16:
      if (name == "save_export_file") return C::SaveExportFile;
      break;
    case 17:
      if (name == "focus_main_window") return C::FocusMainWindow;
      break;
    case 18:
      if (name == "hide_capture_panel") return C::HideCapturePanel;
      if (name == "set_panel_vibrancy") return C::SetPanelVibrancy;
      break;
    case 19:
      if (name == "latin_letter_at_key") return C::LatinLetterAtKey;
      break;
    case 20:
      if (name == "take_pending_capture") return C::TakePendingCapture;
      if (name == "resize_capture_panel") return C::ResizeCapturePanel;
      if (name == "get_capture_shortcut") return C::GetCaptureShortcut;
      if (name == "set_capture_shortcut") return C::SetCaptureShortcut;
      if (name == "is_autostart_enabled") return C::IsAutostartEnabled;
      break;
    case 21:
      if (name == "set_autostart_enabled") return C::SetAutostartEnabled;
      if (name == "capture_panel_painted") return C::CapturePanelPainted;
      break;
    case 23:
      if (name == "resume_capture_shortcut") return C::ResumeCaptureShortcut;
      break;
    case 24:
      if (name == "suspend_capture_shortcut") return C::SuspendCaptureShortcut;
      if (name == "supports_global_shortcut") return C::SupportsGlobalShortcut;
      break;
    default:
      break;
  }
  // Reached for a length without a case and for a known length where no name is equal:
  // "Set_app_icon" has 12 bytes, fails on its capital letter, and leaves the switch through the
  // break.
  return std::nullopt;
}

}  // namespace quillo
