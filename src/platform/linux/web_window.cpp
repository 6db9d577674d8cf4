#include "web_window.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>

#include "linux_runtime.hpp"
#include "web_context.hpp"
#include "window/work_area_fit.hpp"
#include "x11_window_background.hpp"
#include "x11_window_occlusion.hpp"

namespace quillo::linux_platform {
namespace {

GdkPixbuf* pixbuf_from_icon(const fw::IconImage& icon) {
  if (icon.width == 0 || icon.height == 0 || icon.rgba.size() != std::size_t{icon.width} * icon.height * 4) {
    return nullptr;
  }
  GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                                static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
  g_bytes_unref(bytes);
  return pixbuf;
}

fw::Monitor monitor_record(GdkMonitor* monitor) {
  GdkRectangle geometry;
  gdk_monitor_get_geometry(monitor, &geometry);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  const char* model = gdk_monitor_get_model(monitor);
  return fw::Monitor{
      model != nullptr ? model : "",
      {geometry.x * scale, geometry.y * scale},
      {static_cast<std::uint32_t>(geometry.width * scale), static_cast<std::uint32_t>(geometry.height * scale)},
      static_cast<double>(scale)};
}

// An app-paintable window's surface is not cleared between frames: without this, earlier
// frames stay visible wherever the page is transparent. Runs before the web view draws.
gboolean clear_to_transparent(GtkWidget* /*window*/, cairo_t* cr, gpointer /*data*/) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  return FALSE;
}

const char* termination_reason(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "it crashed or was killed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "it exceeded its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "it was ended by the program";
  }
  return "for an unknown reason";
}

// A window the learner may not resize is pinned by its size hints instead of being made
// non-resizable: GTK gives a non-resizable window its child's natural size, and a web view's
// natural height is its page's, which fills the window; such a window could grow, never shrink.
void pin_size(GtkWindow* window, int width, int height) {
  GdkGeometry hints{};
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  gtk_window_set_geometry_hints(window, nullptr, &hints, static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

}  // namespace

WebWindow::WebWindow(LinuxRuntime& runtime, const fw::WindowConfig& config, WebKitWebView* view,
                     const std::optional<fw::IconImage>& default_icon)
    : runtime_(runtime), config_(config), view_(view), return_(std::string(kAppOrigin), app_page_url(config.url)) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, config.title.c_str());
  gtk_window_set_decorated(window, config.decorations ? TRUE : FALSE);
  gtk_window_set_skip_taskbar_hint(window, config.skip_taskbar ? TRUE : FALSE);
  gtk_window_set_focus_on_map(window, config.focused ? TRUE : FALSE);
  gtk_window_set_accept_focus(window, config.focusable ? TRUE : FALSE);
  gtk_window_set_deletable(window, config.closable ? TRUE : FALSE);
  if (config.transparent) {
    GdkScreen* screen = gtk_widget_get_screen(window_);
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window_, visual);
    gtk_widget_set_app_paintable(window_, TRUE);
    g_signal_connect(window_, "draw", G_CALLBACK(clear_to_transparent), nullptr);
  }

  const int width = static_cast<int>(std::lround(config.inner_size.width));
  const int height = static_cast<int>(std::lround(config.inner_size.height));
  gtk_window_set_default_size(window, width, height);
  if (config.position) {
    x_ = config.position->x;
    y_ = config.position->y;
    gtk_window_move(window, x_, y_);
  }
  // Centred by hand, in the work area: the toolkit would centre on the whole monitor and let a
  // window larger than the screen hang over its edges.
  fit_to_work_area(std::pair{width, height}, !config.position && config.center);
  const std::optional<fw::IconImage>& icon = config.icon ? config.icon : default_icon;
  if (icon) {
    if (GdkPixbuf* pixbuf = pixbuf_from_icon(*icon)) {
      gtk_window_set_icon(window, pixbuf);
      g_object_unref(pixbuf);
    }
  }
  if (config.maximized) gtk_window_maximize(window);
  if (config.fullscreen) gtk_window_fullscreen(window);

  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view_));
  HostCover::Actions actions;
  actions.wait = [this] { runtime_.wait_for_pages(); };
  // A stopped process would never take a reload: it is ended, and its end loads the page again.
  actions.reload = [this] {
    std::fprintf(stderr, "the window %s: the learner reloads its page, ending its web process\n", label().c_str());
    std::fflush(stderr);
    webkit_web_view_terminate_web_process(view_);
  };
  actions.try_again = [this] {
    restarts_.try_again();
    update_cover();
    load_again();
  };
  actions.minimise = [this] { gtk_window_iconify(GTK_WINDOW(window_)); };
  actions.toggle_full_screen = [this] {
    if ((state_ & GDK_WINDOW_STATE_FULLSCREEN) != 0) {
      gtk_window_unfullscreen(GTK_WINDOW(window_));
    } else {
      gtk_window_fullscreen(GTK_WINDOW(window_));
    }
  };
  // As Escape does, a window that guards its page is put away rather than closed for good.
  actions.close = [this] {
    if (config_.guard_silent_page) {
      (void)hide();
    } else {
      gtk_window_close(GTK_WINDOW(window_));
    }
  };
  host_cover_ = std::make_unique<HostCover>(std::move(actions), !config.decorations, config.resizable);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), host_cover_->widget());
  gtk_container_add(GTK_CONTAINER(window_), overlay);
  gtk_widget_show(overlay);
  gtk_widget_show(GTK_WIDGET(view_));
}

