#include "linux_runtime.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <chrono>
#include <thread>

#include "autostart_xdg.hpp"
#include "downloads.hpp"
#include "framework/deep_link_facility.hpp"
#include "framework/framework_commands.hpp"
#include "gtk_facilities.hpp"
#include "launcher_link.hpp"
#include "network_process_end.hpp"
#include "page_storage_sent.hpp"
#include "shortcuts_x11.hpp"
#include "single_instance.hpp"
#include "system_browser.hpp"
#include "tray_appindicator.hpp"
#include "url_scheme_xdg.hpp"
#include "web_context.hpp"
#include "web_window.hpp"
#include "xdg_environment.hpp"

namespace quillo::linux_platform {
namespace {

// How long the pages may take to answer a ping before the host stands in for them. A page that
// answers later takes its place again.
constexpr guint kPageAnswerLimitMs = 2000;
// How long pages the learner chose to wait for may stay silent before the notice comes back.
constexpr guint kAwaitedAnswerLimitMs = 10000;
// How often the pages of a shown window are asked whether they answer.
constexpr guint kWatchPeriodMs = 1000;

// How long a stop waits for the pages' storage writes to reach the web engine's network process,
// and then for that process to commit them: each takes well under a second on a quiet machine; a
// stuck engine must not keep the program from ending.
constexpr std::chrono::milliseconds kStorageWriteLimit{5000};

std::string program_path() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

// This start's arguments, program path first, as the system passed them.
std::vector<std::string> start_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < raw.size()) {
    const std::size_t end = raw.find('\0', start);
    args.push_back(raw.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return args;
}

std::string working_directory() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string() : path.string();
}

class LinuxApp final : public fw::App {
 public:
  LinuxApp(std::shared_ptr<LinuxRuntime> runtime, std::unique_ptr<SingleInstance> instance)
      : runtime_(std::move(runtime)), instance_(std::move(instance)) {}
  [[nodiscard]] fw::AppHandle handle() const override { return runtime_->handle(); }
  int run() override {
    std::weak_ptr<LinuxRuntime> weak = runtime_;
    if (instance_)
      instance_->serve([weak](HandOver hand_over) {
        if (auto runtime = weak.lock())
          runtime->second_instance(std::move(hand_over.args), std::move(hand_over.working_dir));
      });
    return runtime_->run_loop();
  }

 private:
  std::shared_ptr<LinuxRuntime> runtime_;
  std::unique_ptr<SingleInstance> instance_;
};

// In the automation test mode, QUILLO_CLIPBOARD_READ_LIMIT_MS lengthens how long a clipboard read
// waits for the owner's answer, so that a test's owner can hold its answer until the test has sent
// every trigger, whatever the machine's speed. Anything but a whole number of 1 to 600000 ms is
// ignored.
std::optional<std::chrono::milliseconds> test_clipboard_read_limit() {
  const char* value = automation_test_mode() ? std::getenv("QUILLO_CLIPBOARD_READ_LIMIT_MS") : nullptr;
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  unsigned milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  if (error != std::errc() || end != text.data() + text.size() || milliseconds == 0 || milliseconds > 600000) {
    return std::nullopt;
  }
  return std::chrono::milliseconds(milliseconds);
}

}  // namespace

LinuxRuntime::LinuxRuntime(fw::AppSpec spec, fw::AppContext context)
    : spec_(std::move(spec)),
      context_(std::move(context)),
      info_{context_.product_name, context_.version, context_.identifier, context_.url_schemes,
            context_.default_window_icon},
      tasks_(std::max(2U, std::thread::hardware_concurrency())) {
  for (auto& init : spec_.state_initialisers) init(states());
  std::lock_guard lock(menu_mutex_);
  menu_handlers_ = spec_.menu_handlers;
}

LinuxRuntime::~LinuxRuntime() {
  for (guint source : {ping_timer_, watch_timer_}) {
    if (source != 0) g_source_remove(source);
  }
  queue_.close();
  std::lock_guard lock(windows_mutex_);
  windows_.clear();
}

