// The in-memory backend of the framework API, for unit tests of host logic without a
// display. Windows, monitors, the pointer and every facility are scripted by the test; what
// host code asks of them is recorded.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/app_handle.hpp"
#include "framework/facilities.hpp"
#include "framework/window.hpp"

namespace quillo::fw::memory {

// A window's scripted answers and the requests it received, in order
// ("show", "show_for_frame 3", "frame_painted 3", "hide", "set_focus", "unminimize",
// "set_position 620 86", "set_inner_size 680 300", ...).
class MemoryWindow final : public Window {
 public:
  // `post` is the main-thread path: it runs a request at once on the main thread and
  // queues it from other threads.
  MemoryWindow(WindowConfig window_config, std::function<Status(std::function<void()>)> post);

  // Scripted state.
  Result<std::optional<Monitor>> monitor = std::optional<Monitor>{};
  Result<PhysicalSize> size = PhysicalSize{680, 420};
  PhysicalPosition position{};
  bool visible = false;
  bool minimized = false;
  bool fail_queries = false;   // every query answers an error
  bool fail_requests = false;  // every request answers an error (and is still recorded)
  bool refuse_icon = false;

  // What host code did.
  std::vector<std::string> requests;
  std::optional<IconImage> icon;
  std::optional<LogicalSize> inner_size;
  const WindowConfig config;

  [[nodiscard]] const std::string& label() const override { return config.label; }
  [[nodiscard]] Result<std::optional<Monitor>> current_monitor() const override;
  [[nodiscard]] Result<PhysicalSize> outer_size() const override;
  [[nodiscard]] Result<PhysicalPosition> outer_position() const override;
  [[nodiscard]] Result<bool> is_visible() const override;
  [[nodiscard]] Result<bool> is_minimized() const override;
  [[nodiscard]] Result<bool> is_maximized() const override;
  [[nodiscard]] Result<bool> is_fullscreen() const override;
  [[nodiscard]] Result<bool> is_focused() const override;

  Status set_position(PhysicalPosition position) override;
  Status set_inner_size(LogicalSize size) override;
  Status show() override;
  Status show_for_frame(std::uint64_t frame) override;
  Status frame_painted(std::uint64_t frame) override;
  Status hide() override;
  Status set_focus() override;
  Status unminimize() override;
  Status minimize() override;
  Status close() override;
  Status set_fullscreen(bool fullscreen) override;
  Status start_dragging() override;
  Status toggle_maximize() override;
  Status set_icon(IconImage new_icon) override;

 private:
  Status request(std::string what, std::function<void()> effect = {});
  template <class T>
  Result<T> query(T value) const;
  std::function<Status(std::function<void()>)> post_;
  bool focused_ = false;
};

// Answers requests at once with the content set, or, while answers are held (a clipboard
// owner slow to answer), keeps them until `answer_held` answers them. Tells no owner changes.
// Each answer keeps to its read's bound as a real clipboard's does.
class MemoryClipboard final : public Clipboard {
 public:
  void request_text(std::size_t max_bytes, TextDone done) override;
  Result<ClipboardText> read_text(std::size_t max_bytes, ClipboardReuse reuse) override;
  bool watch_owner_changes() override { return false; }
  bool wait_for_owner_change(std::chrono::milliseconds limit) override {
    std::this_thread::sleep_for(limit);
    return false;
  }
  void set(Result<std::string> content);
  void hold_answers(bool hold);
  // Answers every held request with the current content; answers how many there were.
  int answer_held();
  int reads() const;

 private:
  mutable std::mutex mutex_;
  Result<std::string> content_ = std::string();
  bool hold_ = false;
  std::vector<std::pair<std::size_t, TextDone>> held_;
  int reads_ = 0;
};

class MemoryGlobalShortcuts final : public GlobalShortcuts {
 public:
  explicit MemoryGlobalShortcuts(std::function<AppHandle()> app) : app_(std::move(app)) {}

  Status register_shortcut(const Shortcut& shortcut, ShortcutHandler handler) override;
  Status unregister(const Shortcut& shortcut) override;
  Status unregister_all() override;
  [[nodiscard]] bool is_registered(const Shortcut& shortcut) const override;
  [[nodiscard]] std::optional<char> latin_letter_at(std::string_view place) const override;

  // Simulates the learner pressing or releasing a combination: runs its handler, if any.
  bool trigger(const Shortcut& shortcut, ShortcutState state);
  [[nodiscard]] std::vector<Shortcut> registered() const;