WebWindow::~WebWindow() {
  stacking_.reset();
  if (occluded_focus_ != nullptr) g_object_unref(occluded_focus_);
  // The screen outlives every window, a window destroyed before this object included.
  if (screen_ != nullptr) g_signal_handlers_disconnect_by_data(screen_, this);
  if (window_ != nullptr) {
    // A pending script keeps the view alive past its window.
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
}

void WebWindow::apply_size_limits(int width, int height, const GdkRectangle& area) {
  GtkWindow* window = GTK_WINDOW(window_);
  if (!config_.resizable) {
    pin_size(window, width, height);
    return;
  }
  if (!config_.min_inner_size && !config_.max_inner_size) return;
  GdkGeometry hints{};
  int mask = 0;
  if (config_.min_inner_size) {
    // A minimum larger than the screen would push the window's edges (and its buttons) off it.
    hints.min_width = std::min(static_cast<int>(config_.min_inner_size->width), area.width);
    hints.min_height = std::min(static_cast<int>(config_.min_inner_size->height), area.height);
    mask |= GDK_HINT_MIN_SIZE;
  }
  if (config_.max_inner_size) {
    hints.max_width = static_cast<int>(config_.max_inner_size->width);
    hints.max_height = static_cast<int>(config_.max_inner_size->height);
    mask |= GDK_HINT_MAX_SIZE;
  }
  gtk_window_set_geometry_hints(window, nullptr, &hints, static_cast<GdkWindowHints>(mask));
}

void WebWindow::fit_to_work_area(std::optional<std::pair<int, int>> size, bool centre) {
  GtkWindow* window = GTK_WINDOW(window_);
  int width = 0;
  int height = 0;
  if (size) {
    std::tie(width, height) = *size;
  } else {
    gtk_window_get_size(window, &width, &height);
  }
  GdkDisplay* display = gtk_widget_get_display(window_);
  GdkMonitor* monitor = nullptr;
  if (centre) {
    int pointer_x = 0;
    int pointer_y = 0;
    gdk_device_get_position(gdk_seat_get_pointer(gdk_display_get_default_seat(display)), nullptr, &pointer_x,
                            &pointer_y);
    monitor = gdk_display_get_monitor_at_point(display, pointer_x, pointer_y);
  } else {
    monitor = gdk_display_get_monitor_at_point(display, x_ + width / 2, y_ + height / 2);
  }
  if (monitor == nullptr) monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr) {
    if (size) apply_size_limits(width, height, GdkRectangle{0, 0, width, height});
    return;
  }
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  const ScreenBox fitted = centre ? centre_in_area(width, height, {area.x, area.y, area.width, area.height})
                                  : fit_into_area({x_, y_, width, height}, {area.x, area.y, area.width, area.height});
  apply_size_limits(fitted.width, fitted.height, area);
  // Before the first show this overrides the default size, as the learner's resize would.
  if ((size && attached_) || fitted.width != width || fitted.height != height) {
    gtk_window_resize(window, fitted.width, fitted.height);
  }
  if (centre || fitted.x != x_ || fitted.y != y_) {
    x_ = fitted.x;
    y_ = fitted.y;
    gtk_window_move(window, x_, y_);
  }
}