fw::Status LinuxRuntime::init(const std::vector<std::string>& start_args) {
  const std::string config_dir = g_get_user_config_dir();
  const std::string data_dir = g_get_user_data_dir();
  const std::string program = program_path();
  web_ = std::make_unique<WebContextHost>(*this);
  bridge_ = std::make_unique<fw::Bridge>(context_.permissions, spec_.invoke_handler, events_);
  // Every facility exists, so a handle never lacks one; the registrations decide the order in
  // which they come up.
  const auto read_limit = test_clipboard_read_limit();
  clipboard_ = read_limit ? std::make_unique<ClipboardGtk>(queue_, *read_limit) : std::make_unique<ClipboardGtk>(queue_);
  dialogs_ = std::make_unique<DialogsGtk>(queue_, [this](std::string_view label) -> GtkWindow* {
    auto window = std::dynamic_pointer_cast<WebWindow>(get_window(label));
    return window ? window->gtk_window() : nullptr;
  });
  install_download_handler(web_->context(), *dialogs_,
                           [this](WebKitWebView* view) { return std::string(web_->label_of(view)); });
  shell_ = std::make_unique<SystemBrowserOpen>();
  paths_ = std::make_unique<XdgPaths>(context_.identifier);
  const auto launcher_link = launcher_link_for(std::filesystem::path(data_dir), context_.identifier);
  autostart_ = std::make_unique<XdgAutostart>(std::filesystem::path(config_dir) / "autostart", context_.product_name,
                                              program, launcher_link);
  url_schemes_ = std::make_unique<XdgUrlSchemeRegistrar>(std::filesystem::path(data_dir) / "applications",
                                                         std::filesystem::path(config_dir) / "mimeapps.list",
                                                         context_.product_name, launcher_link);
  deep_link_ = std::make_unique<fw::DeepLinkFacility>(
      context_.url_schemes, context_.identifier, program, *url_schemes_,
      [this](std::string_view event, const nlohmann::ordered_json& payload) {
        // An address of ours came back from a browser: the sign-in page it was asked to show did open.
        (void)queue_.post([this] { shell_->page_returned(); });
        return emit(event, payload);
      });
  shortcuts_ = std::make_unique<X11GlobalShortcuts>(
      [this](const fw::ShortcutHandler& handler, const fw::Shortcut& shortcut, fw::ShortcutState state) {
        if (handler) handler(handle(), shortcut, state);
      });
  tray_ = std::make_unique<AppIndicatorTray>(
      context_.identifier, [this](const std::string& id) { dispatch_menu_event(id); },
      [this](fw::MenuHandler handler) { add_menu_handler(std::move(handler)); });

  for (const fw::Registration& registration : spec_.order) {
    if (registration.kind == fw::RegistrationKind::DeepLink) deep_link_->handle_args(start_args);
  }
  return {};
}

int LinuxRuntime::run_loop() {
  loop_running_ = true;
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer self) -> gboolean {
        static_cast<LinuxRuntime*>(self)->create_configured_windows_and_setup();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
  // A stop asked by the system (the session's end, a service manager) ends as the tray's Quit does.
  std::vector<guint> stop_signals;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    stop_signals.push_back(g_unix_signal_add(
        signal,
        [](gpointer self) -> gboolean {
          static_cast<LinuxRuntime*>(self)->request_exit(0);
          return G_SOURCE_CONTINUE;
        },
        this));
  }
  if (!exit_requested_) gtk_main();
  loop_running_ = false;
  queue_.close();
  // The loop has ended: windows go first, the facilities release what they hold with the runtime.
  std::map<std::string, std::shared_ptr<WebWindow>, std::less<>> windows;
  {
    std::lock_guard lock(windows_mutex_);
    windows.swap(windows_);
  }
  // What the pages stored just before the stop must leave their web process before it ends.
  std::vector<WebKitWebView*> views;
  for (const auto& [label, window] : windows) {
    if (window->alive()) views.push_back(window->view());
  }
  if (!wait_for_storage_writes_sent(views, kStorageWriteLimit)) {
    std::fprintf(stderr, "the pages did not answer within %lld ms: what they stored last may be lost\n",
                 static_cast<long long>(kStorageWriteLimit.count()));
  }
  windows.clear();
  // The pages' storage reaches the disk once the network process sees the web context go.
  const std::vector<pid_t> network = network_processes();
  web_.reset();
  if (!wait_for_end(network, kStorageWriteLimit)) {
    std::fprintf(stderr, "the web engine's network process did not end within %lld ms: the pages' latest storage may be lost\n",
                 static_cast<long long>(kStorageWriteLimit.count()));
  }
  for (const guint source : stop_signals) g_source_remove(source);
  (void)shortcuts_->unregister_all();
  // "Quit" from the tray menu ends the loop before the bus's worker thread has sent the click's
  // reply; the tray host would see the program vanish without an answer.
  if (tray_) tray_->flush();
  return exit_code_;
}

