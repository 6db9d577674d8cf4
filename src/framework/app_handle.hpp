// The running application as host code sees it. AppHandle is a cheap shared copy; threads and
// tasks may hold their own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/facilities.hpp"
#include "framework/geometry.hpp"
#include "framework/result.hpp"
#include "framework/state_store.hpp"
#include "framework/window.hpp"

namespace quillo::fw {

struct AppInfo {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<std::string> url_schemes;
  std::optional<IconImage> default_window_icon;
};

// What a backend implements. Host code uses it through AppHandle.
class AppRuntime {
 public:
  virtual ~AppRuntime() = default;

  [[nodiscard]] virtual const AppInfo& info() const = 0;
  StateStore& states() { return states_; }

  // Windows by label.
  [[nodiscard]] virtual WindowPtr get_window(std::string_view label) const = 0;
  [[nodiscard]] virtual std::vector<WindowPtr> windows() const = 0;
  // Creates a web-view window; main thread only (an error elsewhere or for a label in use).
  virtual Result<WindowPtr> create_window(const WindowConfig& config) = 0;

  // Screen queries, physical pixels.
  [[nodiscard]] virtual Result<PhysicalPoint> cursor_position() const = 0;
  [[nodiscard]] virtual Result<std::optional<Monitor>> monitor_from_point(double x, double y) const = 0;

  // Events to the pages: to the window with `label`, or to every window.
  virtual Status emit_to(std::string_view label, std::string_view event, const nlohmann::ordered_json& payload) = 0;
  virtual Status emit(std::string_view event, const nlohmann::ordered_json& payload) = 0;

  // Runs `task` at once when called on the main thread; otherwise queues it to the event loop
  // in arrival order. Once the loop has ended the task is dropped and an error answered.
  virtual Status run_on_main_thread(std::function<void()> task) = 0;
  [[nodiscard]] virtual bool is_main_thread() const = 0;

  // Ends the event loop with `code`; from any thread.
  virtual void request_exit(int code) = 0;

  // Starts `task` on a worker of the task pool; no handle is kept.
  virtual void spawn(std::function<void()> task) = 0;

  // Every menu event goes to every handler, in registration order, on the main thread.
  virtual void add_menu_handler(MenuHandler handler) = 0;

  virtual Clipboard& clipboard() = 0;
  virtual GlobalShortcuts& global_shortcuts() = 0;
  virtual Tray& tray() = 0;
  virtual Dialogs& dialogs() = 0;
  virtual Autostart& autostart() = 0;
  virtual DeepLink& deep_link() = 0;
  virtual Paths& paths() = 0;
  virtual ShellOpen& shell() = 0;

 private:
  StateStore states_;
};

class AppHandle {
 public:
  AppHandle() = default;
  explicit AppHandle(std::shared_ptr<AppRuntime> runtime) : runtime_(std::move(runtime)) {}

  [[nodiscard]] const AppInfo& info() const { return runtime_->info(); }

  template <class T>
  [[nodiscard]] Locked<T>& state() const {
    return runtime_->states().get<T>();
  }
  template <class T>
  [[nodiscard]] Locked<T>* try_state() const {
    return runtime_->states().try_get<T>();
  }

  [[nodiscard]] WindowPtr get_window(std::string_view label) const { return runtime_->get_window(label); }
  [[nodiscard]] std::vector<WindowPtr> windows() const { return runtime_->windows(); }
  Result<WindowPtr> create_window(const WindowConfig& config) const { return runtime_->create_window(config); }

  [[nodiscard]] Result<PhysicalPoint> cursor_position() const { return runtime_->cursor_position(); }
  [[nodiscard]] Result<std::optional<Monitor>> monitor_from_point(double x, double y) const {
    return runtime_->monitor_from_point(x, y);
  }

  Status emit_to(std::string_view label, std::string_view event, const nlohmann::ordered_json& payload) const {
    return runtime_->emit_to(label, event, payload);
  }
  Status emit(std::string_view event, const nlohmann::ordered_json& payload) const { return runtime_->emit(event, payload); }

  Status run_on_main_thread(std::function<void()> task) const { return runtime_->run_on_main_thread(std::move(task)); }
  [[nodiscard]] bool is_main_thread() const { return runtime_->is_main_thread(); }
  void request_exit(int code) const { runtime_->request_exit(code); }
  void spawn(std::function<void()> task) const { runtime_->spawn(std::move(task)); }
  void add_menu_handler(MenuHandler handler) const { runtime_->add_menu_handler(std::move(handler)); }

  [[nodiscard]] Clipboard& clipboard() const { return runtime_->clipboard(); }
  [[nodiscard]] GlobalShortcuts& global_shortcuts() const { return runtime_->global_shortcuts(); }
  [[nodiscard]] Tray& tray() const { return runtime_->tray(); }
  [[nodiscard]] Dialogs& dialogs() const { return runtime_->dialogs(); }
  [[nodiscard]] Autostart& autostart() const { return runtime_->autostart(); }
  [[nodiscard]] DeepLink& deep_link() const { return runtime_->deep_link(); }
  [[nodiscard]] Paths& paths() const { return runtime_->paths(); }
  [[nodiscard]] ShellOpen& shell() const { return runtime_->shell(); }

 private:
  std::shared_ptr<AppRuntime> runtime_;
};

}  // namespace quillo::fw