void WebWindow::on_monitors_changed(GdkScreen* /*screen*/, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  // A hidden window is fitted again when it is shown.
  if (window->window_ != nullptr && gtk_widget_get_visible(window->window_) != 0)
    window->fit_to_work_area(std::nullopt);
}

void WebWindow::attach() {
  attached_ = true;
  g_signal_connect(window_, "delete-event", G_CALLBACK(&WebWindow::on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(&WebWindow::on_destroy), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(&WebWindow::on_configure), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(&WebWindow::on_window_state), this);
  g_signal_connect(window_, "map", G_CALLBACK(&WebWindow::on_map), this);
  g_signal_connect(window_, "hide", G_CALLBACK(&WebWindow::on_hide), this);
  screen_ = gtk_widget_get_screen(window_);
  g_signal_connect(screen_, "monitors-changed", G_CALLBACK(&WebWindow::on_monitors_changed), this);
  g_signal_connect(screen_, "size-changed", G_CALLBACK(&WebWindow::on_monitors_changed), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(&WebWindow::on_focus_in), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(&WebWindow::on_focus_out), this);
  // Before the view's own handlers: input it would send to a silent page is dropped here. Keys
  // reach the window before its focus widget; the pointer reaches the view directly.
  for (const char* signal : {"key-press-event", "key-release-event"}) {
    g_signal_connect(window_, signal, G_CALLBACK(&WebWindow::on_input), this);
  }
  for (const char* signal :
       {"button-press-event", "button-release-event", "scroll-event", "motion-notify-event", "touch-event"}) {
    g_signal_connect(view_, signal, G_CALLBACK(&WebWindow::on_input), this);
  }
  // WebKit's own watch: input the page has not taken within its limit. It tells a page that
  // stops while the window is shown, which no ping asks.
  g_signal_connect(view_, "notify::is-web-process-responsive", G_CALLBACK(&WebWindow::on_responsiveness), this);
  // Also a route changed within the page: the address a page that dies comes back to.
  g_signal_connect(view_, "notify::uri", G_CALLBACK(&WebWindow::on_uri), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&WebWindow::on_web_process_terminated), this);
  update_cover();
  stacking_ = std::make_unique<X11StackingWatch>([this] { follow_occlusion(); });
  webkit_web_view_load_uri(view_, return_.address().c_str());
  if (config_.visible) gtk_widget_show(window_);
}

int WebWindow::scale() const { return window_ != nullptr ? gtk_widget_get_scale_factor(window_) : 1; }

fw::Status WebWindow::request(std::function<void(WebWindow&)> fn) {
  std::weak_ptr<WebWindow> weak = weak_from_this();
  return runtime_.queue().post([weak, fn = std::move(fn)] {
    if (auto self = weak.lock(); self && self->window_ != nullptr) fn(*self);
  });
}

template <class T>
fw::Result<T> WebWindow::query(std::function<fw::Result<T>(const WebWindow&)> fn) const {
  std::weak_ptr<const WebWindow> weak = weak_from_this();
  return runtime_.queue().call<T>([weak, fn = std::move(fn)]() -> fw::Result<T> {
    auto self = weak.lock();
    if (!self || self->window_ == nullptr) return fw::fail("the window is gone");
    return fn(*self);
  });
}

fw::Result<std::optional<fw::Monitor>> WebWindow::current_monitor() const {
  return query<std::optional<fw::Monitor>>([](const WebWindow& w) -> fw::Result<std::optional<fw::Monitor>> {
    GdkDisplay* display = gtk_widget_get_display(w.window_);
    GdkWindow* gdk_window = gtk_widget_get_window(w.window_);
    GdkMonitor* monitor = gdk_window != nullptr ? gdk_display_get_monitor_at_window(display, gdk_window)
                                                : gdk_display_get_monitor_at_point(display, w.x_, w.y_);
    if (monitor == nullptr) return std::optional<fw::Monitor>();
    return std::optional<fw::Monitor>(monitor_record(monitor));
  });
}