void LinuxRuntime::create_configured_windows_and_setup() {
  for (const fw::WindowConfig& config : context_.windows) {
    if (!config.create_at_start) continue;
    fw::Result<fw::WindowPtr> created = create_window(config);
    if (!created.ok()) {
      std::fprintf(stderr, "Failed to setup app: %s\n", created.error().c_str());
      std::fflush(stderr);
      std::_Exit(101);
    }
  }
  if (spec_.setup) {
    fw::Status status = spec_.setup(handle());
    if (!status.ok()) {
      std::fprintf(stderr, "Failed to setup app: error encountered during setup hook: %s\n", status.error().c_str());
      std::fflush(stderr);
      std::_Exit(101);
    }
  }
}

fw::WindowPtr LinuxRuntime::get_window(std::string_view label) const {
  std::lock_guard lock(windows_mutex_);
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<fw::WindowPtr> LinuxRuntime::windows() const {
  std::lock_guard lock(windows_mutex_);
  std::vector<fw::WindowPtr> out;
  for (const auto& [label, window] : windows_) out.push_back(window);
  return out;
}

fw::Result<fw::WindowPtr> LinuxRuntime::create_window(const fw::WindowConfig& config) {
  if (!queue_.is_main_thread()) return fw::fail("windows are created on the main thread");
  if (config.label.empty()) return fw::fail("a window needs a label");
  if (get_window(config.label)) return fw::fail("a window labelled " + config.label + " exists already");
  // Every further view shares the first one's web process (and its memory).
  WebKitWebView* related = nullptr;
  {
    std::lock_guard lock(windows_mutex_);
    if (!windows_.empty()) related = windows_.begin()->second->view();
  }
  WebKitWebView* view = web_->create_view(config.label, related, config.webview_transparent || config.transparent);
  auto window = std::make_shared<WebWindow>(*this, config, view, context_.default_window_icon);
  {
    std::lock_guard lock(windows_mutex_);
    windows_.emplace(config.label, window);
  }
  window->attach();
  return fw::WindowPtr(window);
}

void LinuxRuntime::check_pages(WebKitWebView* view) { ask_pages(view, kPageAnswerLimitMs); }

void LinuxRuntime::ask_pages(WebKitWebView* view, guint limit_ms) {
  const std::optional<std::uint64_t> ping = silence_.ask();
  if (!ping) return;
  // A script that does nothing: its answer tells that the web process runs. The token outlives
  // the runtime's end: a late answer then touches nothing.
  auto* token = new std::pair<std::weak_ptr<LinuxRuntime>, std::uint64_t>(weak_from_this(), *ping);
  webkit_web_view_evaluate_javascript(view, "0", -1, nullptr, nullptr, nullptr, &LinuxRuntime::on_ping_answer, token);
  if (ping_timer_ != 0) g_source_remove(ping_timer_);
  timed_ping_ = *ping;
  ping_timer_ = g_timeout_add(limit_ms, &LinuxRuntime::on_ping_limit, this);
}

void LinuxRuntime::watch_shown_pages() {
  if (watch_timer_ == 0) watch_timer_ = g_timeout_add(kWatchPeriodMs, &LinuxRuntime::on_watch_tick, this);
}

gboolean LinuxRuntime::on_watch_tick(gpointer self) {
  auto* runtime = static_cast<LinuxRuntime*>(self);
  for (const auto& window : runtime->window_list()) {
    if (window->shows_its_page()) {
      runtime->check_pages(window->view());
      return G_SOURCE_CONTINUE;
    }
  }
  // Nothing shown: the pages rest, and a window shown again starts the watch anew.
  runtime->watch_timer_ = 0;
  return G_SOURCE_REMOVE;
}

void LinuxRuntime::on_ping_answer(GObject* view, GAsyncResult* result, gpointer token) {
  const std::unique_ptr<std::pair<std::weak_ptr<LinuxRuntime>, std::uint64_t>> ping(
      static_cast<std::pair<std::weak_ptr<LinuxRuntime>, std::uint64_t>*>(token));
  GError* error = nullptr;
  // A script error is an answer too: the page's process is running.
  if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error)) {
    g_object_unref(value);
  }
  if (error != nullptr) g_error_free(error);
  if (auto runtime = ping->first.lock()) runtime->ping_answered(ping->second);
}

void LinuxRuntime::ping_answered(std::uint64_t ping) {
  if (ping == timed_ping_ && ping_timer_ != 0) {
    g_source_remove(ping_timer_);
    ping_timer_ = 0;
  }
  if (silence_.answered(ping)) update_covers();
}

