#include "lib/tray/tray_commands.hpp"

#include <utility>

#include "lib/menu/tray_menu.hpp"

namespace quillo {

void set_tray_menu(const fw::AppHandle& app, TrayLabels labels) {
  // The lock is released before the rebuild, which may run at once and reads the record.
  app.state<TrayLabelState>().set(TrayLabelState{std::move(labels)});
  (void)app.run_on_main_thread([app] { (void)rebuild_tray_menu(app); });
}

}  // namespace quillo
