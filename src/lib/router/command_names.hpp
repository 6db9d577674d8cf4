#pragma once

#include <optional>
#include <string_view>

namespace quillo {

// The host's own commands, as the web client names them.
enum class HostCommand {
  SetTrayMenu,
  SetAppIcon,
  FocusMainWindow,
  HideCapturePanel,
  SetPanelVibrancy,
  TakePendingCapture,
  ResizeCapturePanel,
  CapturePanelPainted,
  GetCaptureShortcut,
  SetCaptureShortcut,
  SuspendCaptureShortcut,
  ResumeCaptureShortcut,
  SupportsGlobalShortcut,
  LatinLetterAtKey,
  IsAutostartEnabled,
  SetAutostartEnabled,
  SaveExportFile,
  StartWebAuth,
};

// The command whose name equals `name` exactly (whole, byte for byte, with case).
// Switches on the length and compares whole names; allocates nothing.
std::optional<HostCommand> find_host_command(std::string_view name);

}  // namespace quillo