gboolean LinuxRuntime::on_ping_limit(gpointer self) {
  auto* runtime = static_cast<LinuxRuntime*>(self);
  runtime->ping_timer_ = 0;
  if (runtime->silence_.limit_passed(runtime->timed_ping_)) runtime->update_covers();
  return G_SOURCE_REMOVE;
}

void LinuxRuntime::web_process_responsive(bool answering) {
  if (silence_.responsive(answering)) update_covers();
}

void LinuxRuntime::web_process_ended() {
  if (ping_timer_ != 0) {
    g_source_remove(ping_timer_);
    ping_timer_ = 0;
  }
  if (silence_.process_ended()) update_covers();
}

void LinuxRuntime::wait_for_pages() {
  if (!silence_.wait()) return;
  update_covers();
  if (ping_timer_ != 0) {
    g_source_remove(ping_timer_);
    ping_timer_ = 0;
  }
  for (const auto& window : window_list()) {
    if (window->shows_its_page()) {
      ask_pages(window->view(), kAwaitedAnswerLimitMs);
      return;
    }
  }
}

std::vector<std::shared_ptr<WebWindow>> LinuxRuntime::window_list() const {
  std::lock_guard lock(windows_mutex_);
  std::vector<std::shared_ptr<WebWindow>> windows;
  for (const auto& [label, window] : windows_) windows.push_back(window);
  return windows;
}

void LinuxRuntime::update_covers() {
  for (const auto& window : window_list()) window->update_cover();
}

bool LinuxRuntime::guarding_window_waits() const {
  std::lock_guard lock(windows_mutex_);
  return std::any_of(windows_.begin(), windows_.end(), [](const auto& entry) {
    return entry.second->guards_silent_page() && entry.second->waits_for_its_page();
  });
}

void LinuxRuntime::hide_guarding_windows() {
  for (const auto& window : window_list()) {
    if (window->guards_silent_page()) (void)window->hide();
  }
}

fw::Result<fw::PhysicalPoint> LinuxRuntime::cursor_position() const {
  return const_cast<MainThreadQueue&>(queue_).call<fw::PhysicalPoint>([]() -> fw::Result<fw::PhysicalPoint> {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return fw::fail("no display");
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    if (pointer == nullptr) return fw::fail("no pointer");
    int x = 0;
    int y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y);
    const int scale = monitor != nullptr ? gdk_monitor_get_scale_factor(monitor) : 1;
    return fw::PhysicalPoint{static_cast<double>(x * scale), static_cast<double>(y * scale)};
  });
}

fw::Result<std::optional<fw::Monitor>> LinuxRuntime::monitor_from_point(double x, double y) const {
  return const_cast<MainThreadQueue&>(queue_).call<std::optional<fw::Monitor>>(
      [x, y]() -> fw::Result<std::optional<fw::Monitor>> {
        GdkDisplay* display = gdk_display_get_default();
        if (display == nullptr) return fw::fail("no display");
        for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
          GdkMonitor* monitor = gdk_display_get_monitor(display, i);
          GdkRectangle g;
          gdk_monitor_get_geometry(monitor, &g);
          const int s = gdk_monitor_get_scale_factor(monitor);
          if (x >= g.x * s && x < (g.x + g.width) * s && y >= g.y * s && y < (g.y + g.height) * s) {
            const char* model = gdk_monitor_get_model(monitor);
            return std::optional<fw::Monitor>(
                fw::Monitor{model != nullptr ? model : "",
                            {g.x * s, g.y * s},
                            {static_cast<std::uint32_t>(g.width * s), static_cast<std::uint32_t>(g.height * s)},
                            static_cast<double>(s)});
          }
        }
        return std::optional<fw::Monitor>();
      });
}

