#include "platform/linux/system_browser.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/wait.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "framework/browser_launch.hpp"
#include "framework/permissions.hpp"

namespace quillo::linux_platform {
namespace {

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::exchange(word, {}));
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// "%s" is the address and "%%" a percent sign, as browsers' $BROWSER entries write them.
std::string with_address(std::string_view word, std::string_view address) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '%' && i + 1 < word.size() && (word[i + 1] == 's' || word[i + 1] == '%')) {
      if (word[i + 1] == 's') {
        out += address;
      } else {
        out += '%';
      }
      ++i;
    } else {
      out += word[i];
    }
  }
  return out;
}

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// One way to open the address: the desktop's default handler for its scheme, or a command.
struct Launcher {
  std::unique_ptr<GAppInfo, GObjectUnref> handler;
  std::vector<std::string> command;
  // xdg-open only passes the address to a browser it starts as a process of its own, so ending
  // it never closes a browser; the others may be the learner's browser itself.
  bool dispatcher = false;
};

// What a watch of one launcher's process holds.
struct Watched {
  std::shared_ptr<LaunchAttempt> attempt;
  std::size_t launcher;
};

void act(const std::shared_ptr<LaunchAttempt>& attempt, const fw::LaunchStep& step);

std::string how_it_ended(gint wait_status) {
  if (WIFEXITED(wait_status)) return "exit status " + std::to_string(WEXITSTATUS(wait_status));
  if (WIFSIGNALED(wait_status)) return "signal " + std::to_string(WTERMSIG(wait_status));
  return "wait status " + std::to_string(wait_status);
}

}  // namespace

struct LaunchAttempt {
  LaunchAttempt(std::string to_open, std::vector<Launcher> ways, std::vector<std::string> names)
      : address(std::move(to_open)), launchers(std::move(ways)), sequence(std::move(names)) {}
  std::string address;
  std::vector<Launcher> launchers;
  fw::BrowserLaunchSequence sequence;
  std::vector<fw::ShellOpen::Done> waiting;  // every open of this address while it is pending
  GPid running = 0;                          // the current launcher's process, while it runs

  // Ends the current launcher's process when it is a dispatcher that still runs.
  void end_dispatcher() const {
    if (running == 0 || !launchers[sequence.current()].dispatcher) return;
    std::fprintf(stderr, "web browser: ending %s, still running\n", launchers[sequence.current()].command.front().c_str());
    kill(running, SIGTERM);
  }
};

namespace {

// Told when the launcher's process ends, however late: the main loop goes on meanwhile.
void watch(const std::shared_ptr<LaunchAttempt>& attempt, std::size_t launcher, GPid pid) {
  attempt->running = pid;
  g_child_watch_add_full(
      G_PRIORITY_DEFAULT, pid,
      [](GPid child, gint status, gpointer data) {
        const auto* held = static_cast<Watched*>(data);
        g_spawn_close_pid(child);
        if (held->attempt->running == child) held->attempt->running = 0;
        const bool success = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        act(held->attempt, held->attempt->sequence.ended(held->launcher, success, how_it_ended(status)));
      },
      new Watched{attempt, launcher}, [](gpointer data) { delete static_cast<Watched*>(data); });
}

// The desktop's handler, launched as GIO would but with its process left to us to watch: a
// browser that refuses to start (Chromium run as root) ends at once with an error, which a
// plain launch takes for success.
void launch_handler(const std::shared_ptr<LaunchAttempt>& attempt, std::size_t launcher) {
  GAppInfo* handler = attempt->launchers[launcher].handler.get();
  GList uris{const_cast<char*>(attempt->address.c_str()), nullptr, nullptr};
  GError* error = nullptr;
  std::vector<GPid> pids;
  bool launched = false;
  if (G_IS_DESKTOP_APP_INFO(handler)) {
    launched = g_desktop_app_info_launch_uris_as_manager(
                   G_DESKTOP_APP_INFO(handler), &uris, nullptr,
                   static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr,
                   [](GDesktopAppInfo* /*info*/, GPid pid, gpointer data) {
                     static_cast<std::vector<GPid>*>(data)->push_back(pid);
                   },
                   &pids, &error) != 0;
  } else {
    launched = g_app_info_launch_uris(handler, &uris, nullptr, &error) != 0;
  }
  if (!launched) {
    const std::string reason = error != nullptr ? error->message : "no reason given";
    g_clear_error(&error);
    act(attempt, attempt->sequence.could_not_start(launcher, reason));
    return;
  }
  if (pids.empty()) {
    // Started over D-Bus: no process of ours to watch.
    act(attempt, attempt->sequence.ended(launcher, true, "started through D-Bus"));
    return;
  }
  watch(attempt, launcher, pids.front());
  // One address starts one process; any other is only reaped.
  for (std::size_t i = 1; i < pids.size(); ++i) {
    g_child_watch_add(
        pids[i], [](GPid child, gint /*status*/, gpointer /*data*/) { g_spawn_close_pid(child); }, nullptr);
  }
}

void spawn_command(const std::shared_ptr<LaunchAttempt>& attempt, std::size_t launcher) {
  const std::vector<std::string>& command = attempt->launchers[launcher].command;
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  GPid pid = 0;
  GError* error = nullptr;
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                              G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDIN_FROM_DEV_NULL);
  if (g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, &pid, &error) == 0) {
    const std::string reason = error != nullptr ? error->message : "no reason given";
    g_clear_error(&error);
    act(attempt, attempt->sequence.could_not_start(launcher, reason));
    return;
  }
  watch(attempt, launcher, pid);
}

