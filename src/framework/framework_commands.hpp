// The framework's own commands ("plugin:" names) that pages may send once the permission set
// allows them.
#pragma once

#include <string>
#include <string_view>

#include "framework/app_handle.hpp"
#include "framework/event_hub.hpp"
#include "framework/invoke.hpp"

namespace quillo::fw {

// Replies exactly once on `reply`, possibly later (dialogs).
void run_framework_command_body(const AppHandle& app, EventHub& events, std::string_view command,
                                const InvokeArgs& args, const std::string& window_label, ReplyChannel reply);

// The text a page's dispatcher runs to deliver one event to its listeners.
std::string event_dispatch_script(std::string_view event, const nlohmann::ordered_json& payload,
                                  const std::vector<std::int64_t>& listener_ids);

}  // namespace quillo::fw
