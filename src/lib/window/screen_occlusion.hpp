#pragma once

#include <span>

#include "window/work_area_fit.hpp"

namespace quillo {

// Whether the boxes together leave no pixel of `window` showing (other windows stacked above it,
// in screen coordinates). A window without area counts as covered.
bool wholly_occluded(ScreenBox window, std::span<const ScreenBox> covers);

}  // namespace quillo