  std::vector<Shortcut> refused;  // register_shortcut answers "already registered" for these
  bool fail_unregister_all = false;
  int register_calls = 0;
  // The keyboard map's answer for `latin_letter_at`, by place ("KeyY" -> 'Z').
  std::vector<std::pair<std::string, char>> latin_letters;

 private:
  using Entries = std::vector<std::pair<Shortcut, ShortcutHandler>>;
  [[nodiscard]] Entries::const_iterator find(const Shortcut& shortcut) const;

  std::function<AppHandle()> app_;
  Entries registered_;
};

class MemoryTrayIcon final : public TrayIcon {
 public:
  explicit MemoryTrayIcon(TrayIconSpec spec);
  [[nodiscard]] const std::string& id() const override { return spec_.id; }
  Status set_menu(Menu menu) override;
  Status set_icon(IconImage new_icon) override;

  std::vector<Menu> menus;  // every menu set, in order (the creation menu first, if any)
  std::optional<IconImage> icon;
  bool fail_set_menu = false;

 private:
  TrayIconSpec spec_;
};

class MemoryTray final : public Tray {
 public:
  Result<std::shared_ptr<TrayIcon>> create_icon(TrayIconSpec spec) override;
  [[nodiscard]] std::shared_ptr<TrayIcon> get_by_id(std::string_view id) const override;
  [[nodiscard]] std::shared_ptr<MemoryTrayIcon> icon(std::string_view id) const;

  bool fail_create = false;
  std::function<void(MenuHandler)> on_menu_handler;  // set by the runtime

 private:
  std::vector<std::shared_ptr<MemoryTrayIcon>> icons_;
};

class MemoryDialogs final : public Dialogs {
 public:
  void save_file(SaveDialogOptions options,
                 std::function<void(Result<std::optional<std::filesystem::path>>)> done) override;
  void message(MessageDialogOptions options, std::function<void(MessageAnswer)> done) override;

  // The answer the next save dialogs give; nothing means the learner cancels.
  Result<std::optional<std::filesystem::path>> save_answer = std::optional<std::filesystem::path>{};
  // Save requests are dropped uncalled, as after the end of the event loop.
  bool drop_save_requests = false;
  MessageAnswer message_answer = MessageAnswer::Accepted;
  std::vector<SaveDialogOptions> save_requests;
  std::vector<MessageDialogOptions> message_requests;

 private:
  std::mutex mutex_;
};

class MemoryAutostart final : public Autostart {
 public:
  Status enable() override;
  Status disable() override;
  Result<bool> is_enabled() override;

  bool enabled = false;
  std::optional<std::string> fail_with;  // every call answers this error
  int changes = 0;
};

class MemoryPaths final : public Paths {
 public:
  [[nodiscard]] Result<std::filesystem::path> app_config_dir() const override;
  std::optional<std::filesystem::path> config_dir;  // nothing: the folder is unavailable
};

class MemoryShellOpen final : public ShellOpen {
 public:
  void open(std::string_view address, Done done) override;
  std::vector<std::string> opened;
};

class MemoryDeepLink final : public DeepLink {
 public:
  MemoryDeepLink(std::vector<std::string> schemes, std::function<void(const std::string&)> announce)
      : schemes_(std::move(schemes)), announce_(std::move(announce)) {}

  [[nodiscard]] std::optional<std::string> current() const override { return current_url; }
  bool handle_args(const std::vector<std::string>& args) override;
  Status register_all() override;

  std::optional<std::string> current_url;
  std::optional<std::string> fail_register_with;
  int registrations = 0;

 private:
  std::vector<std::string> schemes_;
  std::function<void(const std::string&)> announce_;  // emits "deep-link://new-url"
};

struct EmittedEvent {
  std::string target;  // a window label, or "*" for every window
  std::string event;
  nlohmann::ordered_json payload;
};

// The runtime. The thread that creates it is the "main" thread: run_on_main_thread runs
// inline there and queues from other threads until `drain_main_queue` runs the queue.
class MemoryRuntime final : public AppRuntime, public std::enable_shared_from_this<MemoryRuntime> {
 public:
  enum class TaskMode { Inline, Thread };

  static std::shared_ptr<MemoryRuntime> create(AppInfo info = default_info());
  static AppInfo default_info();

  explicit MemoryRuntime(AppInfo info);
  ~MemoryRuntime() override;