fw::Status LinuxRuntime::deliver_event(const std::shared_ptr<WebWindow>& window, std::string_view event,
                                       const nlohmann::ordered_json& payload) {
  const std::vector<std::int64_t> ids = events_.listeners(window->label(), event);
  if (ids.empty()) return {};
  const std::string script = fw::event_dispatch_script(event, payload, ids);
  std::weak_ptr<WebWindow> weak = window;
  return queue_.post([weak, script] {
    auto target = weak.lock();
    if (!target || !target->alive()) return;
    const gchar* uri = webkit_web_view_get_uri(target->view());
    if (uri == nullptr || !is_app_uri(uri)) return;  // events are for the app's own pages only
    webkit_web_view_evaluate_javascript(target->view(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  });
}

fw::Status LinuxRuntime::emit_to(std::string_view label, std::string_view event, const nlohmann::ordered_json& payload) {
  std::shared_ptr<WebWindow> window;
  {
    std::lock_guard lock(windows_mutex_);
    auto it = windows_.find(label);
    if (it == windows_.end()) return {};  // no target: nothing to deliver
    window = it->second;
  }
  return deliver_event(window, event, payload);
}

fw::Status LinuxRuntime::emit(std::string_view event, const nlohmann::ordered_json& payload) {
  fw::Status result;
  std::vector<std::shared_ptr<WebWindow>> targets;
  {
    std::lock_guard lock(windows_mutex_);
    for (const auto& [label, window] : windows_) targets.push_back(window);
  }
  for (const auto& window : targets) {
    fw::Status status = deliver_event(window, event, payload);
    if (!status.ok()) result = status;
  }
  return result;
}

void LinuxRuntime::request_exit(int code) {
  exit_code_ = code;
  exit_requested_ = true;
  (void)queue_.post([] {
    if (gtk_main_level() > 0) gtk_main_quit();
  });
}

void LinuxRuntime::add_menu_handler(fw::MenuHandler handler) {
  std::lock_guard lock(menu_mutex_);
  menu_handlers_.push_back(std::move(handler));
}

void LinuxRuntime::dispatch_menu_event(const std::string& id) {
  std::vector<fw::MenuHandler> handlers;
  {
    std::lock_guard lock(menu_mutex_);
    handlers = menu_handlers_;
  }
  const fw::AppHandle app = handle();
  for (const fw::MenuHandler& handler : handlers) handler(app, fw::MenuEvent{id});
}

void LinuxRuntime::on_window_event(const std::shared_ptr<WebWindow>& window, fw::WindowEvent::Kind kind) {
  if (kind == fw::WindowEvent::Kind::Destroyed) {
    events_.forget_window(window->label());
    std::lock_guard lock(windows_mutex_);
    auto it = windows_.find(window->label());
    if (it != windows_.end() && it->second == window) windows_.erase(it);
  }
  if (spec_.on_window_event) spec_.on_window_event(handle(), window, fw::WindowEvent{kind});
}

void LinuxRuntime::on_page_loaded(const std::string& label) {
  events_.forget_window(label);
  std::shared_ptr<WebWindow> window;
  {
    std::lock_guard lock(windows_mutex_);
    auto it = windows_.find(label);
    if (it != windows_.end()) window = it->second;
  }
  if (window) on_window_event(window, fw::WindowEvent::Kind::PageLoading);
}

void LinuxRuntime::on_bridge_message(const std::string& label, bool is_local, fw::BridgeMessage message,
                                     fw::ReplyChannel reply) {
  bridge_->dispatch(handle(), fw::BridgeCall{std::move(message), label, is_local, std::move(reply)});
}

void LinuxRuntime::second_instance(std::vector<std::string> args, std::string working_dir) {
  if (spec_.on_second_instance) spec_.on_second_instance(handle(), std::move(args), std::move(working_dir));
}

}  // namespace quillo::linux_platform

namespace quillo::fw {

Result<BuildOutcome> build_platform_app(AppSpec spec, AppContext context) {
  using namespace quillo::linux_platform;
  drop_relative_xdg_dirs();
  const std::vector<std::string> args = start_arguments();

  // The single-instance rule comes first: a later start needs no display and shows nothing.
  std::unique_ptr<SingleInstance> instance;
  for (const Registration& registration : spec.order) {
    if (registration.kind != RegistrationKind::SingleInstance) continue;
    Result<std::unique_ptr<SingleInstance>> acquired =
        SingleInstance::acquire(context.identifier, HandOver{working_directory(), args});
    if (!acquired.ok()) return fail(acquired.error());
    if (!acquired.value()) return BuildOutcome{};
    instance = std::move(acquired).value();
  }

  // GDK's X11 backend: global shortcuts and window placement need X11 (XWayland on Wayland).
  gdk_set_allowed_backends("x11");
  // A burst of starts can find the X server briefly refusing connections: try a few times.
  bool display_open = false;
  for (int attempt = 0; attempt < 5 && !display_open; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    display_open = gtk_init_check(nullptr, nullptr) != 0;
  }
  if (!display_open) return fail("could not open an X11 display");

  auto runtime = std::make_shared<LinuxRuntime>(std::move(spec), std::move(context));
  Status status = runtime->init(args);
  if (!status.ok()) return fail(status.error());
  return BuildOutcome{std::make_unique<LinuxApp>(std::move(runtime), std::move(instance))};
}

}  // namespace quillo::fw
