/*
 * Lays out the tray menu as a list of items from its arguments alone, without reading shared
 * state. The ids given here are the ones that tray_action_for_id and handle_app_menu_event compare
 * with, so both sides must change together.
 */
#include "lib/menu/tray_menu_model.hpp"

#include <cstddef>

namespace quillo {

fw::Menu tray_menu_items(const std::vector<std::string>& history_labels, const std::string& shortcut_label,
                         const TrayLabels& labels) {
  using fw::MenuItem;
  fw::Menu items;
  items.reserve(history_labels.size() + 5);
  for (std::size_t n = 0; n < history_labels.size(); ++n) {
    items.push_back(MenuItem::normal("clip-" + std::to_string(n), history_labels[n]));
  }
  // Stands in for the missing entries; false disables it, and its id maps to no tray action.
  if (history_labels.empty()) items.push_back(MenuItem::normal("empty", labels.empty, false));
  items.push_back(MenuItem::separator());
  items.push_back(MenuItem::normal("open", labels.open));
  items.push_back(MenuItem::normal("capture", labels.capture + "\t" + shortcut_label));
  if (labels.show_quit_onboarding) items.push_back(MenuItem::normal("quit-onboarding", labels.quit_onboarding));
  items.push_back(MenuItem::normal("quit", labels.quit));
  return items;
}

}  // namespace quillo
