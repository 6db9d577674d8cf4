/*
 * Checks the built-in brand marks, the command that puts one of them on the application's windows,
 * and the command that brings the main window forward. The mark tests decode the PNG data
 * directly. The window tests run on the fixture's in-memory runtime, where a window records the
 * requests it gets and the icon it was given, so both order and content can be compared. Work
 * asked for from another thread waits in the main queue until the test drains it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_app_fixture.hpp"
#include "icon/app_icon.hpp"
#include "icon/brand_marks.hpp"
#include "window/window_commands.hpp"

namespace quillo {
namespace {

using Strings = std::vector<std::string>;

// Keys are compared by position, so the order of the marks is fixed along with their names.
TEST(BrandMarks, AllTenDecodeTo512SquareRgba) {
  const Strings keys{"ink",
                     "paper",
                     "crimson",
                     "indigo",
                     "sage",
                     "split-crimson-indigo",
                     "split-indigo-sage",
                     "split-sage-amber",
                     "split-amber-paper",
                     "split-ink-crimson"};
  // Must stop the test on a mismatch, because the loop below indexes brand_marks() up to
  // keys.size().
  ASSERT_EQ(brand_marks().size(), keys.size());
  std::vector<std::vector<std::uint8_t>> pixels;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(brand_marks()[i].key, keys[i]);
    const auto image = decode_png_rgba(brand_marks()[i].png);
    ASSERT_TRUE(image.ok()) << keys[i] << ": " << image.error();
    EXPECT_EQ(image.value().width, 512U);
    EXPECT_EQ(image.value().height, 512U);
    EXPECT_EQ(image.value().rgba.size(), 512U * 512U * 4U);
    // Byte 3 is the alpha of the first pixel, as each pixel takes four bytes in the order red,
    // green, blue, alpha.
    EXPECT_EQ(image.value().rgba[3], 0) << keys[i] << ": the corner outside the tile is transparent";
    pixels.push_back(image.value().rgba);
  }
  // Compares each pair once, 45 pairs for ten marks, so that two keys can't carry the same
  // picture.
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    for (std::size_t j = i + 1; j < pixels.size(); ++j) EXPECT_NE(pixels[i], pixels[j]) << keys[i] << " vs " << keys[j];
  }
}

TEST(BrandMarks, DamagedPngGivesTheDecodersText) {
  const std::vector<std::uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
  const auto image = decode_png_rgba(garbage);
  ASSERT_FALSE(image.ok());
  EXPECT_FALSE(image.error().empty());

  // A real mark cut to its first 200 bytes begins correctly but lacks the rest, and must fail
  // instead of giving a partial image.
  std::vector<std::uint8_t> truncated(brand_marks()[0].png.begin(), brand_marks()[0].png.begin() + 200);
  EXPECT_FALSE(decode_png_rgba(truncated).ok());
}

class WindowCommandsTest : public testing_support::HostAppTest {};

// Keys match exactly, with no trimming, case folding or prefix match: "split-ink" is refused
// although "split-ink-crimson" exists. The mark comes back unchanged in the error.
TEST_F(WindowCommandsTest, UnknownMarksAreRefusedWithTheMarkAsSent) {
  auto main = runtime_->add_window("main");
  for (const std::string mark : {"Ink", " ink", "ink ", "", "INK", "split-ink", "amber"}) {
    const auto result = set_app_icon(app_, mark);
    ASSERT_FALSE(result.ok()) << mark;
    EXPECT_EQ(result.error(), "unknown brand mark: " + mark);
  }
  EXPECT_TRUE(main->requests.empty());
}

TEST_F(WindowCommandsTest, IconGoesToEveryWindowThatExists) {
  auto main = runtime_->add_window("main");
  ASSERT_TRUE(set_app_icon(app_, "ink").ok());
  ASSERT_TRUE(main->icon.has_value());
  EXPECT_EQ(main->icon->width, 512U);

  auto capture = runtime_->add_window("capture");
  main->refuse_icon = true;  // a refusal for one window does not stop the next
  ASSERT_TRUE(set_app_icon(app_, "split-sage-amber").ok());
  ASSERT_TRUE(capture->icon.has_value());
  EXPECT_EQ(capture->icon->rgba, decode_png_rgba(find_brand_mark("split-sage-amber")->png).value().rgba);
  // The main window refused the second mark, so it still holds "ink" and must differ from the
  // capture window.
  EXPECT_NE(main->icon->rgba, capture->icon->rgba);
  // The window icon command leaves the tray icon alone.
  EXPECT_TRUE(runtime_->memory_tray().icon("quillo-tray") == nullptr);
}

TEST_F(WindowCommandsTest, IconWithoutWindowsIsNoError) { EXPECT_TRUE(set_app_icon(app_, "paper").ok()); }

TEST_F(WindowCommandsTest, FocusMainWindowUnminimizesShowsAndFocusesInOrder) {
  focus_main_window(app_);  // no main window: nothing happens
  auto main = runtime_->add_window("main");
  main->minimized = true;
  main->fail_requests = true;  // each failure is dropped; every request still goes out
  focus_main_window(app_);
  EXPECT_EQ(main->requests, (Strings{"unminimize", "show", "set_focus"}));
  main->fail_requests = false;
  main->requests.clear();
  focus_main_window(app_);
  EXPECT_EQ(main->requests, (Strings{"unminimize", "show", "set_focus"}));
  EXPECT_FALSE(main->minimized);
  EXPECT_TRUE(main->visible);
}

// Nothing may reach the window on the calling thread. After the join the three requests are still
// queued, and draining runs them in the order they were made.
TEST_F(WindowCommandsTest, FocusMainWindowFromAnotherThreadKeepsTheOrder) {
  auto main = runtime_->add_window("main");
  std::thread other([app = app_] { focus_main_window(app); });
  other.join();
  EXPECT_TRUE(main->requests.empty());
  EXPECT_EQ(runtime_->drain_main_queue(), 3);
  EXPECT_EQ(main->requests, (Strings{"unminimize", "show", "set_focus"}));
}

}  // namespace
}  // namespace quillo
