/*
 * Checks the arithmetic that places a window on a screen, with boxes written as x, y, width and
 * height. Fitting limits the size to the area and then moves the box inside; centring works on the
 * size already fitted.
 */
#include <gtest/gtest.h>

#include "window/work_area_fit.hpp"

namespace quillo {
namespace {

TEST(FitIntoArea, CutsWhatIsTooLargeAndMovesInByAsLittleAsItTakes) {
  struct Case {
    const char* name;
    ScreenBox window;
    ScreenBox area;
    ScreenBox expected;
  };
  const ScreenBox small_screen{0, 0, 800, 600};
  // Past the right edge, 700 + 300 exceeds 800, so x becomes 800 - 300 = 500; y becomes 600 - 200
  // = 400 likewise.
  const Case cases[] = {
      {"inside stays", {10, 20, 300, 200}, small_screen, {10, 20, 300, 200}},
      {"the main window on 800 x 600", {-240, -116, 1280, 832}, small_screen, {0, 0, 800, 600}},
      {"too tall at scale 2 (1280 x 800 logical)", {0, 0, 1280, 832}, {0, 0, 1280, 800}, {0, 0, 1280, 800}},
      {"below a top panel", {100, 0, 400, 300}, {0, 32, 800, 568}, {100, 32, 400, 300}},
      {"past the right and bottom edges", {700, 500, 300, 200}, small_screen, {500, 400, 300, 200}},
      {"a panel wider than a narrow monitor", {-1, 48, 680, 400}, {0, 0, 677, 600}, {0, 48, 677, 400}},
      {"a second monitor to the right", {1500, 100, 680, 420}, {1920, 0, 1280, 1024}, {1920, 100, 680, 420}},
      {"a monitor left of the origin", {0, 0, 680, 420}, {-1280, 0, 1280, 1024}, {-680, 0, 680, 420}},
      {"an empty area changes nothing", {-50, -50, 300, 200}, {0, 0, 0, 0}, {-50, -50, 300, 200}},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_into_area(c.window, c.area), c.expected) << c.name;
}

TEST(CentreInArea, CentresTheFittedWindowInTheWorkArea) {
  EXPECT_EQ(centre_in_area(1280, 832, {0, 0, 1920, 1080}), (ScreenBox{320, 124, 1280, 832}));
  EXPECT_EQ(centre_in_area(1280, 832, {0, 0, 800, 600}), (ScreenBox{0, 0, 800, 600}));
  // The height is cut to 740, leaving y at 0, while x is (1366 - 1280) / 2 = 43.
  EXPECT_EQ(centre_in_area(1280, 832, {0, 0, 1366, 740}), (ScreenBox{43, 0, 1280, 740}));
  // The area's origin is added: 1920 + 300 and 40 + 282.
  EXPECT_EQ(centre_in_area(680, 420, {1920, 40, 1280, 984}), (ScreenBox{2220, 322, 680, 420}));
}

}  // namespace
}  // namespace quillo
