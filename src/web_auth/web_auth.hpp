#pragma once

#include <string>

#include "framework/result.hpp"
#include "framework/window.hpp"

namespace quillo {

inline constexpr const char* kWebAuthUnsupported = "web-auth-unsupported";

// Command `start_web_auth`: this platform has no native web sign-in session (sign-in
// runs in the system browser and returns through the URL scheme), so every call
// answers "web-auth-unsupported" without using the window or the URL.
fw::Result<std::string> start_web_auth(const fw::WindowPtr& window, const std::string& url);

}  // namespace quillo