fw::Result<fw::PhysicalSize> WebWindow::outer_size() const {
  return query<fw::PhysicalSize>([](const WebWindow& w) -> fw::Result<fw::PhysicalSize> {
    int width = 0;
    int height = 0;
    GdkWindow* gdk_window = gtk_widget_get_window(w.window_);
    if (gdk_window != nullptr && gtk_widget_get_visible(w.window_)) {
      GdkRectangle frame;
      gdk_window_get_frame_extents(gdk_window, &frame);
      width = frame.width;
      height = frame.height;
    } else {
      gtk_window_get_size(GTK_WINDOW(w.window_), &width, &height);
    }
    const int s = w.scale();
    return fw::PhysicalSize{static_cast<std::uint32_t>(width * s), static_cast<std::uint32_t>(height * s)};
  });
}

fw::Result<fw::PhysicalPosition> WebWindow::outer_position() const {
  return query<fw::PhysicalPosition>([](const WebWindow& w) -> fw::Result<fw::PhysicalPosition> {
    return fw::PhysicalPosition{w.x_ * w.scale(), w.y_ * w.scale()};
  });
}

fw::Result<bool> WebWindow::is_visible() const {
  return query<bool>([](const WebWindow& w) -> fw::Result<bool> { return gtk_widget_get_visible(w.window_) != 0; });
}

fw::Result<bool> WebWindow::is_minimized() const {
  return query<bool>(
      [](const WebWindow& w) -> fw::Result<bool> { return (w.state_ & GDK_WINDOW_STATE_ICONIFIED) != 0; });
}

fw::Result<bool> WebWindow::is_maximized() const {
  return query<bool>(
      [](const WebWindow& w) -> fw::Result<bool> { return (w.state_ & GDK_WINDOW_STATE_MAXIMIZED) != 0; });
}

fw::Result<bool> WebWindow::is_fullscreen() const {
  return query<bool>(
      [](const WebWindow& w) -> fw::Result<bool> { return (w.state_ & GDK_WINDOW_STATE_FULLSCREEN) != 0; });
}

fw::Result<bool> WebWindow::is_focused() const {
  return query<bool>(
      [](const WebWindow& w) -> fw::Result<bool> { return gtk_window_is_active(GTK_WINDOW(w.window_)) != 0; });
}

fw::Status WebWindow::set_position(fw::PhysicalPosition position) {
  return request([position](WebWindow& w) {
    const int s = w.scale();
    w.x_ = position.x / s;
    w.y_ = position.y / s;
    gtk_window_move(GTK_WINDOW(w.window_), w.x_, w.y_);
    w.fit_to_work_area(std::nullopt);
  });
}

fw::Status WebWindow::set_inner_size(fw::LogicalSize size) {
  return request([size](WebWindow& w) {
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    if (width <= 0 || height <= 0) return;
    w.fit_to_work_area(std::pair{width, height});
  });
}

fw::Status WebWindow::show() {
  return request([](WebWindow& w) { w.show_now(std::nullopt); });
}

fw::Status WebWindow::show_for_frame(std::uint64_t frame) {
  return request([frame](WebWindow& w) { w.show_now(frame); });
}

void WebWindow::show_now(std::optional<std::uint64_t> frame) {
  const bool hidden = gtk_widget_get_visible(window_) == 0;
  if (hidden) {
    // A hidden window reappears where it was, not where the window manager would choose, and
    // inside the screen it now has.
    gtk_window_move(GTK_WINDOW(window_), x_, y_);
    fit_to_work_area(std::nullopt);
  }
  // Mapped at once: the page can draw only into a mapped window, and until it has drawn the
  // frame the host's own panel covers it, so the window is never an empty box.
  if (frame && config_.guard_silent_page) {
    cover_.shown_for(*frame, hidden);
    update_cover();
  }
  if (hidden) paint_cover_before_map();
  gtk_widget_show(window_);
  ask_whether_page_answers();
}

