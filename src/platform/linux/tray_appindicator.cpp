#include "tray_appindicator.hpp"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/menu_update.hpp"

namespace quillo::linux_platform {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
// How long an indicator may take to reach a tray host that is on the bus before it is made anew.
constexpr guint kReachWatcherSeconds = 5;
constexpr int kMaxRemakes = 3;

AppIndicator* make_indicator(const std::string& indicator_id) {
  return app_indicator_new(indicator_id.c_str(), "", APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
}

class IndicatorIcon final : public fw::TrayIcon {
 public:
  IndicatorIcon(std::string id, std::string indicator_id, AppIndicator* indicator, std::filesystem::path icon_dir,
                std::function<void(const std::string&)> on_menu_event)
      : id_(std::move(id)),
        indicator_id_(std::move(indicator_id)),
        indicator_(indicator),
        icon_dir_(std::move(icon_dir)),
        on_menu_event_(std::move(on_menu_event)) {
    watch_ = g_bus_watch_name(G_BUS_TYPE_SESSION, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE, on_watcher_appeared,
                              on_watcher_vanished, this, nullptr);
  }
  ~IndicatorIcon() override {
    g_bus_unwatch_name(watch_);
    if (recheck_ != 0) g_source_remove(recheck_);
    g_object_unref(indicator_);
  }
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
    icon_name_ = name;
    show_icon_name();
    return {};
  }

 private:
  void show_icon_name() {
    app_indicator_set_icon_theme_path(indicator_, icon_dir_.c_str());
    app_indicator_set_icon_full(indicator_, icon_name_.c_str(), "");
  }

  // The indicator library creates its link to the tray host when the host's name shows up on
  // the bus, with a bus connection it asks for at the same time. On a busy machine the name can
  // come first: the library then never links up and the icon never shows, though the host is
  // there. An indicator that has not linked up a while after the host appeared is made anew.
  static void on_watcher_appeared(GDBusConnection* /*bus*/, const gchar* /*name*/, const gchar* /*owner*/,
                                  gpointer data) {
    auto* self = static_cast<IndicatorIcon*>(data);
    if (self->recheck_ == 0) self->recheck_ = g_timeout_add_seconds(kReachWatcherSeconds, on_recheck, self);
  }

  static void on_watcher_vanished(GDBusConnection* /*bus*/, const gchar* /*name*/, gpointer data) {
    auto* self = static_cast<IndicatorIcon*>(data);
    if (self->recheck_ != 0) g_source_remove(self->recheck_);
    self->recheck_ = 0;
  }

  static gboolean on_recheck(gpointer data) {
    auto* self = static_cast<IndicatorIcon*>(data);
    self->recheck_ = 0;
    gboolean linked = FALSE;
    g_object_get(self->indicator_, "connected", &linked, nullptr);
    if (linked == 0 && self->remakes_ < kMaxRemakes) {
      ++self->remakes_;
      std::fprintf(stderr, "the tray icon had not reached the tray host %u s after it appeared: made anew\n",
                   kReachWatcherSeconds);
      self->remake();
      self->recheck_ = g_timeout_add_seconds(kReachWatcherSeconds, on_recheck, self);
    }
    return G_SOURCE_REMOVE;
  }

  void remake() {
    app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_PASSIVE);
    g_object_unref(indicator_);
    // A new id, so a new object path: the library may keep the stuck indicator, and its path.
    indicator_ = make_indicator(indicator_id_ + "-" + std::to_string(remakes_));
    if (!icon_name_.empty()) show_icon_name();
    menu_ = nullptr;
    fw::Menu menu = shown_;
    (void)set_menu(std::move(menu));
    app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
  }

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
  std::string indicator_id_;
  AppIndicator* indicator_;
  std::filesystem::path icon_dir_;
  std::function<void(const std::string&)> on_menu_event_;
  int icon_generation_ = 0;
  std::string icon_name_;
  guint watch_ = 0;
  guint recheck_ = 0;
  int remakes_ = 0;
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
  std::string indicator_id = identifier_ + "-" + spec.id;
  AppIndicator* indicator = make_indicator(indicator_id);
  if (indicator == nullptr) return fw::fail("could not create the tray icon");
  auto icon = std::make_shared<IndicatorIcon>(spec.id, std::move(indicator_id), indicator, icon_dir, on_menu_event_);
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
