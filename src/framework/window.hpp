// Web-view windows by label: their configuration, queries, requests and events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/geometry.hpp"
#include "framework/result.hpp"

namespace quillo::fw {

// Everything a web-view window can be created with. Sizes are logical pixels.
struct WindowConfig {
  std::string label;
  std::string url = "index.html";  // a page of the embedded files
  std::string title;
  bool create_at_start = false;  // created by the framework when the event loop is ready
  LogicalSize inner_size{800, 600};
  std::optional<LogicalSize> min_inner_size;
  std::optional<LogicalSize> max_inner_size;
  std::optional<PhysicalPosition> position;  // none: see `center`
  bool center = false;
  bool decorations = true;
  bool transparent = false;          // window background
  bool webview_transparent = false;  // web-view background
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool visible = true;
  bool focused = true;
  bool focusable = true;
  bool shadow = true;
  bool drag_drop = true;  // the web view handles file drops (never by navigating)
  bool fullscreen = false;
  bool maximized = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  std::optional<IconImage> icon;  // none: the application's default window icon
  // A window the learner must never see empty: shown for a frame of its page (`show_for_frame`),
  // it holds the host's own waiting panel over the page until the page reports that frame
  // painted, and Escape hides it while that panel or the host's notice stands over the page.
  // (Every window gets the notice while the pages do not answer, and passes them no input
  // meanwhile: it would be replayed once they do.)
  bool guard_silent_page = false;
};

// A live window. Queries and requests may be made from any thread: requests take the
// main-thread path (at once on the main thread, queued in order from other threads, an error
// once the event loop has ended); queries from another thread wait for the main thread.
class Window {
 public:
  virtual ~Window() = default;

  [[nodiscard]] virtual const std::string& label() const = 0;

  [[nodiscard]] virtual Result<std::optional<Monitor>> current_monitor() const = 0;
  [[nodiscard]] virtual Result<PhysicalSize> outer_size() const = 0;
  [[nodiscard]] virtual Result<PhysicalPosition> outer_position() const = 0;
  [[nodiscard]] virtual Result<bool> is_visible() const = 0;
  [[nodiscard]] virtual Result<bool> is_minimized() const = 0;
  [[nodiscard]] virtual Result<bool> is_maximized() const = 0;
  [[nodiscard]] virtual Result<bool> is_fullscreen() const = 0;
  [[nodiscard]] virtual Result<bool> is_focused() const = 0;

  virtual Status set_position(PhysicalPosition position) = 0;
  virtual Status set_inner_size(LogicalSize size) = 0;
  virtual Status show() = 0;
  // Shows the window for its page's frame `frame` (numbered by the caller, newer ones higher):
  // a window guarding its page covers the page with the host's waiting panel until the page
  // reports that frame painted (`frame_painted`); any other window is shown as by `show`.
  virtual Status show_for_frame(std::uint64_t frame) = 0;
  virtual Status frame_painted(std::uint64_t frame) = 0;
  virtual Status hide() = 0;
  virtual Status set_focus() = 0;
  virtual Status unminimize() = 0;
  virtual Status minimize() = 0;
  virtual Status close() = 0;  // a close request: the window-event handler sees it first
  virtual Status set_fullscreen(bool fullscreen) = 0;
  virtual Status start_dragging() = 0;
  virtual Status toggle_maximize() = 0;
  virtual Status set_icon(IconImage icon) = 0;
};

using WindowPtr = std::shared_ptr<Window>;

struct WindowEvent {
  // PageLoading: the window's view committed a new document (a load, reload or navigation),
  // so the page before it is gone.
  enum class Kind { CloseRequested, Destroyed, Focused, Unfocused, Moved, Resized, Hidden, PageLoading };
  Kind kind;
};

}  // namespace quillo::fw