fw::Status WebWindow::frame_painted(std::uint64_t frame) {
  return request([frame](WebWindow& w) {
    const bool covered = w.cover_.kind(w.pages()) != fw::PageCoverKind::None;
    w.cover_.painted(frame);
    w.update_cover();
    if (!covered || w.cover_.kind(w.pages()) != fw::PageCoverKind::None) return;
    // The page's frame is already in the view, drawn under the cover a moment ago: the frame
    // clock would wait out a whole frame before drawing the window again, and the learner waits
    // for the capture meanwhile. Drawn now instead (deprecated, as GTK wants every draw on its
    // clock, but still served by GTK 3).
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (GdkWindow* gdk_window = gtk_widget_get_window(w.window_)) gdk_window_process_updates(gdk_window, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
  });
}

fw::Status WebWindow::hide() {
  return request([](WebWindow& w) {
    w.cover_.hidden();
    w.update_cover();
    gtk_widget_hide(w.window_);
  });
}

fw::Status WebWindow::set_focus() {
  return request([](WebWindow& w) {
    w.take_focus();
    w.ask_whether_page_answers();
  });
}

void WebWindow::take_focus() {
  gtk_window_set_focus_on_map(GTK_WINDOW(window_), TRUE);
  gtk_window_present_with_time(GTK_WINDOW(window_), GDK_CURRENT_TIME);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void WebWindow::update_cover() {
  if (window_ == nullptr) return;
  using Kind = fw::PageCoverKind;
  const Kind kind = cover_.kind(pages());
  host_cover_->show(kind, (state_ & GDK_WINDOW_STATE_FULLSCREEN) != 0);
  if (kind == Kind::None) drop_painted_cover();
  // The notice's choices take the keyboard from the page that cannot take it, and give it back.
  GtkWindow* window = GTK_WINDOW(window_);
  if (kind == Kind::NotResponding || kind == Kind::Ended) {
    GtkWidget* focus = gtk_window_get_focus(window);
    if (focus == nullptr || focus == GTK_WIDGET(view_) || cover_took_focus_) {
      host_cover_->focus_choice();
      cover_took_focus_ = true;
    }
  } else if (kind != Kind::Awaited && std::exchange(cover_took_focus_, false)) {
    gtk_widget_grab_focus(GTK_WIDGET(view_));
  }
}

void WebWindow::paint_cover_before_map() {
  if (cover_.kind(pages()) == fw::PageCoverKind::None) return;
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
  const int s = scale();
  cover_painted_ = x11_paint_background(window_, width * s, height * s, [this, width, height, s](cairo_t* cr) {
    host_cover_->paint_background(cr, width * s, height * s, s);
  });
}

void WebWindow::drop_painted_cover() {
  if (std::exchange(cover_painted_, false)) x11_clear_background(window_);
}

void WebWindow::on_responsiveness(GObject* view, GParamSpec* /*spec*/, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  if (window->window_ == nullptr) return;
  window->runtime_.web_process_responsive(webkit_web_view_get_is_web_process_responsive(WEBKIT_WEB_VIEW(view)) != 0);
}

void WebWindow::on_uri(GObject* view, GParamSpec* /*spec*/, gpointer self) {
  if (const gchar* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view)))
    static_cast<WebWindow*>(self)->return_.showed(uri);
}

void WebWindow::on_web_process_terminated(WebKitWebView* /*view*/, WebKitWebProcessTerminationReason reason,
                                          gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  std::fprintf(stderr, "the web process of the window %s ended (%s)\n", window->label().c_str(),
               termination_reason(reason));
  std::fflush(stderr);
  window->runtime_.web_process_ended();
  // An end the learner asked for is no sign of a failing page.
  if (reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API && !window->restarts_.ended(fw::PageRestarts::Clock::now())) {
    std::fprintf(stderr,
                 "the page of the window %s ended %zu times within a minute: not loaded again until the learner asks\n",
                 window->label().c_str(), fw::PageRestarts::kEndsAllowed + 1);
    std::fflush(stderr);
    window->update_cover();
    return;
  }
  window->load_again();
}

fw::PagesState WebWindow::pages() const {
  return restarts_.given_up() ? fw::PagesState::Ended : runtime_.pages_state();
}