  [[nodiscard]] AppHandle handle() { return AppHandle(shared_from_this()); }

  // AppRuntime.
  [[nodiscard]] const AppInfo& info() const override { return info_; }
  [[nodiscard]] WindowPtr get_window(std::string_view label) const override;
  [[nodiscard]] std::vector<WindowPtr> windows() const override;
  Result<WindowPtr> create_window(const WindowConfig& config) override;
  [[nodiscard]] Result<PhysicalPoint> cursor_position() const override;
  [[nodiscard]] Result<std::optional<Monitor>> monitor_from_point(double x, double y) const override;
  Status emit_to(std::string_view label, std::string_view event, const nlohmann::ordered_json& payload) override;
  Status emit(std::string_view event, const nlohmann::ordered_json& payload) override;
  Status run_on_main_thread(std::function<void()> task) override;
  [[nodiscard]] bool is_main_thread() const override;
  void request_exit(int code) override;
  void spawn(std::function<void()> task) override;
  void add_menu_handler(std::function<void(const AppHandle&, const MenuEvent&)> handler) override;
  Clipboard& clipboard() override { return clipboard_; }
  GlobalShortcuts& global_shortcuts() override { return shortcuts_; }
  Tray& tray() override { return tray_; }
  Dialogs& dialogs() override { return dialogs_; }
  Autostart& autostart() override { return autostart_; }
  DeepLink& deep_link() override { return deep_link_; }
  Paths& paths() override { return paths_; }
  ShellOpen& shell() override { return shell_; }

  // Scripting.
  std::shared_ptr<MemoryWindow> add_window(WindowConfig config);
  std::shared_ptr<MemoryWindow> add_window(std::string label);  // default settings, shown
  [[nodiscard]] std::shared_ptr<MemoryWindow> window(std::string_view label) const;
  void remove_window(std::string_view label);
  void set_cursor(Result<PhysicalPoint> cursor);
  void set_monitors(std::vector<Monitor> monitors);
  void set_monitor_lookup_fails(bool fails);
  void set_create_window_fails(bool fails);
  void set_emit_fails(bool fails);
  void set_task_mode(TaskMode mode);
  void end_event_loop();  // later hand-overs fail and are dropped

  // Runs queued main-thread tasks (as the event loop would); answers how many ran.
  int drain_main_queue();
  // Waits for every task started on its own thread.
  void join_tasks();
  // Delivers a menu event to every registered handler, in order.
  void dispatch_menu_event(const MenuEvent& event);

  [[nodiscard]] std::vector<EmittedEvent> emitted() const;
  [[nodiscard]] std::vector<WindowConfig> created_windows() const;
  [[nodiscard]] std::optional<int> exit_code() const;
  [[nodiscard]] std::size_t queued_main_tasks() const;

  MemoryClipboard& memory_clipboard() { return clipboard_; }
  MemoryGlobalShortcuts& memory_shortcuts() { return shortcuts_; }
  MemoryTray& memory_tray() { return tray_; }
  MemoryDialogs& memory_dialogs() { return dialogs_; }
  MemoryAutostart& memory_autostart() { return autostart_; }
  MemoryPaths& memory_paths() { return paths_; }
  MemoryShellOpen& memory_shell() { return shell_; }
  MemoryDeepLink& memory_deep_link() { return deep_link_; }

 private:
  AppInfo info_;
  std::thread::id main_thread_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<MemoryWindow>> windows_;
  std::vector<WindowConfig> created_;
  Result<PhysicalPoint> cursor_ = PhysicalPoint{};
  std::vector<Monitor> monitors_;
  bool monitor_lookup_fails_ = false;
  bool create_window_fails_ = false;
  bool emit_fails_ = false;
  bool loop_ended_ = false;
  TaskMode task_mode_ = TaskMode::Inline;
  std::deque<std::function<void()>> main_queue_;
  std::vector<std::thread> task_threads_;
  std::vector<EmittedEvent> emitted_;
  std::vector<std::function<void(const AppHandle&, const MenuEvent&)>> menu_handlers_;
  std::optional<int> exit_code_;

  MemoryClipboard clipboard_;
  MemoryGlobalShortcuts shortcuts_;
  MemoryTray tray_;
  MemoryDialogs dialogs_;
  MemoryAutostart autostart_;
  MemoryPaths paths_;
  MemoryShellOpen shell_;
  MemoryDeepLink deep_link_;
};

}  // namespace quillo::fw::memory
