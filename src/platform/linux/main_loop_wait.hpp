// Waiting, after the main loop has ended, for work the main loop's sources still have to finish.
#pragma once

#include <chrono>
#include <functional>

namespace quillo::linux_platform {

// Runs the main context's pending work, and looks again every `look`, until `done` answers true
// or `limit` has passed. Answers whether `done` came true.
bool run_pending_work_until(const std::function<bool()>& done, std::chrono::milliseconds limit,
                            std::chrono::milliseconds look);

}  // namespace quillo::linux_platform