void WebWindow::ask_whether_page_answers() {
  // A page not loaded again after its end has no process to answer with.
  if (!restarts_.given_up()) runtime_.check_pages(view_);
}

void WebWindow::load_again() {
  if (window_ == nullptr) return;
  const std::string& address = return_.address();
  std::fprintf(stderr, "the window %s loads %s again\n", label().c_str(), address.c_str());
  std::fflush(stderr);
  webkit_web_view_load_uri(view_, address.c_str());
}

bool WebWindow::waits_for_its_page() const {
  return window_ != nullptr && gtk_widget_get_visible(window_) != 0 &&
         cover_.kind(fw::PagesState::Answering) == fw::PageCoverKind::Waiting;
}

bool WebWindow::shows_its_page() const {
  return window_ != nullptr && gtk_widget_get_mapped(window_) != 0 && (state_ & GDK_WINDOW_STATE_ICONIFIED) == 0 &&
         !occluded_ && !restarts_.given_up();
}

gboolean WebWindow::on_input(GtkWidget* /*widget*/, GdkEvent* event, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  // A press the page already had and left unhandled, back from WebKit: not new input, and it
  // must reach the view whatever the host holds now (see KeysGivenToPage).
  if (event->type == GDK_KEY_PRESS && window->keys_given_.handed_back(event->key)) return FALSE;
  const bool silent = window->pages() != fw::PagesState::Answering;
  const bool key = event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE;
  // While the host stands in for a page, the keyboard is the host's in every window: a page
  // that may be stopped would get the keys replayed once it goes on, and one that has not drawn
  // its capture yet may not take Escape. Escape puts the standing-in windows away; the other
  // keys work the host's own buttons while one has the focus.
  if (silent || (key && window->runtime_.guarding_window_waits())) {
    if (event->type == GDK_KEY_PRESS && event->key.keyval == GDK_KEY_Escape) {
      window->runtime_.hide_guarding_windows();
      return TRUE;
    }
    return key && window->host_cover_->holds_focus(GTK_WINDOW(window->window_)) ? FALSE : TRUE;
  }
  if (event->type == GDK_KEY_PRESS) window->keys_given_.given(event->key);
  // Input the page should answer: whether it does is asked at once, so that a page that stopped
  // gets the notice instead of a window that silently takes nothing.
  if (event->type == GDK_KEY_PRESS || event->type == GDK_BUTTON_PRESS || event->type == GDK_TOUCH_BEGIN) {
    window->ask_whether_page_answers();
  }
  return FALSE;
}

fw::Status WebWindow::unminimize() {
  return request([](WebWindow& w) {
    gtk_window_deiconify(GTK_WINDOW(w.window_));
    w.ask_whether_page_answers();
  });
}

fw::Status WebWindow::minimize() {
  return request([](WebWindow& w) { gtk_window_iconify(GTK_WINDOW(w.window_)); });
}

fw::Status WebWindow::close() {
  return request([](WebWindow& w) { gtk_window_close(GTK_WINDOW(w.window_)); });
}

fw::Status WebWindow::set_fullscreen(bool fullscreen) {
  return request([fullscreen](WebWindow& w) {
    if (fullscreen) {
      gtk_window_fullscreen(GTK_WINDOW(w.window_));
    } else {
      gtk_window_unfullscreen(GTK_WINDOW(w.window_));
    }
  });
}

fw::Status WebWindow::start_dragging() {
  return request([](WebWindow& w) {
    GdkDisplay* display = gtk_widget_get_display(w.window_);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    int x = 0;
    int y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(GTK_WINDOW(w.window_), 1, x, y, GDK_CURRENT_TIME);
  });
}

fw::Status WebWindow::toggle_maximize() {
  return request([](WebWindow& w) {
    if ((w.state_ & GDK_WINDOW_STATE_MAXIMIZED) != 0) {
      gtk_window_unmaximize(GTK_WINDOW(w.window_));
    } else {
      gtk_window_maximize(GTK_WINDOW(w.window_));
    }
  });
}

