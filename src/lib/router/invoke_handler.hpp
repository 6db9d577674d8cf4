#pragma once

#include "framework/invoke.hpp"

namespace quillo {

// The host's command handler: answers the host's own commands and returns false,
// without replying, for any other name. Synchronous commands reply before it
// returns; the two asynchronous ones (`save_export_file`, `start_web_auth`) are moved
// into a task on the task pool and reply from there.
bool invoke_handler(fw::InvokeRequest request);

}  // namespace quillo
