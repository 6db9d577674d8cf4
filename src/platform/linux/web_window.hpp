// A GTK window holding one web view.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "framework/page_cover.hpp"
#include "framework/page_restarts.hpp"
#include "framework/page_return.hpp"
#include "framework/window.hpp"
#include "host_cover.hpp"
#include "keys_given_to_page.hpp"

namespace quillo::linux_platform {

class LinuxRuntime;
class X11StackingWatch;

class WebWindow final : public fw::Window, public std::enable_shared_from_this<WebWindow> {
 public:
  // Main thread. Builds the GTK window around `view` (which it takes over) from `config`.
  WebWindow(LinuxRuntime& runtime, const fw::WindowConfig& config, WebKitWebView* view,
            const std::optional<fw::IconImage>& default_icon);
  ~WebWindow() override;

  // Connects signals and shows the window when configured visible (main thread).
  void attach();

  // Shows or takes away the host's cover over the page, after the pages stopped or started
  // answering or the page drew what it was awaited to draw (main thread). While the pages do not
  // answer, the input of every window is dropped by `on_input`.
  void update_cover();

  [[nodiscard]] const std::string& label() const override { return config_.label; }
  [[nodiscard]] WebKitWebView* view() const { return view_; }
  [[nodiscard]] GtkWindow* gtk_window() const { return window_ != nullptr ? GTK_WINDOW(window_) : nullptr; }
  [[nodiscard]] bool alive() const { return window_ != nullptr; }
  [[nodiscard]] bool guards_silent_page() const { return config_.guard_silent_page; }
  // Shown and waiting, under the host's panel, for its page to draw what it was shown for.
  [[nodiscard]] bool waits_for_its_page() const;
  // On the screen, neither minimised nor wholly covered, with a page loaded: its page is seen.
  [[nodiscard]] bool shows_its_page() const;

  [[nodiscard]] fw::Result<std::optional<fw::Monitor>> current_monitor() const override;
  [[nodiscard]] fw::Result<fw::PhysicalSize> outer_size() const override;
  [[nodiscard]] fw::Result<fw::PhysicalPosition> outer_position() const override;
  [[nodiscard]] fw::Result<bool> is_visible() const override;
  [[nodiscard]] fw::Result<bool> is_minimized() const override;
  [[nodiscard]] fw::Result<bool> is_maximized() const override;
  [[nodiscard]] fw::Result<bool> is_fullscreen() const override;
  [[nodiscard]] fw::Result<bool> is_focused() const override;

  fw::Status set_position(fw::PhysicalPosition position) override;
  fw::Status set_inner_size(fw::LogicalSize size) override;
  fw::Status show() override;
  fw::Status show_for_frame(std::uint64_t frame) override;
  fw::Status frame_painted(std::uint64_t frame) override;
  fw::Status hide() override;
  fw::Status set_focus() override;
  fw::Status unminimize() override;
  fw::Status minimize() override;
  fw::Status close() override;
  fw::Status set_fullscreen(bool fullscreen) override;
  fw::Status start_dragging() override;
  fw::Status toggle_maximize() override;
  fw::Status set_icon(fw::IconImage icon) override;

 private:
  // Runs `fn` on the main thread against the live GTK window (dropped once it is gone).
  fw::Status request(std::function<void(WebWindow&)> fn);
  template <class T>
  fw::Result<T> query(std::function<fw::Result<T>(const WebWindow&)> fn) const;

  static gboolean on_delete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void on_destroy(GtkWidget* widget, gpointer self);
  static gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer self);
  static gboolean on_window_state(GtkWidget* widget, GdkEventWindowState* event, gpointer self);
  static void on_map(GtkWidget* widget, gpointer self);
  static void on_hide(GtkWidget* widget, gpointer self);
  static gboolean on_focus_in(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean on_focus_out(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean on_input(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void on_responsiveness(GObject* view, GParamSpec* spec, gpointer self);
  static void on_uri(GObject* view, GParamSpec* spec, gpointer self);
  static void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);

  // Shows the window; `frame`: for that frame of its page, which a guarding window waits for.
  void show_now(std::optional<std::uint64_t> frame);
  // Hides the page while other windows cover the window wholly, and shows it again after.
  void follow_occlusion();
  void take_focus();
  // Loads again the address the page last showed, after its web process ended.
  void load_again();
  // The state of the pages as this window shows it: ended, if its own page is not loaded again.
  [[nodiscard]] fw::PagesState pages() const;
  // Asks whether the pages answer, through this window's page if it has one.
  void ask_whether_page_answers();
  // Before the window is mapped: the X server paints the host's cover into it from the first
  // frame, ahead of the toolkit's first drawing (or else the screen would show what lay beneath,
  // or a transparent window's black), with or without a compositor.
  void paint_cover_before_map();
  // The window's own background again, once the page shows.
  void drop_painted_cover();

  [[nodiscard]] int scale() const;

  // Keeps the window inside the work area of the monitor under its middle (or, for `centre`,
  // under the pointer, in the middle of it): a size larger than the area is cut to it, the
  // minimum size included, and the window moves in. `size` is a size just asked for, which the
  // toolkit may not report yet. Main thread.
  void fit_to_work_area(std::optional<std::pair<int, int>> size, bool centre = false);
  // Pins a window the learner may not resize, or cuts the configured minimum to `area`.
  void apply_size_limits(int width, int height, const GdkRectangle& area);
  static void on_monitors_changed(GdkScreen* screen, gpointer self);

  LinuxRuntime& runtime_;
  fw::WindowConfig config_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // Tracked from configure-event: gtk_window_get_position is stale while hidden.
  int x_ = 0;
  int y_ = 0;
  GdkWindowState state_ = static_cast<GdkWindowState>(0);
  bool attached_ = false;        // from then on a size asked for is applied by a resize
  GdkScreen* screen_ = nullptr;  // whose monitor changes refit the window, once attached
  // The host's own panel over the page: its waiting spinner or its notices.
  std::unique_ptr<HostCover> host_cover_;
  bool cover_took_focus_ = false;  // from the page, to be given back once the page answers
  bool cover_painted_ = false;     // the cover is the X window's background
  fw::PageCover cover_;
  fw::PageReturn return_;
  fw::PageRestarts restarts_;  // the ends of this window's page
  bool occluded_ = false;       // wholly covered by other windows: its page is hidden meanwhile
  GtkWidget* occluded_focus_ = nullptr;  // what had the keyboard when it was covered, given back after
  std::unique_ptr<X11StackingWatch> stacking_;  // tells when occlusion may have changed, once attached
  // The key presses let through to the page, each known again when WebKit hands it back.
  KeysGivenToPage keys_given_;
};

}  // namespace quillo::linux_platform
