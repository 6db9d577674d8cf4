/*
 * Checks wholly_occluded, which tells whether boxes lying above a window hide it completely when
 * taken together, using a table of covers with the expected answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "window/screen_occlusion.hpp"

namespace quillo {
namespace {

TEST(WhollyOccluded, OnlyWhenNoPixelOfTheWindowShows) {
  struct Case {
    const char* name;
    std::vector<ScreenBox> covers;
    bool covered;
  };
  // Boxes are left, top, width and height, so this one spans x 100 to 1380 and y 50 to 850. The
  // second half therefore starts at 740, and 741 leaves a gap. The frame's hole is x 500 to 900, y
  // 300 to 600.
  const ScreenBox window{100, 50, 1280, 800};
  const Case cases[] = {
      {"nothing above", {}, false},
      {"one window exactly over it", {{100, 50, 1280, 800}}, true},
      {"one larger window", {{0, 0, 1920, 1080}}, true},
      {"one smaller window", {{200, 100, 680, 420}}, false},
      {"one pixel short on the right", {{100, 50, 1279, 800}}, false},
      {"two halves side by side", {{100, 50, 640, 800}, {740, 50, 640, 800}}, true},
      {"two halves with a one-pixel gap", {{100, 50, 640, 800}, {741, 50, 639, 800}}, false},
      {"four overlapping windows in a frame around a hole", {{0, 0, 1920, 300}, {0, 0, 500, 1080}, {900, 0, 1020, 1080},
                                                              {0, 600, 1920, 480}}, false},
      {"the same four and one over the hole", {{0, 0, 1920, 300}, {0, 0, 500, 1080}, {900, 0, 1020, 1080},
                                               {0, 600, 1920, 480}, {400, 250, 600, 400}}, true},
      {"windows elsewhere on the screen", {{1400, 0, 500, 1080}, {0, 900, 1920, 180}}, false},
      {"an empty window over it", {{100, 50, 0, 0}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(wholly_occluded(window, c.covers), c.covered) << c.name;
}

TEST(WhollyOccluded, AWindowWithoutAreaCountsAsCovered) {
  // With a width of 0 there is no pixel that could show, so the answer is true even without
  // covers.
  EXPECT_TRUE(wholly_occluded({10, 10, 0, 600}, {}));
}

}  // namespace
}  // namespace quillo
