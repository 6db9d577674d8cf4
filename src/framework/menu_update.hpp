// How a shown menu turns into the next one while keeping the items both have. A tray host knows
// a menu's items by ids of its own, and an item built anew gets a new one: a click on an item
// that was rebuilt in the meantime would be lost.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "framework/menu.hpp"

namespace quillo::fw {

struct MenuUpdate {
  /// Places in the shown menu whose items go, last first: each removal leaves the places before it.
  std::vector<std::size_t> removed;
  /// For each item of the next menu, the place in the shown menu of the item it keeps, or none
  /// for an item to build.
  std::vector<std::optional<std::size_t>> kept;
};

/// The update from `shown` to `next`: an item is kept by its id, a separator by its count among
/// the separators. None when an id stands twice or the kept items would change their order; the
/// menu is then built anew.
std::optional<MenuUpdate> plan_menu_update(const Menu& shown, const Menu& next);

}  // namespace quillo::fw
