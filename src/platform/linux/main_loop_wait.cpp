/*
 * Iterates the default GLib context by hand, sleeping between rounds, until a condition holds or
 * time runs out.
 */
#include "main_loop_wait.hpp"

#include <glib.h>

#include <thread>

namespace quillo::linux_platform {

bool run_pending_work_until(const std::function<bool()>& done, std::chrono::milliseconds limit,
                            std::chrono::milliseconds look) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Tested after `done`, so a zero limit still gives true when it already holds.
    if (std::chrono::steady_clock::now() >= until) return false;
    while (g_main_context_iteration(nullptr, FALSE) != 0) {
    }
    if (!done()) std::this_thread::sleep_for(look);
  }
  return true;
}

}  // namespace quillo::linux_platform
