// Accessors of the data the build-time generator compiles in.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/embedded_files.hpp"

namespace quillo::context {

std::vector<fw::EmbeddedFile> embedded_file_table();
// 32 x 32 RGBA of icons/32x32.png; empty when the build had no icon.
std::span<const std::uint8_t> embedded_default_icon_rgba();

}  // namespace quillo::context
