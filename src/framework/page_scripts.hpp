// Scripts the framework injects at document start into the top frame of the app's own pages.
#pragma once

#include <string>
#include <string_view>

namespace quillo::fw {

// The name of the script message handler the bridge posts to.
inline constexpr std::string_view kBridgeHandlerName = "quillo";

// Defines window.__DESKTOP_HOST__ for the window `label`. `session_key` is a secret the host
// checks on every message, so only frames that received this script can call.
std::string bridge_script(std::string_view label, std::string_view session_key);

// Opens http(s), mailto: and tel: links with target "_blank" through the shell facility.
std::string_view shell_link_script();

// Routes window.alert and window.confirm to native message dialogs.
std::string_view dialog_script();

}  // namespace quillo::fw
