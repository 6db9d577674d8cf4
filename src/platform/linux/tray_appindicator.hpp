// Notification-area icons through libayatana-appindicator3 with GTK menus. Works (silently)
// where no tray host runs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/facilities.hpp"

namespace quillo::linux_platform {

class AppIndicatorTray final : public fw::Tray {
 public:
  // `on_menu_event` receives every click's item id (main thread).
  AppIndicatorTray(std::string identifier, std::function<void(const std::string&)> on_menu_event,
                   std::function<void(fw::MenuHandler)> add_menu_handler);
  ~AppIndicatorTray() override;

  fw::Result<std::shared_ptr<fw::TrayIcon>> create_icon(fw::TrayIconSpec spec) override;
  [[nodiscard]] std::shared_ptr<fw::TrayIcon> get_by_id(std::string_view id) const override;

  // Writes out what the icons still have queued on the session bus (a menu click's reply among
  // them); called once the main loop has ended, before the program exits.
  void flush() const;

 private:
  std::string identifier_;
  std::function<void(const std::string&)> on_menu_event_;
  std::function<void(fw::MenuHandler)> add_menu_handler_;
  std::map<std::string, std::shared_ptr<fw::TrayIcon>, std::less<>> icons_;
};

}  // namespace quillo::linux_platform
