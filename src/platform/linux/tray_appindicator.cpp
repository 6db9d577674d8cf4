#include "tray_appindicator.hpp"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/menu_update.hpp"

namespace quillo::linux_platform {
namespace {

class IndicatorIcon final : public fw::TrayIcon {
 public:
  IndicatorIcon(std::string id, AppIndicator* indicator, std::filesystem::path icon_dir,
                std::function<void(const std::string&)> on_menu_event)
      : id_(std::move(id)),
        indicator_(indicator),
        icon_dir_(std::move(icon_dir)),
        on_menu_event_(std::move(on_menu_event)) {}
  ~IndicatorIcon() override { g_object_unref(indicator_); }
  IndicatorIcon(const IndicatorIcon&) = delete;
  IndicatorIcon& operator=(const IndicatorIcon&) = delete;

  [[nodiscard]] const std::string& id() const override { return id_; }

  fw::Status set_menu(fw::Menu menu) override {
    // The items both menus have are kept, so the tray host's ids for them stay valid: a click
    // sent while the clipboard's texts change the menu still reaches its item.
    if (const auto update = menu_ != nullptr ? fw::plan_menu_update(shown_, menu) : std::nullopt) {
      update_in_place(*update, menu);
    } else {
      GtkWidget* gtk_menu = gtk_menu_new();
      widgets_.clear();
      for (const fw::MenuItem& item : menu) {
        GtkWidget* widget = make_item(item);
        gtk_menu_shell_append(GTK_MENU_SHELL(gtk_menu), widget);
        widgets_.push_back(widget);
      }
      gtk_widget_show_all(gtk_menu);
      app_indicator_set_menu(indicator_, GTK_MENU(gtk_menu));
      menu_ = gtk_menu;
    }
    shown_ = std::move(menu);
    return {};
  }

  fw::Status set_icon(fw::IconImage icon) override {
    if (icon.width == 0 || icon.rgba.size() != std::size_t{icon.width} * icon.height * 4) {
      return fw::fail("the icon's pixel buffer does not match its size");
    }
    GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                                  static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
    g_bytes_unref(bytes);
    // The indicator takes icons by name from a folder: write a fresh file each time, since
    // tray hosts cache by name.
    std::error_code error;
    std::filesystem::create_directories(icon_dir_, error);
    const std::string name = id_ + "-" + std::to_string(++icon_generation_);
    const std::filesystem::path file = icon_dir_ / (name + ".png");
    GError* gerror = nullptr;
    const gboolean saved = gdk_pixbuf_save(pixbuf, file.c_str(), "png", &gerror, nullptr);
    g_object_unref(pixbuf);
    if (saved == 0) {
      std::string text = gerror != nullptr ? gerror->message : "could not write the icon";
      g_clear_error(&gerror);
      return fw::fail(std::move(text));
    }
    app_indicator_set_icon_theme_path(indicator_, icon_dir_.c_str());
    app_indicator_set_icon_full(indicator_, name.c_str(), "");
    return {};
  }

 private:
  GtkWidget* make_item(const fw::MenuItem& item) {
    if (item.kind == fw::MenuItem::Kind::Separator) return gtk_separator_menu_item_new();
    GtkWidget* widget = gtk_menu_item_new_with_label(item.text.c_str());
    gtk_widget_set_sensitive(widget, item.enabled ? TRUE : FALSE);
    gtk_widget_set_name(widget, item.id.c_str());
    auto* id = new std::string(item.id);
    g_signal_connect_data(
        widget, "activate", G_CALLBACK(+[](GtkMenuItem* /*item*/, gpointer data) {
          auto* self = static_cast<IndicatorIcon*>(g_object_get_data(G_OBJECT(data), "quillo-icon"));
          auto* item_id = static_cast<std::string*>(g_object_get_data(G_OBJECT(data), "quillo-id"));
          if (self != nullptr && item_id != nullptr) self->on_menu_event_(*item_id);
        }),
        widget, nullptr, static_cast<GConnectFlags>(0));
    g_object_set_data(G_OBJECT(widget), "quillo-icon", this);
    g_object_set_data_full(G_OBJECT(widget), "quillo-id", id, [](gpointer data) { delete static_cast<std::string*>(data); });
    return widget;
  }

