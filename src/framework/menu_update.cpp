/*
 * Works out how to turn the shown menu into the next one by keeping items that stay in order. Both
 * menus are reduced to keys, and no plan is given when keys repeat or kept items change order.
 */
#include "framework/menu_update.hpp"

#include <map>
#include <set>
#include <string>

namespace quillo::fw {
namespace {

/// Each item's key: its id, or for a separator its count among the separators. None when two
/// items have the same key.
std::optional<std::vector<std::string>> keys_of(const Menu& menu) {
  std::vector<std::string> keys;
  keys.reserve(menu.size());
  std::set<std::string> seen;
  std::size_t separators = 0;
  for (const MenuItem& item : menu) {
    // The prefixes keep an item whose id is "separator 0" apart from the first separator.
    std::string key = item.kind == MenuItem::Kind::Separator ? "separator " + std::to_string(separators++) : "item " + item.id;
    if (!seen.insert(key).second) return std::nullopt;
    keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace

std::optional<MenuUpdate> plan_menu_update(const Menu& shown, const Menu& next) {
  const auto shown_keys = keys_of(shown);
  const auto next_keys = keys_of(next);
  if (!shown_keys || !next_keys) return std::nullopt;
  std::map<std::string, std::size_t> shown_places;
  for (std::size_t place = 0; place < shown_keys->size(); ++place) shown_places.emplace((*shown_keys)[place], place);

  MenuUpdate update;
  std::vector<bool> stays(shown.size(), false);
  std::optional<std::size_t> last_kept;
  for (const std::string& key : *next_keys) {
    const auto found = shown_places.find(key);
    if (found == shown_places.end()) {
      update.kept.emplace_back(std::nullopt);
      continue;
    }
    // Kept places must rise: going from A, B, C to C, A finds 2, then 0, and gives up.
    if (last_kept && found->second < *last_kept) return std::nullopt;
    last_kept = found->second;
    stays[found->second] = true;
    update.kept.emplace_back(found->second);
  }
  // Listed from the highest place down, so removing one leaves the remaining places valid.
  for (std::size_t place = shown.size(); place-- > 0;) {
    if (!stays[place]) update.removed.push_back(place);
  }
  return update;
}

}  // namespace quillo::fw
