/*
 * Keeps scripted state and a record of calls in plain containers, so host logic runs without a
 * desktop. A window request goes through `request` to the runtime's `run_on_main_thread`, which
 * runs it in place or queues it for `drain_main_queue`; its effect then changes what later queries
 * answer. The runtime also ties facilities back to itself: tray menu handlers join its own list,
 * and deep links leave through `emit`. Callbacks of the clipboard, the dialogs and the runtime run
 * after the mutex is released, because they may call back in and `std::mutex` is not recursive.
 */
#include "framework/memory/memory_app.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/deep_link_rule.hpp"

namespace quillo::fw::memory {

// ---- MemoryWindow ----

MemoryWindow::MemoryWindow(WindowConfig window_config, std::function<Status(std::function<void()>)> post)
    : visible(window_config.visible), config(std::move(window_config)), post_(std::move(post)) {}

template <class T>
Result<T> MemoryWindow::query(T value) const {
  if (fail_queries) return fail("window query failed");
  return value;
}

// Does not go through `query`, because `monitor` is itself a `Result`: a test can make this one
// answer fail while the other queries still succeed. `outer_size` works the same way.
Result<std::optional<Monitor>> MemoryWindow::current_monitor() const {
  if (fail_queries) return fail("window query failed");
  return monitor;
}
Result<PhysicalSize> MemoryWindow::outer_size() const {
  if (fail_queries) return fail("window query failed");
  return size;
}
Result<PhysicalPosition> MemoryWindow::outer_position() const { return query(position); }
Result<bool> MemoryWindow::is_visible() const { return query(visible); }
Result<bool> MemoryWindow::is_minimized() const { return query(minimized); }
// Fixed at false, as is fullscreen: `toggle_maximize` and `set_fullscreen` are recorded but change
// no state.
Result<bool> MemoryWindow::is_maximized() const { return query(false); }
Result<bool> MemoryWindow::is_fullscreen() const { return query(false); }
Result<bool> MemoryWindow::is_focused() const { return query(focused_); }

// A scripted failure is recorded at once on the calling thread and skips the effect. Otherwise the
// record is written when the posted task runs, so a request from another thread shows up in
// `requests` only after `drain_main_queue`, and one made after `end_event_loop` is not recorded at
// all.
Status MemoryWindow::request(std::string what, std::function<void()> effect) {
  if (fail_requests) {
    requests.push_back(std::move(what));
    return fail("window request failed");
  }
  // The task moves `what` out when it runs, so it is good for one run only.
  return post_([this, what = std::move(what), effect = std::move(effect)]() mutable {
    requests.push_back(std::move(what));
    if (effect) effect();
  });
}

Status MemoryWindow::set_position(PhysicalPosition p) {
  return request("set_position " + std::to_string(p.x) + " " + std::to_string(p.y), [this, p] { position = p; });
}
Status MemoryWindow::set_inner_size(LogicalSize s) {
  auto number = [](double v) {
    std::string text = std::to_string(v);  // trailing zeros trimmed for readable records
    // `std::to_string` writes six decimals: 680 becomes "680.000000", is cut to "680." and then
    // loses the point, while 0.5 becomes "0.5". The point stops the trimming, so the zeros of 100
    // survive.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  return request("set_inner_size " + number(s.width) + " " + number(s.height), [this, s] { inner_size = s; });
}
Status MemoryWindow::show() {
  return request("show", [this] { visible = true; });
}
Status MemoryWindow::show_for_frame(std::uint64_t frame) {
  return request("show_for_frame " + std::to_string(frame), [this] { visible = true; });
}
Status MemoryWindow::frame_painted(std::uint64_t frame) { return request("frame_painted " + std::to_string(frame)); }
Status MemoryWindow::hide() {
  return request("hide", [this] { visible = false; });
}
Status MemoryWindow::set_focus() {
  return request("set_focus", [this] { focused_ = true; });
}
Status MemoryWindow::unminimize() {
  return request("unminimize", [this] { minimized = false; });
}
Status MemoryWindow::minimize() {
  return request("minimize", [this] { minimized = true; });
}
Status MemoryWindow::close() { return request("close"); }
Status MemoryWindow::set_fullscreen(bool fullscreen) {
  return request(fullscreen ? "set_fullscreen true" : "set_fullscreen false");
}
Status MemoryWindow::start_dragging() { return request("start_dragging"); }
Status MemoryWindow::toggle_maximize() { return request("toggle_maximize"); }
Status MemoryWindow::set_icon(IconImage new_icon) {
  // The refusal answers directly, without the main-thread path, and leaves `icon` as it was.
  if (refuse_icon) {
    requests.emplace_back("set_icon");
    return fail("icon refused");
  }
  return request("set_icon", [this, image = std::move(new_icon)]() mutable { icon = std::move(image); });
}

// ---- MemoryClipboard ----

namespace {

Result<ClipboardText> bounded(const Result<std::string>& content, std::size_t max_bytes) {
  if (!content) return fail(content.error());
  BoundedText text(max_bytes);
  text.append(content.value());
  return std::move(text).take();
}

}  // namespace

// Counts the read even when its answer is held. The bound is stored with the callback, so
// `answer_held` can apply each request's own limit later.
void MemoryClipboard::request_text(std::size_t max_bytes, TextDone done) {
  Result<std::string> content = std::string();
  {
    std::lock_guard lock(mutex_);
    ++reads_;
    if (hold_) {
      held_.emplace_back(max_bytes, std::move(done));
      return;
    }
    content = content_;
  }
  done(bounded(content, max_bytes));
}
// Ignores `hold_`: a synchronous read is answered at once even while requests are being held.
Result<ClipboardText> MemoryClipboard::read_text(std::size_t max_bytes, ClipboardReuse /*reuse*/) {
  std::lock_guard lock(mutex_);
  ++reads_;
  return bounded(content_, max_bytes);
}
// Turning the hold off affects later requests only; those already held still wait for
// `answer_held`.
void MemoryClipboard::hold_answers(bool hold) {
  std::lock_guard lock(mutex_);
  hold_ = hold;
}
int MemoryClipboard::answer_held() {
  std::vector<std::pair<std::size_t, TextDone>> waiting;
  Result<std::string> content = std::string();
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the list before any callback runs. A callback that asks again while the
    // hold is on lands in the fresh list, waits for the next call and is not counted in this one.
    waiting.swap(held_);
    content = content_;
  }
  for (auto& [max_bytes, done] : waiting) done(bounded(content, max_bytes));
  return static_cast<int>(waiting.size());
}
void MemoryClipboard::set(Result<std::string> content) {
  std::lock_guard lock(mutex_);
  content_ = std::move(content);
}
int MemoryClipboard::reads() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

// ---- MemoryGlobalShortcuts ----

Status MemoryGlobalShortcuts::register_shortcut(const Shortcut& shortcut, ShortcutHandler handler) {
  ++register_calls;
  if (std::find(refused.begin(), refused.end(), shortcut) != refused.end()) {
    return fail("the shortcut " + shortcut.key + " is already registered by another program");
  }
  if (is_registered(shortcut)) return fail("the shortcut " + shortcut.key + " is already registered");
  registered_.emplace_back(shortcut, std::move(handler));
  return {};
}
// The iterator stays valid only until `registered_` changes.
MemoryGlobalShortcuts::Entries::const_iterator MemoryGlobalShortcuts::find(const Shortcut& shortcut) const {
  return std::find_if(registered_.begin(), registered_.end(),
                      [&](const auto& entry) { return entry.first == shortcut; });
}
Status MemoryGlobalShortcuts::unregister(const Shortcut& shortcut) {
  const auto it = find(shortcut);
  if (it == registered_.end()) return fail("the shortcut " + shortcut.key + " is not registered");
  registered_.erase(it);
  return {};
}
Status MemoryGlobalShortcuts::unregister_all() {
  // The scripted failure leaves all registrations in place.
  if (fail_unregister_all) return fail("could not remove the registered shortcuts");
  registered_.clear();
  return {};
}
bool MemoryGlobalShortcuts::is_registered(const Shortcut& shortcut) const {
  return find(shortcut) != registered_.end();
}
std::optional<char> MemoryGlobalShortcuts::latin_letter_at(std::string_view place) const {
  // With the same place listed twice, the first entry wins.
  for (const auto& [known, letter] : latin_letters) {
    if (known == place) return letter;
  }
  return std::nullopt;
}
bool MemoryGlobalShortcuts::trigger(const Shortcut& shortcut, ShortcutState state) {
  const auto it = find(shortcut);
  if (it == registered_.end()) return false;
  // Erasing or growing `registered_` during the call would invalidate `it`, and with it the
  // function being run.
  const ShortcutHandler handler = it->second;  // the handler may re-register shortcuts
  handler(app_(), shortcut, state);
  return true;
}
std::vector<Shortcut> MemoryGlobalShortcuts::registered() const {
  std::vector<Shortcut> all;
  for (const auto& entry : registered_) all.push_back(entry.first);
  return all;
}

// ---- Tray ----

MemoryTrayIcon::MemoryTrayIcon(TrayIconSpec spec) : icon(spec.icon), spec_(std::move(spec)) {
  if (spec_.menu) menus.push_back(*spec_.menu);
}
Status MemoryTrayIcon::set_menu(Menu menu) {
  if (fail_set_menu) return fail("could not set the tray menu");
  menus.push_back(std::move(menu));
  return {};
}
Status MemoryTrayIcon::set_icon(IconImage new_icon) {
  icon = std::move(new_icon);
  return {};
}

Result<std::shared_ptr<TrayIcon>> MemoryTray::create_icon(TrayIconSpec spec) {
  if (fail_create) return fail("could not create the tray icon");
  // Has to come before the move of `spec` below. It passes the handler to the runtime, so
  // `dispatch_menu_event` reaches it; a failed creation above registers nothing.
  if (spec.menu_handler && on_menu_handler) on_menu_handler(spec.menu_handler);
  auto icon = std::make_shared<MemoryTrayIcon>(std::move(spec));
  icons_.push_back(icon);
  return std::shared_ptr<TrayIcon>(icon);
}
std::shared_ptr<TrayIcon> MemoryTray::get_by_id(std::string_view id) const { return icon(id); }
// Ids are not checked for duplicates on creation; the icon created first is the one found.
std::shared_ptr<MemoryTrayIcon> MemoryTray::icon(std::string_view id) const {
  for (const auto& icon : icons_) {
    if (icon->id() == id) return icon;
  }
  return nullptr;
}

// ---- Dialogs, autostart, paths, shell, deep link ----

void MemoryDialogs::save_file(SaveDialogOptions options,
                              std::function<void(Result<std::optional<std::filesystem::path>>)> done) {
  Result<std::optional<std::filesystem::path>> answer = std::optional<std::filesystem::path>{};
  {
    std::lock_guard lock(mutex_);
    save_requests.push_back(std::move(options));
    // The request is already recorded here, but `done` is destroyed without being called.
    if (drop_save_requests) return;
    answer = save_answer;
  }
  done(std::move(answer));
}
void MemoryDialogs::message(MessageDialogOptions options, std::function<void(MessageAnswer)> done) {
  MessageAnswer answer = MessageAnswer::Closed;
  {
    std::lock_guard lock(mutex_);
    message_requests.push_back(std::move(options));
    answer = message_answer;
  }
  done(answer);
}

Status MemoryAutostart::enable() {
  if (fail_with) return fail(*fail_with);
  enabled = true;
  // Counts successful calls, not transitions: enabling twice adds 2. A scripted error changes
  // neither field.
  ++changes;
  return {};
}
Status MemoryAutostart::disable() {
  if (fail_with) return fail(*fail_with);
  enabled = false;
  ++changes;
  return {};
}
Result<bool> MemoryAutostart::is_enabled() {
  if (fail_with) return fail(*fail_with);
  return enabled;
}

Result<std::filesystem::path> MemoryPaths::app_config_dir() const {
  if (!config_dir) return fail("no configuration folder");
  return *config_dir;
}

void MemoryShellOpen::open(std::string_view address, Done done) {
  opened.emplace_back(address);
  done({});
}

bool MemoryDeepLink::handle_args(const std::vector<std::string>& args) {
  auto url = deep_link_from_args(args, schemes_);
  if (!url) return false;
  // Stored before the announcement, so a listener that asks `current()` sees the new address.
  // Arguments without a link leave the previous one untouched.
  current_url = *url;
  if (announce_) announce_(*url);
  return true;
}
Status MemoryDeepLink::register_all() {
  // Counts failed attempts as well.
  ++registrations;
  if (fail_register_with) return fail(*fail_register_with);
  return {};
}

// ---- MemoryRuntime ----

AppInfo MemoryRuntime::default_info() {
  AppInfo info;
  info.product_name = "Quillo";
  info.version = "0.0.0-test";
  info.identifier = "org.quillo.test";
  info.url_schemes = {"quillo"};
  // 32 by 32 at four bytes each makes 4096 bytes, matching the stated width and height.
  info.default_window_icon = IconImage{32, 32, std::vector<std::uint8_t>(std::size_t{32} * 32 * 4, 0xFF)};
  return info;
}

// The runtime must be owned by a `shared_ptr`, because `handle()` calls `shared_from_this()`,
// which throws on an object without such an owner.
std::shared_ptr<MemoryRuntime> MemoryRuntime::create(AppInfo info) {
  return std::make_shared<MemoryRuntime>(std::move(info));
}

// The lambdas only capture `this`; `handle()` cannot work until construction is over and a
// `shared_ptr` owns the object. `deep_link_` reads `info_`, which is declared first and therefore
// ready.
MemoryRuntime::MemoryRuntime(AppInfo info)
    : info_(std::move(info)),
      main_thread_(std::this_thread::get_id()),
      shortcuts_([this] { return handle(); }),
      deep_link_(info_.url_schemes,
                 [this](const std::string& url) { (void)emit("deep-link://new-url", nlohmann::json::array({url})); }) {
  tray_.on_menu_handler = [this](MenuHandler handler) { add_menu_handler(std::move(handler)); };
}

// Destroying a `std::thread` that is still joinable ends the program, so the tasks are joined
// first.
MemoryRuntime::~MemoryRuntime() { join_tasks(); }

WindowPtr MemoryRuntime::get_window(std::string_view label) const { return window(label); }

std::shared_ptr<MemoryWindow> MemoryRuntime::window(std::string_view label) const {
  std::lock_guard lock(mutex_);
  for (const auto& w : windows_) {
    if (w->label() == label) return w;
  }
  return nullptr;
}

// Answers a snapshot, so callers can iterate while windows are added or removed.
std::vector<WindowPtr> MemoryRuntime::windows() const {
  std::lock_guard lock(mutex_);
  return {windows_.begin(), windows_.end()};
}

std::shared_ptr<MemoryWindow> MemoryRuntime::add_window(WindowConfig config) {
  // The window reaches the runtime through a raw `this`, so its requests need the runtime to be
  // alive. Labels are not compared here; `create_window` does that.
  auto window = std::make_shared<MemoryWindow>(
      std::move(config), [this](std::function<void()> task) { return run_on_main_thread(std::move(task)); });
  std::lock_guard lock(mutex_);
  windows_.push_back(window);
  return window;
}

std::shared_ptr<MemoryWindow> MemoryRuntime::add_window(std::string label) {
  WindowConfig config;
  config.label = std::move(label);
  return add_window(std::move(config));
}

// Only drops the runtime's reference: a caller still holding the pointer keeps a usable window.
void MemoryRuntime::remove_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  std::erase_if(windows_, [&](const auto& w) { return w->label() == label; });
}

