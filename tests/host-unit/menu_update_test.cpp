/*
 * Checks the plan that turns a shown menu into the next one with as few new items as possible. A
 * plan lists the places to remove from the old menu and, for each item of the new menu, the old
 * place it is kept from or nothing if it must be built. No plan at all means that the menu has to
 * be built from scratch.
 */
#include "framework/menu_update.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace quillo::fw {
namespace {

using Places = std::vector<std::optional<std::size_t>>;

// With no copies one "empty" item stands in for the history, so the separator is at place 1; with
// three copies it is at place 3. The history items differ only in their ids.
Menu tray_with_history(std::size_t copies) {
  Menu menu;
  for (std::size_t n = 0; n < copies; ++n) menu.push_back(MenuItem::normal("clip-" + std::to_string(n), "text"));
  if (copies == 0) menu.push_back(MenuItem::normal("empty", "Nothing copied yet", false));
  menu.push_back(MenuItem::separator());
  menu.push_back(MenuItem::normal("open", "Open"));
  menu.push_back(MenuItem::normal("quit", "Quit"));
  return menu;
}

TEST(PlanMenuUpdate, KeepsTheItemsBothMenusHaveAndBuildsOnlyTheNewOnes) {
  // The first copy: "empty" goes, "clip-0" comes, the separator and the fixed items stay.
  const auto first = plan_menu_update(tray_with_history(0), tray_with_history(1));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->removed, std::vector<std::size_t>{0});
  EXPECT_EQ(first->kept, (Places{std::nullopt, 1, 2, 3}));

  // A later copy: the texts move down one place, so "clip-0" is kept and "clip-2" is new.
  const auto later = plan_menu_update(tray_with_history(2), tray_with_history(3));
  ASSERT_TRUE(later.has_value());
  EXPECT_TRUE(later->removed.empty());
  EXPECT_EQ(later->kept, (Places{0, 1, std::nullopt, 2, 3, 4}));

  // Removals come last place first.
  const auto cleared = plan_menu_update(tray_with_history(3), tray_with_history(0));
  ASSERT_TRUE(cleared.has_value());
  // Working from the highest place down keeps the remaining places valid while items are taken out
  // one by one.
  EXPECT_EQ(cleared->removed, (std::vector<std::size_t>{2, 1, 0}));
  // Kept places count in the old menu before any removal, so the separator is still 3 although the
  // three items ahead of it go.
  EXPECT_EQ(cleared->kept, (Places{std::nullopt, 3, 4, 5}));
}

TEST(PlanMenuUpdate, SeparatorsAreKeptByTheirCount) {
  const Menu shown = {MenuItem::normal("a", "A"), MenuItem::separator(), MenuItem::normal("b", "B"), MenuItem::separator()};
  // Separators are made without an id and are paired in order: the one here takes the first old
  // one, at place 1. The old separator at place 3 finds no partner and is removed together with
  // "a".
  const Menu next = {MenuItem::separator(), MenuItem::normal("b", "B")};
  const auto update = plan_menu_update(shown, next);
  ASSERT_TRUE(update.has_value());
  EXPECT_EQ(update->kept, (Places{1, 2}));
  EXPECT_EQ(update->removed, (std::vector<std::size_t>{3, 0}));
}

TEST(PlanMenuUpdate, BuildsAnewWhenKeptItemsWouldMoveOrAnIdStandsTwice) {
  const Menu ab = {MenuItem::normal("a", "A"), MenuItem::normal("b", "B")};
  const Menu ba = {MenuItem::normal("b", "B"), MenuItem::normal("a", "A")};
  const Menu twice = {MenuItem::normal("a", "A"), MenuItem::normal("a", "A again")};
  // Keeping both items would need the old places 1 and 0 in that order, and a plan has no way to
  // move an item.
  EXPECT_FALSE(plan_menu_update(ab, ba).has_value());
  EXPECT_FALSE(plan_menu_update(ab, twice).has_value());
  EXPECT_FALSE(plan_menu_update(twice, ab).has_value());
  // An unchanged menu still gives a plan, one that removes and builds nothing, which must not be
  // mistaken for having no plan.
  const auto same = plan_menu_update(ab, ab);
  ASSERT_TRUE(same.has_value());
  EXPECT_EQ(same->kept, (Places{0, 1}));
  EXPECT_TRUE(same->removed.empty());
}

}  // namespace
}  // namespace quillo::fw
