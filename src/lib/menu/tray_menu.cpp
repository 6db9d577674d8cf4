/*
 * Rebuilds the tray menu from three pieces of shared state, each copied out before the next is
 * read, so these locks are not held together here. The menu is assembled from the copies and
 * replaces the icon's menu as a whole.
 */
#include "lib/menu/tray_menu.hpp"

#include <string>
#include <vector>

#include "lib/menu/menu_text.hpp"
#include "lib/menu/tray_menu_model.hpp"
#include "lib/state/app_state.hpp"
#include "lib/tray/tray_labels.hpp"

namespace quillo {

fw::Status rebuild_tray_menu(const fw::AppHandle& app) {
  // One record at a time, each lock only for its copy.
  const std::vector<std::string> history_labels = app.state<ClipboardHistory>().with([](ClipboardHistory& history) {
    std::vector<std::string> labels;
    labels.reserve(history.entries.size());
    // The order must be kept: position n becomes the id "clip-n", which a click later uses as an
    // index into the history.
    for (const auto& entry : history.entries) labels.push_back(history_item_label(entry));
    return labels;
  });
  const std::string shortcut_label = shortcut_display_label(app.state<CaptureShortcut>().get().text);
  const TrayLabels labels = app.state<TrayLabelState>().get().labels;

  fw::Menu menu = tray_menu_items(history_labels, shortcut_label, labels);
  const auto icon = app.tray().get_by_id(kTrayIconId);
  if (!icon) return {};
  return icon->set_menu(std::move(menu));
}

}  // namespace quillo
