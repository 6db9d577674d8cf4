#pragma once

namespace quillo {

// A window's or a work area's rectangle on the screen, in one unit (the toolkit's logical pixels).
struct ScreenBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
};

// Where a window goes so that all of it lies inside `area` (the monitor's work area, without
// panels and docks): a side longer than the area's is cut to it, then the window moves in by as
// little as it takes. A window inside the area stays as it is. An empty area changes nothing.
ScreenBox fit_into_area(ScreenBox window, ScreenBox area);

// A window of the given size, fitted, in the middle of `area`.
ScreenBox centre_in_area(int width, int height, ScreenBox area);

}  // namespace quillo
