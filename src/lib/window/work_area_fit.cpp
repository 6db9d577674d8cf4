/*
 * Fits a rectangle into an area by cutting its size first and moving it second; centring takes its
 * size from that fit.
 */
#include "window/work_area_fit.hpp"

#include <algorithm>

namespace quillo {

ScreenBox fit_into_area(ScreenBox window, ScreenBox area) {
  if (area.width <= 0 || area.height <= 0) return window;
  window.width = std::clamp(window.width, 1, area.width);
  window.height = std::clamp(window.height, 1, area.height);
  // The width is already cut, so the upper bound is never below area.x, as std::clamp requires.
  // With x 900, width 300 and an area from 0 to 1000, x becomes 700.
  window.x = std::clamp(window.x, area.x, area.x + area.width - window.width);
  window.y = std::clamp(window.y, area.y, area.y + area.height - window.height);
  return window;
}

ScreenBox centre_in_area(int width, int height, ScreenBox area) {
  const ScreenBox fitted = fit_into_area({area.x, area.y, width, height}, area);
  if (area.width <= 0 || area.height <= 0) return fitted;
  return {area.x + (area.width - fitted.width) / 2, area.y + (area.height - fitted.height) / 2, fitted.width,
          fitted.height};
}

}  // namespace quillo
