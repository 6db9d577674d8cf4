// Screen geometry as the windowing layer reports it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo::fw {

struct PhysicalPoint {
  double x = 0;
  double y = 0;
};

struct PhysicalPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct PhysicalSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct LogicalSize {
  double width = 0;
  double height = 0;
};

struct Monitor {
  std::string name;
  PhysicalPosition position;  // full rectangle, not the work area
  PhysicalSize size;
  double scale_factor = 1.0;
};

// An RGBA image, 8 bits a channel, rows top to bottom (width * height * 4 bytes).
struct IconImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace quillo::fw