Result<WindowPtr> MemoryRuntime::create_window(const WindowConfig& config) {
  {
    std::lock_guard lock(mutex_);
    // Recorded before any check, so failed attempts appear in `created_windows()` too. The lock
    // ends with this block because `window` and `add_window` take it again.
    created_.push_back(config);
    if (create_window_fails_) return fail("could not create the window " + config.label);
  }
  if (!is_main_thread()) return fail("windows are created on the main thread");
  if (window(config.label)) return fail("a window labelled " + config.label + " exists already");
  return WindowPtr(add_window(config));
}

Result<PhysicalPoint> MemoryRuntime::cursor_position() const {
  std::lock_guard lock(mutex_);
  return cursor_;
}

Result<std::optional<Monitor>> MemoryRuntime::monitor_from_point(double x, double y) const {
  std::lock_guard lock(mutex_);
  if (monitor_lookup_fails_) return fail("monitor lookup failed");
  for (const auto& m : monitors_) {
    const double left = m.position.x;
    const double top = m.position.y;
    // Right and bottom edges are exclusive: with monitors at 0 and 1920, each 1920 wide, x = 1920
    // belongs to the second alone. A point outside them all is a success holding nothing, not an
    // error.
    if (x >= left && x < left + m.size.width && y >= top && y < top + m.size.height) {
      return std::optional<Monitor>(m);
    }
  }
  return std::optional<Monitor>{};
}