void act(const std::shared_ptr<LaunchAttempt>& attempt, const fw::LaunchStep& step) {
  // A launcher's own messages went to the same stderr, before this line.
  if (!step.log.empty()) std::fprintf(stderr, "%s\n", step.log.c_str());
  switch (step.action) {
    case fw::LaunchStep::Action::none:
      break;
    case fw::LaunchStep::Action::start:
      if (attempt->launchers[step.launcher].handler) {
        launch_handler(attempt, step.launcher);
      } else {
        spawn_command(attempt, step.launcher);
      }
      break;
    case fw::LaunchStep::Action::opened:
      for (const fw::ShellOpen::Done& done : std::exchange(attempt->waiting, {})) done({});
      break;
    case fw::LaunchStep::Action::no_browser: {
      const std::string reason = "no web browser could be opened (" + attempt->sequence.failures() + ")";
      for (const fw::ShellOpen::Done& done : std::exchange(attempt->waiting, {})) done(fw::fail(reason));
      break;
    }
  }
}

}  // namespace

std::vector<std::vector<std::string>> launcher_commands(std::string_view address, std::string_view browser_variable) {
  std::vector<std::vector<std::string>> commands{{"xdg-open", std::string(address)}};
  while (!browser_variable.empty()) {
    const auto colon = browser_variable.find(':');
    const std::string_view entry = browser_variable.substr(0, colon);
    browser_variable = colon == std::string_view::npos ? std::string_view() : browser_variable.substr(colon + 1);
    std::vector<std::string> words = split_words(entry);
    if (words.empty()) continue;
    if (entry.find("%s") != std::string_view::npos) {
      for (std::string& word : words) word = with_address(word, address);
    } else {
      words.emplace_back(address);
    }
    commands.push_back(std::move(words));
  }
  return commands;
}

SystemBrowserOpen::~SystemBrowserOpen() {
  // A dispatcher still waiting would outlive the program, its answer heard by nobody.
  for (const std::shared_ptr<LaunchAttempt>& attempt : pending_) {
    if (attempt->sequence.pending()) attempt->end_dispatcher();
  }
}

void SystemBrowserOpen::open(std::string_view address, Done done) {
  if (!fw::is_shell_open_allowed(address)) {
    done(fw::fail("the address is outside the shell's open scope"));
    return;
  }
  std::erase_if(pending_, [](const std::shared_ptr<LaunchAttempt>& attempt) { return !attempt->sequence.pending(); });
  for (const std::shared_ptr<LaunchAttempt>& attempt : pending_) {
    if (attempt->address != address) continue;
    // A second press while a browser may still be opening the page: one launcher is enough.
    std::fprintf(stderr, "web browser: still waiting for the launch of this address; none started again\n");
    attempt->waiting.push_back(std::move(done));
    return;
  }
  std::string to_open(address);
  std::vector<Launcher> launchers;
  std::vector<std::string> names;
  char* scheme = g_uri_parse_scheme(to_open.c_str());
  GAppInfo* handler = scheme != nullptr ? g_app_info_get_default_for_uri_scheme(scheme) : nullptr;
  if (handler != nullptr) {
    const char* id = g_app_info_get_id(handler);
    names.push_back(std::string("the desktop's default browser ") + g_app_info_get_name(handler) +
                    (id != nullptr ? std::string(" (") + id + ")" : std::string()));
    launchers.push_back({std::unique_ptr<GAppInfo, GObjectUnref>(handler), {}});
  } else {
    std::fprintf(stderr, "web browser: the desktop names no default handler for %s addresses\n",
                 scheme != nullptr ? scheme : "such");
  }
  g_free(scheme);
  const char* browser = std::getenv("BROWSER");
  for (std::vector<std::string>& command : launcher_commands(to_open, browser != nullptr ? browser : "")) {
    names.push_back(command.front());
    const bool dispatcher = command.front() == "xdg-open";
    launchers.push_back({nullptr, std::move(command), dispatcher});
  }
  auto attempt = std::make_shared<LaunchAttempt>(std::move(to_open), std::move(launchers), std::move(names));
  attempt->waiting.push_back(std::move(done));
  pending_.push_back(attempt);
  act(attempt, attempt->sequence.begin());
}

void SystemBrowserOpen::page_returned() {
  for (const std::shared_ptr<LaunchAttempt>& attempt : std::exchange(pending_, {})) {
    if (!attempt->sequence.pending()) continue;
    attempt->end_dispatcher();
    act(attempt, attempt->sequence.page_returned());
  }
}

}  // namespace quillo::linux_platform
