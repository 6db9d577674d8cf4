// The GTK/WebKitGTK backend of the application: windows, the shared web context, the bridge,
// events, facilities and the event loop.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "framework/app_builder.hpp"
#include "framework/bridge.hpp"
#include "framework/event_hub.hpp"
#include "framework/page_silence.hpp"
#include "framework/task_pool.hpp"
#include "main_thread_queue.hpp"
#include "system_browser.hpp"
#include "tray_appindicator.hpp"

namespace quillo::linux_platform {

class WebContextHost;
class WebWindow;

class LinuxRuntime final : public fw::AppRuntime, public std::enable_shared_from_this<LinuxRuntime> {
 public:
  LinuxRuntime(fw::AppSpec spec, fw::AppContext context);
  ~LinuxRuntime() override;

  // Initialises the facilities after the single-instance rule, in registration order.
  fw::Status init(const std::vector<std::string>& start_args);
  // Runs the event loop; creates the configured windows and runs the setup step when ready.
  int run_loop();

  [[nodiscard]] const fw::AppInfo& info() const override { return info_; }
  [[nodiscard]] fw::WindowPtr get_window(std::string_view label) const override;
  [[nodiscard]] std::vector<fw::WindowPtr> windows() const override;
  fw::Result<fw::WindowPtr> create_window(const fw::WindowConfig& config) override;
  [[nodiscard]] fw::Result<fw::PhysicalPoint> cursor_position() const override;
  [[nodiscard]] fw::Result<std::optional<fw::Monitor>> monitor_from_point(double x, double y) const override;
  fw::Status emit_to(std::string_view label, std::string_view event, const nlohmann::ordered_json& payload) override;
  fw::Status emit(std::string_view event, const nlohmann::ordered_json& payload) override;
  fw::Status run_on_main_thread(std::function<void()> task) override { return queue_.post(std::move(task)); }
  [[nodiscard]] bool is_main_thread() const override { return queue_.is_main_thread(); }
  void request_exit(int code) override;
  void spawn(std::function<void()> task) override { tasks_.spawn(std::move(task)); }
  void add_menu_handler(fw::MenuHandler handler) override;

  fw::Clipboard& clipboard() override { return *clipboard_; }
  fw::GlobalShortcuts& global_shortcuts() override { return *shortcuts_; }
  fw::Tray& tray() override { return *tray_; }
  fw::Dialogs& dialogs() override { return *dialogs_; }
  fw::Autostart& autostart() override { return *autostart_; }
  fw::DeepLink& deep_link() override { return *deep_link_; }
  fw::Paths& paths() override { return *paths_; }
  fw::ShellOpen& shell() override { return *shell_; }

  // Used by windows, the web context and the facilities.
  fw::AppHandle handle() { return fw::AppHandle(shared_from_this()); }
  MainThreadQueue& queue() { return queue_; }
  const fw::AppContext& context() const { return context_; }
  void on_window_event(const std::shared_ptr<WebWindow>& window, fw::WindowEvent::Kind kind);
  void on_page_loaded(const std::string& label);
  void on_bridge_message(const std::string& label, bool is_local, fw::BridgeMessage message, fw::ReplyChannel reply);
  void dispatch_menu_event(const std::string& id);
  void second_instance(std::vector<std::string> args, std::string working_dir);
  // The windows' pages share one web process, so they answer or stay silent together, and end
  // together (main thread).
  [[nodiscard]] fw::PagesState pages_state() const { return silence_.state(); }
  // Asks, through `view`, whether the pages answer, unless a question is out already.
  void check_pages(WebKitWebView* view);
  // A window was shown: while any window shows its page, the pages are asked now and then
  // whether they answer, so that a page that stops is told without the learner's input.
  void watch_shown_pages();
  // What WebKit tells of the web process: its own watch over input, and its end.
  void web_process_responsive(bool answering);
  void web_process_ended();
  // The learner chose, on the host's notice, to wait for the silent pages.
  void wait_for_pages();
  // Whether a window guarding its page is shown under the host's waiting panel.
  [[nodiscard]] bool guarding_window_waits() const;
  // Escape while the host stands in for the pages: it hides the windows that guard their page.
  void hide_guarding_windows();

 private:
  fw::Status deliver_event(const std::shared_ptr<WebWindow>& window, std::string_view event,
                           const nlohmann::ordered_json& payload);
  void create_configured_windows_and_setup();

  fw::AppSpec spec_;
  fw::AppContext context_;
  fw::AppInfo info_;
  MainThreadQueue queue_;
  fw::TaskPool tasks_;
  fw::EventHub events_;
  std::unique_ptr<fw::Bridge> bridge_;
  std::unique_ptr<WebContextHost> web_;

  mutable std::mutex windows_mutex_;
  std::map<std::string, std::shared_ptr<WebWindow>, std::less<>> windows_;

  std::mutex menu_mutex_;
  std::vector<fw::MenuHandler> menu_handlers_;

  std::unique_ptr<fw::Clipboard> clipboard_;
  std::unique_ptr<fw::GlobalShortcuts> shortcuts_;
  std::unique_ptr<AppIndicatorTray> tray_;
  std::unique_ptr<fw::Dialogs> dialogs_;
  std::unique_ptr<fw::Autostart> autostart_;
  std::unique_ptr<fw::UrlSchemeRegistrar> url_schemes_;
  std::unique_ptr<fw::DeepLink> deep_link_;
  std::unique_ptr<fw::Paths> paths_;
  std::unique_ptr<SystemBrowserOpen> shell_;

  static void on_ping_answer(GObject* view, GAsyncResult* result, gpointer token);
  static gboolean on_ping_limit(gpointer self);
  static gboolean on_watch_tick(gpointer self);
  void ask_pages(WebKitWebView* view, guint limit_ms);
  void ping_answered(std::uint64_t ping);
  // Every window's cover follows the state of the pages.
  void update_covers();
  [[nodiscard]] std::vector<std::shared_ptr<WebWindow>> window_list() const;

  fw::PageSilence silence_;  // main thread, as the three below
  guint ping_timer_ = 0;
  std::uint64_t timed_ping_ = 0;
  guint watch_timer_ = 0;  // runs while a window shows its page
  std::atomic<int> exit_code_{0};
  std::atomic<bool> loop_running_{false};
  std::atomic<bool> exit_requested_{false};
};

}  // namespace quillo::linux_platform