// The label is not matched against existing windows, so events to unknown targets are recorded as
// well.
Status MemoryRuntime::emit_to(std::string_view label, std::string_view event, const nlohmann::ordered_json& payload) {
  std::lock_guard lock(mutex_);
  if (emit_fails_) return fail("emit failed");
  emitted_.push_back({std::string(label), std::string(event), payload});
  return {};
}

Status MemoryRuntime::emit(std::string_view event, const nlohmann::ordered_json& payload) {
  return emit_to("*", event, payload);
}

Status MemoryRuntime::run_on_main_thread(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    // Checked before the thread, so after the loop ends even the main thread is refused.
    if (loop_ended_) return fail("the event loop has ended");
    if (std::this_thread::get_id() != main_thread_) {
      main_queue_.push_back(std::move(task));
      return {};
    }
  }
  // Runs ahead of anything still queued, and outside the lock because the task may use the
  // runtime.
  task();
  return {};
}

bool MemoryRuntime::is_main_thread() const { return std::this_thread::get_id() == main_thread_; }

void MemoryRuntime::request_exit(int code) {
  std::lock_guard lock(mutex_);
  // The first request wins: 3 followed by 0 leaves 3.
  if (!exit_code_) exit_code_ = code;
}

void MemoryRuntime::spawn(std::function<void()> task) {
  TaskMode mode{};
  {
    std::lock_guard lock(mutex_);
    mode = task_mode_;
  }
  // Inline tasks finish before `spawn` returns, which keeps tests deterministic.
  if (mode == TaskMode::Inline) {
    task();
    return;
  }
  std::thread thread(std::move(task));
  std::lock_guard lock(mutex_);
  task_threads_.push_back(std::move(thread));
}

