#pragma once

#include <optional>

#include "framework/geometry.hpp"

namespace quillo {

inline constexpr double kCapturePanelWidth = 680;
inline constexpr double kCapturePanelMinHeight = 120;
inline constexpr double kCapturePanelHeightWithoutMonitor = 900;

// Where the capture panel's outer top-left corner goes on `monitor`: centred
// horizontally (signed 32-bit difference, halved toward zero, so a panel wider than
// the monitor starts left of its edge) and 8 % of the monitor's height below its top.
fw::PhysicalPosition capture_panel_position(const fw::Monitor& monitor, fw::PhysicalSize panel_outer);

// The logical height the panel is given for a requested `height`: at least 120 and at
// most 85 % of the logical height of the panel's monitor (900 without a monitor).
// A bound that is not a number or below 120 falls back to 120, and a requested height
// that is not a number counts as 120, so the window never receives a bad size.
double clamp_capture_panel_height(double height, const std::optional<fw::Monitor>& monitor);

}  // namespace quillo
