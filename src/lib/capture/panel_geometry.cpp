/*
 * Works out the panel's position in physical pixels and its height in logical ones, from plain
 * values and without touching a window.
 */
#include "capture/panel_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillo {

fw::PhysicalPosition capture_panel_position(const fw::Monitor& monitor, fw::PhysicalSize panel_outer) {
  // Conversions to int32 wrap (defined since C++20), matching 32-bit window arithmetic.
  const auto difference = static_cast<std::int32_t>(static_cast<std::int64_t>(monitor.size.width) -
                                                    static_cast<std::int64_t>(panel_outer.width));
  // A 680 wide panel on a 1920 wide monitor gets (1920 - 680) / 2 = 620.
  const std::int32_t offset_x = difference / 2;  // truncates toward zero
  const auto offset_y = static_cast<std::int32_t>(static_cast<double>(monitor.size.height) * 0.08);
  return {static_cast<std::int32_t>(static_cast<std::int64_t>(monitor.position.x) + offset_x),
          static_cast<std::int32_t>(static_cast<std::int64_t>(monitor.position.y) + offset_y)};
}

double clamp_capture_panel_height(double height, const std::optional<fw::Monitor>& monitor) {
  double bound = kCapturePanelHeightWithoutMonitor;
  // Dividing by the scale gives logical pixels: 2160 at scale 2 is 1080, so the bound is 918.
  if (monitor) bound = static_cast<double>(monitor->size.height) / monitor->scale_factor * 0.85;
  // std::clamp needs its upper bound to be no lower than its lower one.
  if (!std::isfinite(bound) || bound < kCapturePanelMinHeight) bound = kCapturePanelMinHeight;
  if (std::isnan(height)) return kCapturePanelMinHeight;
  return std::clamp(height, kCapturePanelMinHeight, bound);
}

}  // namespace quillo