void MemoryRuntime::add_menu_handler(std::function<void(const AppHandle&, const MenuEvent&)> handler) {
  std::lock_guard lock(mutex_);
  menu_handlers_.push_back(std::move(handler));
}

void MemoryRuntime::dispatch_menu_event(const MenuEvent& event) {
  std::vector<std::function<void(const AppHandle&, const MenuEvent&)>> handlers;
  {
    std::lock_guard lock(mutex_);
    // Works on a copy, so a handler added during dispatch first hears the next event.
    handlers = menu_handlers_;
  }
  const AppHandle app = handle();
  for (const auto& handler : handlers) handler(app, event);
}

void MemoryRuntime::set_cursor(Result<PhysicalPoint> cursor) {
  std::lock_guard lock(mutex_);
  cursor_ = std::move(cursor);
}
void MemoryRuntime::set_monitors(std::vector<Monitor> monitors) {
  std::lock_guard lock(mutex_);
  monitors_ = std::move(monitors);
}
void MemoryRuntime::set_monitor_lookup_fails(bool fails) {
  std::lock_guard lock(mutex_);
  monitor_lookup_fails_ = fails;
}
void MemoryRuntime::set_create_window_fails(bool fails) {
  std::lock_guard lock(mutex_);
  create_window_fails_ = fails;
}
void MemoryRuntime::set_emit_fails(bool fails) {
  std::lock_guard lock(mutex_);
  emit_fails_ = fails;
}
void MemoryRuntime::set_task_mode(TaskMode mode) {
  std::lock_guard lock(mutex_);
  task_mode_ = mode;
}
void MemoryRuntime::end_event_loop() {
  std::lock_guard lock(mutex_);
  loop_ended_ = true;
  // Tasks already queued are discarded without running.
  main_queue_.clear();
}