  void update_in_place(const fw::MenuUpdate& update, const fw::Menu& menu) {
    const std::vector<GtkWidget*> before = widgets_;
    for (const std::size_t place : update.removed) gtk_container_remove(GTK_CONTAINER(menu_), before[place]);
    widgets_.clear();
    for (std::size_t place = 0; place < menu.size(); ++place) {
      const fw::MenuItem& item = menu[place];
      const std::optional<std::size_t> kept = update.kept[place];
      if (!kept) {
        GtkWidget* widget = make_item(item);
        gtk_menu_shell_insert(GTK_MENU_SHELL(menu_), widget, static_cast<gint>(place));
        gtk_widget_show(widget);
        widgets_.push_back(widget);
        continue;
      }
      GtkWidget* widget = before[*kept];
      const fw::MenuItem& old = shown_[*kept];
      if (item.kind == fw::MenuItem::Kind::Normal) {
        if (old.text != item.text) gtk_menu_item_set_label(GTK_MENU_ITEM(widget), item.text.c_str());
        if (old.enabled != item.enabled) gtk_widget_set_sensitive(widget, item.enabled ? TRUE : FALSE);
      }
      widgets_.push_back(widget);
    }
  }

  std::string id_;
  AppIndicator* indicator_;
  std::filesystem::path icon_dir_;
  std::function<void(const std::string&)> on_menu_event_;
  int icon_generation_ = 0;
  /// The menu the indicator shows (it holds the reference), the items it was made from and
  /// their widgets, place by place.
  GtkWidget* menu_ = nullptr;
  fw::Menu shown_;
  std::vector<GtkWidget*> widgets_;
};

}  // namespace

AppIndicatorTray::AppIndicatorTray(std::string identifier, std::function<void(const std::string&)> on_menu_event,
                                   std::function<void(fw::MenuHandler)> add_menu_handler)
    : identifier_(std::move(identifier)),
      on_menu_event_(std::move(on_menu_event)),
      add_menu_handler_(std::move(add_menu_handler)) {}

AppIndicatorTray::~AppIndicatorTray() = default;

void AppIndicatorTray::flush() const {
  // Without an icon nothing was sent, and asking for the bus would connect to it.
  if (icons_.empty()) return;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) return;
  (void)g_dbus_connection_flush_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
}

fw::Result<std::shared_ptr<fw::TrayIcon>> AppIndicatorTray::create_icon(fw::TrayIconSpec spec) {
  if (icons_.contains(spec.id)) return fw::fail("a tray icon with the id " + spec.id + " exists already");
  const std::filesystem::path icon_dir = std::filesystem::path(g_get_user_runtime_dir()) / identifier_ / "tray";
  AppIndicator* indicator =
      app_indicator_new((identifier_ + "-" + spec.id).c_str(), "", APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  if (indicator == nullptr) return fw::fail("could not create the tray icon");
  auto icon = std::make_shared<IndicatorIcon>(spec.id, indicator, icon_dir, on_menu_event_);
  if (spec.icon) (void)icon->set_icon(std::move(*spec.icon));  // an unusable image leaves the icon without one
  (void)icon->set_menu(spec.menu.value_or(fw::Menu{}));
  app_indicator_set_status(indicator, APP_INDICATOR_STATUS_ACTIVE);
  if (spec.menu_handler) add_menu_handler_(std::move(spec.menu_handler));
  icons_.emplace(spec.id, icon);
  return std::shared_ptr<fw::TrayIcon>(icon);
}

std::shared_ptr<fw::TrayIcon> AppIndicatorTray::get_by_id(std::string_view id) const {
  auto it = icons_.find(id);
  return it == icons_.end() ? nullptr : it->second;
}

}  // namespace quillo::linux_platform
