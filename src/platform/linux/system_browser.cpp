#include "platform/linux/system_browser.hpp"

#include <gio/gio.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "framework/permissions.hpp"

namespace quillo::linux_platform {
namespace {

// A launcher that is still running this long after its start is showing the page: xdg-open and
// many browsers stay in the foreground while the browser runs, and one that finds nothing to
// open gives up at once. Waiting for the exit instead would never answer while such a browser
// stays open. A browser that dies later than this is taken as opened; the sign-in screen then
// waits for a return that does not come, and the learner can start the sign-in again.
constexpr guint kStillRunningMeansOpenedMs = 5000;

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

struct Attempt {
  std::string address;
  std::vector<std::vector<std::string>> commands;  // still to try, in order
  std::size_t next = 0;
  std::string reasons;
  fw::ShellOpen::Done done;

  void note(const std::string& reason) { reasons += (reasons.empty() ? "" : "; ") + reason; }
};

// One running launcher, answered by its exit or by its still running.
struct Launch {
  std::shared_ptr<Attempt> attempt;
  std::string command;
  bool settled = false;
  guint timer = 0;
};

void try_next(const std::shared_ptr<Attempt>& attempt);

void settle(const std::shared_ptr<Launch>& launch, bool opened, const std::string& reason) {
  if (launch->settled) return;
  launch->settled = true;
  if (launch->timer != 0) g_source_remove(std::exchange(launch->timer, 0U));
  if (opened) {
    launch->attempt->done({});
    return;
  }
  launch->attempt->note(reason);
  try_next(launch->attempt);
}

void try_next(const std::shared_ptr<Attempt>& attempt) {
  while (attempt->next < attempt->commands.size()) {
    const std::vector<std::string>& command = attempt->commands[attempt->next++];
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    GPid pid = 0;
    GError* error = nullptr;
    const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                                G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDIN_FROM_DEV_NULL);
    if (g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, &pid, &error) == 0) {
      attempt->note(command.front() + ": " + (error != nullptr ? error->message : "could not start"));
      g_clear_error(&error);
      continue;
    }
    auto launch = std::make_shared<Launch>(Launch{attempt, command.front(), false, 0});
    g_child_watch_add_full(
        G_PRIORITY_DEFAULT, pid,
        [](GPid child, gint status, gpointer data) {
          const std::shared_ptr<Launch>& held = *static_cast<std::shared_ptr<Launch>*>(data);
          g_spawn_close_pid(child);
          GError* exit_error = nullptr;
          const bool ok = g_spawn_check_wait_status(status, &exit_error) != 0;
          const std::string reason =
              held->command + ": " + (exit_error != nullptr ? exit_error->message : "failed");
          g_clear_error(&exit_error);
          settle(held, ok, reason);
        },
        new std::shared_ptr<Launch>(launch), [](gpointer data) { delete static_cast<std::shared_ptr<Launch>*>(data); });
    launch->timer = g_timeout_add_full(
        G_PRIORITY_DEFAULT, kStillRunningMeansOpenedMs,
        [](gpointer data) -> gboolean {
          const std::shared_ptr<Launch>& held = *static_cast<std::shared_ptr<Launch>*>(data);
          held->timer = 0;  // this source ends by returning
          settle(held, true, {});
          return G_SOURCE_REMOVE;
        },
        new std::shared_ptr<Launch>(launch), [](gpointer data) { delete static_cast<std::shared_ptr<Launch>*>(data); });
    return;
  }
  attempt->done(fw::fail("no web browser could be opened (" + attempt->reasons + ")"));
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

void SystemBrowserOpen::open(std::string_view address, Done done) {
  if (!fw::is_shell_open_allowed(address)) {
    done(fw::fail("the address is outside the shell's open scope"));
    return;
  }
  auto attempt = std::make_shared<Attempt>();
  attempt->address = std::string(address);
  attempt->done = std::move(done);
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(attempt->address.c_str(), nullptr, &error) != 0) {
    attempt->done({});
    return;
  }
  attempt->note(std::string("GIO: ") + (error != nullptr ? error->message : "no handler"));
  g_clear_error(&error);
  const char* browser = std::getenv("BROWSER");
  attempt->commands = launcher_commands(attempt->address, browser != nullptr ? browser : "");
  try_next(attempt);
}

}  // namespace quillo::linux_platform
