#include "network_process_end.hpp"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "main_loop_wait.hpp"

namespace quillo::linux_platform {

namespace {

// How often the wait looks again.
constexpr std::chrono::milliseconds kLook{20};

// The kernel's short name of a process ("WebKitNetworkPr": it keeps 15 characters).
std::string short_name(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// Gone, or ended and waiting to be reaped.
bool has_ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The state follows the name, which is in parentheses and may hold anything.
  const auto close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z' || line[close + 2] == 'X';
}

}  // namespace

std::vector<pid_t> network_processes() {
  std::vector<pid_t> found;
  std::error_code error;
  // A child is listed under the thread that started it.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream children(task.path() / "children");
    pid_t pid = 0;
    while (children >> pid) {
      if (short_name(pid).starts_with("WebKitNetwork") && std::ranges::find(found, pid) == found.end()) {
        found.push_back(pid);
      }
    }
  }
  return found;
}

bool wait_for_end(const std::vector<pid_t>& pids, std::chrono::milliseconds limit) {
  return run_pending_work_until([&pids] { return std::ranges::all_of(pids, has_ended); }, limit, kLook);
}

}  // namespace quillo::linux_platform
