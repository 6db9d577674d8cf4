// WebKit's network process keeps the pages' local storage and commits it to disk a moment after
// each write; it commits what is left when its connection to this program closes, and then
// ends. It dies with this program, so an orderly stop must let it end first.
#pragma once

#include <chrono>
#include <sys/types.h>
#include <vector>

namespace quillo::linux_platform {

// This program's network processes (WebKit starts them as its children).
std::vector<pid_t> network_processes();

// Runs the main loop's pending work until every one of `pids` has ended, or `limit` has passed.
// Answers whether they all ended.
bool wait_for_end(const std::vector<pid_t>& pids, std::chrono::milliseconds limit);

}  // namespace quillo::linux_platform
