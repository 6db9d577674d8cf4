// The application's fixed description: identity, windows, URL schemes, permissions, default
// icon and the client's embedded files.
#pragma once

#include <string_view>

#include "framework/app_context.hpp"
#include "framework/embedded_files.hpp"
#include "framework/permissions.hpp"
#include "framework/window.hpp"

namespace quillo::context {

inline constexpr std::string_view kProductName = "Quillo";
inline constexpr std::string_view kVersion = "1.0.3";
inline constexpr std::string_view kIdentifier = "org.quillo.quillo.desktop";
inline constexpr std::string_view kDescription = "Learn the words you actually meet, in the sentences you met them in.";
inline constexpr std::string_view kPackageName = "quillo-desktop";
inline constexpr std::string_view kUrlScheme = "quillo";

// The configured main window.
fw::WindowConfig main_window_config();

// The permission decision for the framework's own commands: who may send which.
fw::PermissionSet permission_set();

// The client's files as compiled into the program.
fw::EmbeddedFiles embedded_files();

// Pure: literal data plus the table it is handed.
fw::AppContext build_application_context(fw::EmbeddedFiles files);

// Body of the start-up's context thread.
fw::AppContext build_context_thread(fw::EmbeddedFiles files);

}  // namespace quillo::context