// Runs tasks on the calling thread, so it belongs on the main one; elsewhere `create_window`
// inside a task would fail. Each task is taken separately with the lock released, so tasks queued
// meanwhile run and count in the same call.
int MemoryRuntime::drain_main_queue() {
  int ran = 0;
  while (true) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (main_queue_.empty()) return ran;
      task = std::move(main_queue_.front());
      main_queue_.pop_front();
    }
    task();
    ++ran;
  }
}

void MemoryRuntime::join_tasks() {
  while (true) {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      // Swapped out so that tasks can take the mutex while they are joined. A task may spawn
      // another, which is listed before its parent ends, so the loop repeats until a round finds
      // none.
      threads.swap(task_threads_);
    }
    if (threads.empty()) return;
    for (auto& thread : threads) thread.join();
  }
}

std::vector<EmittedEvent> MemoryRuntime::emitted() const {
  std::lock_guard lock(mutex_);
  return emitted_;
}
std::vector<WindowConfig> MemoryRuntime::created_windows() const {
  std::lock_guard lock(mutex_);
  return created_;
}
std::optional<int> MemoryRuntime::exit_code() const {
  std::lock_guard lock(mutex_);
  return exit_code_;
}
std::size_t MemoryRuntime::queued_main_tasks() const {
  std::lock_guard lock(mutex_);
  return main_queue_.size();
}

}  // namespace quillo::fw::memory
