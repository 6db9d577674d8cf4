#include "window/screen_occlusion.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace quillo {
namespace {

// What is left of `box` outside `cut`, as up to four boxes: the bands above and below the cut,
// then the parts beside it.
void add_rest(const ScreenBox& box, const ScreenBox& cut, std::vector<ScreenBox>& rest) {
  const int left = std::max(box.x, cut.x);
  const int right = std::min(box.x + box.width, cut.x + cut.width);
  const int top = std::max(box.y, cut.y);
  const int bottom = std::min(box.y + box.height, cut.y + cut.height);
  if (left >= right || top >= bottom) {
    rest.push_back(box);
    return;
  }
  if (box.y < top) rest.push_back({box.x, box.y, box.width, top - box.y});
  if (bottom < box.y + box.height) rest.push_back({box.x, bottom, box.width, box.y + box.height - bottom});
  if (box.x < left) rest.push_back({box.x, top, left - box.x, bottom - top});
  if (right < box.x + box.width) rest.push_back({right, top, box.x + box.width - right, bottom - top});
}

}  // namespace

bool wholly_occluded(ScreenBox window, std::span<const ScreenBox> covers) {
  std::vector<ScreenBox> showing;
  if (window.width > 0 && window.height > 0) showing.push_back(window);
  for (const ScreenBox& cover : covers) {
    if (showing.empty()) break;
    std::vector<ScreenBox> rest;
    for (const ScreenBox& box : showing) add_rest(box, cover, rest);
    showing = std::move(rest);
  }
  return showing.empty();
}

}  // namespace quillo
