/*
 * Checks how tray_action_for_id turns a menu id into one alternative of the TrayAction variant.
 * Fixed ids must match exactly, "clip-" with a number gives a history index, and other text gives
 * None. The index cases run as a table of signed numbers, and the largest unsigned index has a
 * test of its own because it does not fit there.
 */
#include "lib/menu/menu_ids.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quillo {
namespace {

// -1 stands for "no action".
std::int64_t history_index(const TrayAction& action) {
  // Any other alternative gives null here, so Capture, Open and Quit come out as -1 just as None
  // does.
  if (const auto* entry = std::get_if<tray_action::ShowHistoryEntry>(&action)) {
    // An index above the signed maximum would turn negative, and UINT64_MAX would become -1, the
    // mark for no action.
    return static_cast<std::int64_t>(entry->index);
  }
  return -1;
}

TEST(TrayActionForId, FixedItems) {
  EXPECT_TRUE(std::holds_alternative<tray_action::Capture>(tray_action_for_id("capture")));
  EXPECT_TRUE(std::holds_alternative<tray_action::Open>(tray_action_for_id("open")));
  EXPECT_TRUE(std::holds_alternative<tray_action::Quit>(tray_action_for_id("quit")));
  for (const char* id : {"Capture", "OPEN", "Quit", "quit ", " open", "empty", "quit-onboarding", ""}) {
    EXPECT_TRUE(std::holds_alternative<tray_action::None>(tray_action_for_id(id))) << id;
  }
}

struct ClipCase {
  const char* id;
  std::int64_t expected;
};

class ClipIds : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipIds, ParseTheHistoryIndex) {
  EXPECT_EQ(history_index(tray_action_for_id(GetParam().id)), GetParam().expected) << GetParam().id;
}

// After the prefix comes at most one plus sign and then decimal digits only, so "007" is 7 while
// "++1", " 1" and "1a" are refused. The last row is 2 to the power of 64, one more than an index
// can hold, and must be refused instead of wrapping to 0.
INSTANTIATE_TEST_SUITE_P(Table, ClipIds,
                         testing::Values(ClipCase{"clip-0", 0}, ClipCase{"clip-9", 9}, ClipCase{"clip-+3", 3},
                                         ClipCase{"clip-007", 7}, ClipCase{"clip-", -1}, ClipCase{"clip-+", -1},
                                         ClipCase{"clip--1", -1}, ClipCase{"clip-1a", -1}, ClipCase{"clip-abc", -1},
                                         ClipCase{"clip- 1", -1}, ClipCase{"Clip-1", -1}, ClipCase{"clip-++1", -1},
                                         ClipCase{"clip-9223372036854775807", 9223372036854775807},
                                         ClipCase{"clip-18446744073709551616", -1}));

TEST(ClipIds, LargestUnsignedValueIsANumber) {
  const auto action = tray_action_for_id("clip-18446744073709551615");
  // Stops the test on a wrong alternative, for which std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<tray_action::ShowHistoryEntry>(action));
  EXPECT_EQ(std::get<tray_action::ShowHistoryEntry>(action).index, UINT64_MAX);
}

}  // namespace
}  // namespace quillo