fw::Status WebWindow::set_icon(fw::IconImage icon) {
  if (icon.rgba.size() != std::size_t{icon.width} * icon.height * 4 || icon.width == 0) {
    return fw::fail("the icon's pixel buffer does not match its size");
  }
  return request([icon = std::move(icon)](WebWindow& w) {
    if (GdkPixbuf* pixbuf = pixbuf_from_icon(icon)) {
      gtk_window_set_icon(GTK_WINDOW(w.window_), pixbuf);
      g_object_unref(pixbuf);
    }
  });
}

gboolean WebWindow::on_delete(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  window->runtime_.on_window_event(window->shared_from_this(), fw::WindowEvent::Kind::CloseRequested);
  return FALSE;  // the close goes on
}

void WebWindow::on_destroy(GtkWidget* /*widget*/, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  // A pending script keeps the view alive past its window, and this object may go first.
  g_signal_handlers_disconnect_by_data(window->view_, window);
  window->window_ = nullptr;
  window->runtime_.on_window_event(window->shared_from_this(), fw::WindowEvent::Kind::Destroyed);
}

gboolean WebWindow::on_configure(GtkWidget* /*widget*/, GdkEventConfigure* event, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  window->x_ = event->x;
  window->y_ = event->y;
  return FALSE;
}

gboolean WebWindow::on_window_state(GtkWidget* /*widget*/, GdkEventWindowState* event, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  window->state_ = event->new_window_state;
  // The full-screen button tells which way it goes.
  if ((event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) != 0) window->update_cover();
  if (window->shows_its_page()) window->runtime_.watch_shown_pages();
  return FALSE;
}

// WebKit hides the page of a window that is unmapped or minimised, not of one that other windows
// cover wholly: its page would go on drawing what nobody sees, and on a desktop without a window
// manager nothing else ever tells it. Meanwhile the window's content is unmapped, which WebKit
// takes as hidden; the keyboard focus it had is given back when it shows again.
void WebWindow::follow_occlusion() {
  GtkWidget* content = window_ != nullptr ? gtk_bin_get_child(GTK_BIN(window_)) : nullptr;
  if (content == nullptr) return;
  const bool occluded = gtk_widget_get_mapped(window_) != 0 && x11_wholly_occluded(window_);
  if (occluded == occluded_) return;
  occluded_ = occluded;
  GtkWindow* toplevel = GTK_WINDOW(window_);
  if (occluded) {
    GtkWidget* focus = gtk_window_get_focus(toplevel);
    occluded_focus_ = focus != nullptr ? GTK_WIDGET(g_object_ref(focus)) : nullptr;
    gtk_widget_set_child_visible(content, FALSE);
    return;
  }
  gtk_widget_set_child_visible(content, TRUE);
  runtime_.watch_shown_pages();
  if (GtkWidget* focus = std::exchange(occluded_focus_, nullptr)) {
    if (gtk_widget_is_ancestor(focus, window_) != 0 && gtk_window_get_focus(toplevel) == nullptr) {
      gtk_widget_grab_focus(focus);
    }
    g_object_unref(focus);
  }
}

void WebWindow::on_map(GtkWidget* widget, gpointer self) {
  // Window managers forget both hints when a window is unmapped: apply them on every map.
  auto* window = static_cast<WebWindow*>(self);
  const fw::WindowConfig& config = window->config_;
  window->runtime_.watch_shown_pages();
  if (config.always_on_top) gtk_window_set_keep_above(GTK_WINDOW(widget), TRUE);
  if (config.always_on_bottom) gtk_window_set_keep_below(GTK_WINDOW(widget), TRUE);
  if (config.visible_on_all_workspaces) gtk_window_stick(GTK_WINDOW(widget));
}

void WebWindow::on_hide(GtkWidget* /*widget*/, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  window->runtime_.on_window_event(window->shared_from_this(), fw::WindowEvent::Kind::Hidden);
}

gboolean WebWindow::on_focus_in(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  window->ask_whether_page_answers();
  window->runtime_.on_window_event(window->shared_from_this(), fw::WindowEvent::Kind::Focused);
  return FALSE;
}

gboolean WebWindow::on_focus_out(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer self) {
  auto* window = static_cast<WebWindow*>(self);
  window->runtime_.on_window_event(window->shared_from_this(), fw::WindowEvent::Kind::Unfocused);
  return FALSE;
}

}  // namespace quillo::linux_platform
